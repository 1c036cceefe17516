// SPDX-License-Identifier: GPL-3.0-or-later
#include "KvilApp.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <cerrno>
#include <iostream>
#include <unistd.h>

#include "AboutDlg.h"
#include "DesktopIntegration.h"
#include "Feedback.h"
#include "KvilView.h"
#include "MainFrame.h"
#include "PasswordDlg.h"
#include "PreviewView.h"
#include "PreviewWindow.h"
#include "ResultsClock.h"
#include "ResultsFeedback.h"
#include "ResultsWindow.h"
#include "SafeRead.h"

const QString CKvilApp::kSettingsOrganization = QStringLiteral("kvil");
const QString CKvilApp::kSettingsApplication = QStringLiteral("kvil");
const QString CKvilApp::kOldSettingsFolder = QStringLiteral("Local AppWizard-Generated Applications");
const QString CKvilApp::kOldSettingsFile = QStringLiteral("Kvil.conf");
const QString CKvilApp::kUnregisterDone =
    QStringLiteral("System registry entries have been removed and the INI file (if any) was deleted.");
const char* const CKvilApp::kCloseTestQuestion =
    QT_TRANSLATE_NOOP("CKvilApp", "Тест не закончен, ответы будут потеряны. Закрыть тест?");
const QString CKvilApp::kLastResultsFolderKey = QStringLiteral("Results/LastFolder");

namespace {

const QString kPreviewPagesKey = QStringLiteral("Settings/PreviewPages");
const QString kTextSizeKey = QStringLiteral("View/TextSize");

bool IsRegularFile(const QString& path) {
    CReadCheck check;
    const int fd = OpenRegularFile(QFile::encodeName(path).toStdString(), check, CLinkRule::Never);
    if (fd < 0)
        return false;
    ::close(fd);
    return true;
}

// QSettings would wait for ever on a FIFO where one of its files should be: the settings are used
// only while each of their files is a regular file or missing.
bool SettingsFilesReadable() {
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    folders << QStringLiteral("/etc/xdg");
    for (const QString& folder : folders) {
        const QString organization = folder + QLatin1Char('/') + CKvilApp::kSettingsOrganization;
        for (const QString& file :
             {organization + QLatin1Char('/') + CKvilApp::kSettingsApplication + QStringLiteral(".conf"),
              organization + QStringLiteral(".conf")}) {
            CReadCheck check;
            const int fd = OpenRegularFile(QFile::encodeName(file).toStdString(), check);
            if (fd >= 0)
                ::close(fd);
            else if (check.error != ENOENT && check.error != ENOTDIR && check.error != EACCES)
                return false;
        }
    }
    return true;
}

CDesktopIntegration DesktopForCurrentUser() {
    return CDesktopIntegration(CXdgLocations::FromEnvironment(), QCoreApplication::applicationFilePath());
}

// The results window reports and runs its dialogs through the program's feedback.
class CResultsFeedbackOfApp : public CResultsFeedback {
public:
    explicit CResultsFeedbackOfApp(CFeedback& feedback) : m_feedback(feedback) {}
    void Message(QWidget* parent, const QString& text) override { m_feedback.Message(parent, text); }
    int Exec(QDialog& dialog) override { return m_feedback.Exec(dialog); }
    bool AskPassword(QWidget* parent, CSecret& password) override {
        return PasswordPrompt(parent, [this](QDialog& dialog) { return m_feedback.Exec(dialog); })(false, password);
    }

private:
    CFeedback& m_feedback;
};

}  // namespace

std::unique_ptr<QFileDialog> CreateOpenDialog(QWidget* parent) {
    auto dialog = std::make_unique<QFileDialog>(parent, QStringLiteral("Open"));
    // Qt's own dialog shows the filter names exactly as given once their patterns are hidden.
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    const QStringList filters = {QStringLiteral("Вопросник|*.kvil|| (*.kvil *.kvils)"),
                                 QStringLiteral("All Files (*.*) (*)")};
    dialog->setNameFilters(filters);
    dialog->selectNameFilter(filters.front());
    dialog->setDefaultSuffix(QStringLiteral("kvil"));
    return dialog;
}

