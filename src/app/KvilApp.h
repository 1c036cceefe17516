// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application: start-up from the command line, the one document with its frame and view,
// the commands that belong to the application (New, Open, About, Exit), and the end of the run.
#include <QString>
#include <QStringList>
#include <memory>

#include "CommandLine.h"
#include "FrameHost.h"
#include "KvilDoc.h"

class CFeedback;
class CMainFrame;
class CPreviewWindow;
class CResultsClock;
class CResultsFeedback;
class CResultsWindow;
class QFileDialog;
class QWidget;

class CKvilApp : public CFrameHost {
public:
    // `args`: the program's arguments without its own name. The tone, the boxes and the dialogs
    // are the system's own.
    explicit CKvilApp(QStringList args);
    // The same with every side effect going to `feedback`, which outlives the application.
    CKvilApp(QStringList args, CFeedback& feedback);
    ~CKvilApp() override;

    // InitInstance, the event loop when it succeeded, ExitInstance; the process's exit status.
    int Run();
    // Start-up; false ends the program with StartStatus() and no event loop.
    bool InitInstance();
    // The end of the run: takes the start-up's work down and gives the exit status.
    int ExitInstance(int exitCode);
    // Handles "RegServer" and "UnregServer" as the last argument; false when start-up must end.
    bool StartComServer();

    void OnAbout() override;
    void OnFileNew() override;
    void OnFileOpen() override;
    void OnAppExit() override;
    COpenResult OpenDocumentFile(const QString& path) override;
    bool SaveModified() override;
    int TextSize() const override;
    void SetTextSize(int percent) override;
    // "--results [FOLDER]": the results window on FOLDER, or on a folder the teacher chooses,
    // starting in the last one used. False when nothing opened.
    bool OpenResults(const QString& folder);

    // "--preview TEST": the teacher's preview of the test. False when nothing opened.
    bool OpenPreview(const QString& path);

    CMainFrame* MainWindow() const { return m_pMainWnd.get(); }
    CPreviewWindow* PreviewWindow() const { return m_previewWnd.get(); }
    CResultsWindow* ResultsWindow() const { return m_resultsWnd.get(); }
    const CKvilDoc& Document() const { return m_document; }
    int StartStatus() const { return m_startStatus; }
    int PreviewPages() const { return m_previewPages; }

    bool m_comStarted = false;

    // Moves every value of the old settings file under `configHome` that the settings file there
    // lacks into it, then removes the old file, and its folder once nothing else is in it. Nothing
    // happens while the old file is not a regular file or the settings cannot be written.
    static void MoveOldSettings(const QString& configHome);

    // The settings are $XDG_CONFIG_HOME/kvil/kvil.conf.
    static const QString kSettingsOrganization;  // "kvil"
    static const QString kSettingsApplication;  // "kvil"
    // Where the settings were before: "Local AppWizard-Generated Applications/Kvil.conf".
    static const QString kOldSettingsFolder;
    static const QString kOldSettingsFile;
    static const QString kUnregisterDone;
    static const char* const kCloseTestQuestion;
    static const QString kLastResultsFolderKey;

protected:
    // The journal folder the teacher chose, starting in `start`; "" when cancelled.
    virtual QString PromptResultsFolder(const QString& start);

private:
    // The file the pupil chose in the Open dialog, "" when cancelled.
    QString PromptOpenFileName();
    bool ProcessShellCommand(const CCommandLineInfo& info);
    void SetPasswordPrompt();
    void CreateFrame();
    void OnDocumentChanged();
    void LoadStdProfileSettings();
    void SaveStdProfileSettings();
    void RemoveProfileSettings();

    QStringList m_args;
    std::unique_ptr<CFeedback> m_ownFeedback;  // the system's, when none was handed in
    CFeedback& m_feedback;
    CKvilDoc m_document;
    std::unique_ptr<CMainFrame> m_pMainWnd;
    // The results window's feedback is the application's; its timers are Qt's.
    std::unique_ptr<CResultsFeedback> m_resultsFeedback;
    std::unique_ptr<CResultsClock> m_resultsClock;
    std::unique_ptr<CResultsWindow> m_resultsWnd;
    std::unique_ptr<CResultsClock> m_previewClock;
    std::unique_ptr<CPreviewWindow> m_previewWnd;
    int m_startStatus = 0;
    bool m_profileLoaded = false;
    int m_previewPages = 0;
};

// The Open dialog, titled "Open", with the test files' filter first and all files second.
std::unique_ptr<QFileDialog> CreateOpenDialog(QWidget* parent);
