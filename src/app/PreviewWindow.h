// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's preview window ("kvil --preview TEST.kvil"): the checker's errors and warnings,
// each with its hint, above the whole test as the pupil sees it with every answer's points. It
// follows the file as it is saved; a faulty save shows its error above the last good content.
// Nothing is scored, journalled or kept for recovery. Its commands come from the command table.
#include <QMainWindow>
#include <map>
#include <memory>

#include "CommandTable.h"
#include "EditorCommand.h"
#include "KvilDoc.h"

class CFeedback;
class CFileFollower;
class CPreviewView;
class CResultsClock;
class QLabel;
class QListWidget;
class QToolBar;

class CPreviewWindow : public QMainWindow, public CCommandTarget {
    Q_OBJECT
public:
    // Shows the test at `path`; `clock` (which outlives the window) times the wait after a save.
    CPreviewWindow(CFrameHost& host, CFeedback& feedback, CResultsClock& clock, const QString& path,
                   QWidget* parent = nullptr);
    ~CPreviewWindow() override;

    // Reads the file again: a good test is shown (keeping the question in view), a faulty one's
    // messages go above the last good test.
    void Reload();

    CPreviewView* View() const { return m_view; }
    QListWidget* Messages() const { return m_messages; }
    QLabel* Summary() const { return m_summary; }
    QToolBar* ToolBar() const { return m_toolBar; }
    QAction* Action(int id) const;
    void RunCommand(int id);
    // How many times the file has been read.
    int Loads() const { return m_loads; }
    // The line the editor opens at: the error's, else the first warning's; 0 without either.
    int EditorLine() const;

    CKvilView* GetActiveView() const override { return nullptr; }
    CFrameHost& Host() const override { return m_host; }
    void OnBarCheck() override;
    void OnQuestionsCheck() override {}
    void OnUpdateQuestionsCheck(CCmdUI* cmdUI) const override;
    void OnTextSizeChanged() override {}
    void OnFilePrint() override;
    void OnOpenInEditor() override;

    // "<file name> - Kvil — просмотр для учителя".
    static QString TitleFor(const QString& fileName);

protected:
    // The PDF file to print to, starting from `suggested`; "" when the teacher cancels.
    virtual QString PromptPdfPath(const QString& suggested);
    // Where the user's editor is found: the desktop and the environment.
    virtual CEditorSetting EditorSetting() const;
    // Starts the editor detached; false when it could not be started.
    virtual bool StartEditor(const CEditorLaunch& launch);
    void resizeEvent(QResizeEvent* event) override;

private:
    void CreateActions();
    void CreateMenus();
    void CreateToolBar();
    void ShowMessages(const std::shared_ptr<const CLoadedTest>& test, const QString& failure);
    void ShowSummary();
    void FitMessages();
    void OnMessageClicked(int line);

    CFrameHost& m_host;
    CFeedback& m_feedback;
    QString m_path;
    CKvilDoc m_document;
    CPreviewView* m_view = nullptr;
    QListWidget* m_messages = nullptr;
    QLabel* m_summary = nullptr;
    QToolBar* m_toolBar = nullptr;
    std::map<int, QAction*> m_actions;
    CFileFollower* m_follower = nullptr;
    // The last test read without an error: what is shown and printed.
    std::shared_ptr<const CLoadedTest> m_good;
    // The last test read, with its error if it has one; null when the file could not be read.
    std::shared_ptr<const CLoadedTest> m_last;
    bool m_lastFailed = false;
    int m_loads = 0;
};