CKvilApp::CKvilApp(QStringList args)
    : m_args(std::move(args)), m_ownFeedback(std::make_unique<CSystemFeedback>()),
      m_feedback(*m_ownFeedback) {
    SetPasswordPrompt();
}

CKvilApp::CKvilApp(QStringList args, CFeedback& feedback) : m_args(std::move(args)), m_feedback(feedback) {
    SetPasswordPrompt();
}

void CKvilApp::SetPasswordPrompt() {
    m_document.SetPasswordPrompt([this](bool again, CSecret& password) {
        return PasswordPrompt(m_pMainWnd.get(), [this](QDialog& dialog) { return m_feedback.Exec(dialog); })(
            again, password);
    });
}

CKvilApp::~CKvilApp() = default;

int CKvilApp::Run() {
    const int exitCode = InitInstance() ? QCoreApplication::exec() : m_startStatus;
    return ExitInstance(exitCode);
}

bool CKvilApp::InitInstance() {
    if (!StartComServer())
        return false;
    LoadStdProfileSettings();
    // The file type is written again at every start (a failure is silent), unless Kvil is installed
    // system-wide: then its package has done it, and a start writes nothing into the user's folders.
    CDesktopIntegration desktop = DesktopForCurrentUser();
    if (!desktop.IsInstalledSystemWide())
        desktop.Register();
    const CCommandLineInfo info = ParseCommandLine(m_args);
    if (info.m_bRunEmbedded || info.m_bRunAutomated) {
        m_startStatus = 0;
        return false;
    }
    if (!ProcessShellCommand(info))
        return false;
    if (m_pMainWnd)
        m_pMainWnd->show();
    return true;
}

int CKvilApp::ExitInstance(int exitCode) {
    // No server objects exist to withdraw; the flag only records that start-up got past them.
    m_comStarted = false;
    SaveStdProfileSettings();
    return exitCode;
}

bool CKvilApp::StartComServer() {
    m_comStarted = true;
    const CKvilModule::CServerSwitch server = CKvilModule::FindServerSwitch(m_args);
    if (server == CKvilModule::CServerSwitch::None)
        return true;
    // Run from a setup script: what could not be done goes to standard error, and the status says so.
    CDesktopIntegration desktop = DesktopForCurrentUser();
    const bool done =
        server == CKvilModule::CServerSwitch::RegServer ? desktop.Register() : desktop.Unregister();
    for (const QString& problem : desktop.Problems())
        std::cerr << "kvil: " << problem.toLocal8Bit().constData() << '\n';
    m_comStarted = false;
    m_startStatus = done ? 0 : 1;
    return false;
}

bool CKvilApp::ProcessShellCommand(const CCommandLineInfo& info) {
    using C = CCommandLineInfo;
    switch (info.m_nShellCommand) {
    case C::FileNew:
    case C::FileOpen:
    case C::FileDDE:
        if (info.m_strFileName.isEmpty()) {
            OnFileNew();
            return m_pMainWnd != nullptr;
        }
        if (OpenDocumentFile(info.m_strFileName) == COpenResult::Opened)
            return true;
        m_startStatus = 1;
        return false;
    case C::FilePrint:
    case C::FilePrintTo: {
        // Nothing prints; the file is only opened, as it would be to print it.
        QString error;
        m_startStatus = 0;
        if (!info.m_strFileName.isEmpty() &&
            !m_document.OnOpenDocument(ResolveDocumentPath(info.m_strFileName), &error)) {
            if (!error.isEmpty())
                m_feedback.Message(nullptr, error);
            m_startStatus = 1;
        }
        return false;
    }
    case C::ShowResults:
        return OpenResults(info.m_strFileName);
    case C::ShowPreview:
        return OpenPreview(info.m_strFileName);
    case C::AppRegister:
        m_startStatus = 0;
        return false;
    case C::AppUnregister:
        RemoveProfileSettings();
        if (!info.m_bRunEmbedded)
            m_feedback.Message(nullptr, kUnregisterDone);
        m_startStatus = 0;
        return false;
    }
    return false;
}

void CKvilApp::CreateFrame() {
    if (m_pMainWnd)
        return;
    m_pMainWnd = std::make_unique<CMainFrame>(*this, m_feedback, m_document);
    // The platform's default size for a new window, wide enough for the form's rows where the
    // screen has room; the view then shrinks it to its form.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        m_pMainWnd->resize(screen->availableGeometry().size() * 3 / 4);
        m_pMainWnd->WidenForWholeRows(screen->availableGeometry().width());
    }
}

void CKvilApp::OnDocumentChanged() {
    m_pMainWnd->OnUpdateFrameTitle(m_document.GetTitle());
    m_pMainWnd->GetActiveView()->OnInitialUpdate();
    m_pMainWnd->UpdateCommands();
}

void CKvilApp::OnFileNew() {
    if (!SaveModified())
        return;
    CreateFrame();
    if (!m_document.OnNewDocument())
        return;
    OnDocumentChanged();
}

void CKvilApp::OnFileOpen() {
    const QString path = PromptOpenFileName();
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

QString CKvilApp::PromptOpenFileName() {
    const std::unique_ptr<QFileDialog> dialog = CreateOpenDialog(m_pMainWnd.get());
    if (m_feedback.Exec(*dialog) != QDialog::Accepted)
        return {};
    const QStringList files = dialog->selectedFiles();
    return files.isEmpty() ? QString() : files.front();
}

CKvilApp::COpenResult CKvilApp::OpenDocumentFile(const QString& path) {
    const QString resolved = ResolveDocumentPath(path);
    // A test handed in under a time limit is frozen: opening it again is the next try, on a fresh
    // clock, not a look at the window.
    if (m_pMainWnd && !m_document.GetPathName().isEmpty() &&
        ResolveDocumentPath(m_document.GetPathName()) == resolved &&
        !m_pMainWnd->GetActiveView()->Session().IsFrozen()) {
        m_pMainWnd->setWindowState((m_pMainWnd->windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
        m_pMainWnd->raise();
        m_pMainWnd->activateWindow();
        return COpenResult::AlreadyOpen;
    }
    QString error;
    if (!m_document.OnOpenDocument(resolved, &error)) {
        if (!error.isEmpty())  // empty: the password of a sealed test was not given
            m_feedback.Message(m_pMainWnd.get(), error);
        return COpenResult::Failed;
    }
    if (!SaveModified())
        return COpenResult::Kept;
    CreateFrame();
    m_document.SetPathName(resolved);
    OnDocumentChanged();
    return COpenResult::Opened;
}

bool CKvilApp::SaveModified() {
    if (!m_pMainWnd || !m_pMainWnd->GetActiveView()->HasChangedAnswers())
        return true;
    if (!m_feedback.Ask(m_pMainWnd.get(), QCoreApplication::translate("CKvilApp", kCloseTestQuestion)))
        return false;
    // The pupil leaves the try: it is not to be taken up again.
    m_pMainWnd->GetActiveView()->EndTry();
    return true;
}

bool CKvilApp::OpenResults(const QString& folder) {
    m_startStatus = 0;
    QString chosen = folder;
    if (chosen.isEmpty()) {
        const QString last =
            QSettings(kSettingsOrganization, kSettingsApplication).value(kLastResultsFolderKey).toString();
        chosen = PromptResultsFolder(last.isEmpty() || !QFileInfo(last).isDir() ? QDir::homePath() : last);
        if (chosen.isEmpty())
            return false;
    }
    m_resultsFeedback = std::make_unique<CResultsFeedbackOfApp>(m_feedback);
    m_resultsClock = std::make_unique<CQtClock>();
    auto window = std::make_unique<CResultsWindow>(chosen, *m_resultsFeedback, *m_resultsClock);
    QString error;
    if (!window->Open(&error)) {
        m_feedback.Message(nullptr, QCoreApplication::translate("CKvilApp", "Журнал %1 не открыт: %2").arg(chosen, error));
        m_startStatus = 1;
        return false;
    }
    QSettings(kSettingsOrganization, kSettingsApplication).setValue(kLastResultsFolderKey, window->Folder());
    window->show();
    m_resultsWnd = std::move(window);
    return true;
}

bool CKvilApp::OpenPreview(const QString& path) {
    m_startStatus = 0;
    if (path.isEmpty()) {
        m_feedback.Message(nullptr, QCoreApplication::translate("CKvilApp", "Для --preview нужен файл теста."));
        m_startStatus = 1;
        return false;
    }
    // The preview follows the file: it opens even while the file is faulty or away for a moment.
    m_previewClock = std::make_unique<CQtClock>();
    m_previewWnd = std::make_unique<CPreviewWindow>(*this, m_feedback, *m_previewClock, path);
    // Wide enough for the marks and the rows whole where the screen has room.
    const QMargins margins = m_previewWnd->centralWidget()->layout()->contentsMargins();
    m_previewWnd->resize(m_previewWnd->View()->WholeWidth() + margins.left() + margins.right(), 800);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        m_previewWnd->resize(m_previewWnd->size().boundedTo(screen->availableGeometry().size()));
    m_previewWnd->show();
    return true;
}

QString CKvilApp::PromptResultsFolder(const QString& start) {
    QFileDialog dialog(nullptr, QCoreApplication::translate("CKvilApp", "Папка журнала"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    dialog.setDirectory(start);
    if (m_feedback.Exec(dialog) != QDialog::Accepted)
        return {};
    const QStringList folders = dialog.selectedFiles();
    return folders.isEmpty() ? QString() : folders.front();
}

void CKvilApp::OnAbout() {
    CAboutDlg dialog(m_feedback, m_pMainWnd.get());
    dialog.Run();
}

void CKvilApp::OnAppExit() {
    if (m_pMainWnd)
        m_pMainWnd->close();
    if (m_previewWnd)
        m_previewWnd->close();
}

void CKvilApp::MoveOldSettings(const QString& configHome) {
    const QString oldFolder = configHome + QLatin1Char('/') + kOldSettingsFolder;
    const QString oldFile = oldFolder + QLatin1Char('/') + kOldSettingsFile;
    if (!IsRegularFile(oldFile))
        return;
    const QString file = configHome + QLatin1Char('/') + kSettingsOrganization + QLatin1Char('/') +
                         kSettingsApplication + QStringLiteral(".conf");
    {
        const QSettings old(oldFile, QSettings::IniFormat);
        QSettings settings(file, QSettings::IniFormat);
        // A value already in the new place is newer than the old one.
        for (const QString& key : old.allKeys())
            if (!settings.contains(key))
                settings.setValue(key, old.value(key));
        settings.sync();
        if (old.status() != QSettings::NoError || settings.status() != QSettings::NoError)
            return;
    }
    QFile::remove(oldFile);
    QDir().rmdir(oldFolder);
}

int CKvilApp::TextSize() const {
    if (!m_profileLoaded)
        return 100;
    return QSettings(kSettingsOrganization, kSettingsApplication).value(kTextSizeKey, 100).toInt();
}

void CKvilApp::SetTextSize(int percent) {
    if (m_profileLoaded)
        QSettings(kSettingsOrganization, kSettingsApplication).setValue(kTextSizeKey, percent);
}

void CKvilApp::LoadStdProfileSettings() {
    if (!SettingsFilesReadable())
        return;
    MoveOldSettings(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation));
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    m_previewPages = settings.value(kPreviewPagesKey, 0).toInt();
    m_profileLoaded = true;
}

void CKvilApp::SaveStdProfileSettings() {
    if (!m_profileLoaded || m_previewPages == 0)
        return;
    QSettings settings(kSettingsOrganization, kSettingsApplication);
    settings.setValue(kPreviewPagesKey, m_previewPages);
}

void CKvilApp::RemoveProfileSettings() {
    // Nothing is written back at the end of this run.
    m_previewPages = 0;
    if (!SettingsFilesReadable())
        return;
    QString path;
    {
        QSettings settings(kSettingsOrganization, kSettingsApplication);
        settings.clear();
        settings.sync();
        path = settings.fileName();
    }
    QFile::remove(path);
    // The organisation's folder goes too once nothing else is left in it.
    QDir().rmdir(QFileInfo(path).absolutePath());
}
