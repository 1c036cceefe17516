// SPDX-License-Identifier: GPL-3.0-or-later
// Opening tests: the command line, the Open command, dropped files, the same file again, New,
// files that cannot be opened, and never losing a pupil's answers without a question.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <QTest>
#include <QUrl>
#include <sys/stat.h>

#include "AppTestSupport.h"
#include "CommandTable.h"
#include "KvilApp.h"
#include "MainFrame.h"

namespace {

const std::string kCloseQuestion = "ask:Тест не закончен, ответы будут потеряны. Закрыть тест?";

class OpenPathTest : public CAppTest {
protected:
    void SetUp() override {
        CAppTest::SetUp();
        m_first = m_files.Write(QStringLiteral("first.kvil"), TestFileBytes(2));
        m_second = m_files.Write(QStringLiteral("second.kvil"), TestFileBytes(3));
        m_third = m_files.Write(QStringLiteral("third.kvil"), TestFileBytes(1));
    }
    // Opens the first test and chooses its first answer.
    void OpenAndAnswer() {
        ASSERT_EQ(m_app.OpenDocumentFile(m_first), CKvilApp::COpenResult::Opened);
        QAbstractButton* answer = ShownAnswer(View(), QStringLiteral("A11"));
        ASSERT_NE(answer, nullptr);
        answer->click();
        ASSERT_TRUE(View().HasChangedAnswers());
    }
    bool FirstAnswerStillChosen() const {
        const QAbstractButton* answer = ShownAnswer(View(), QStringLiteral("A11"));
        return answer && answer->isChecked();
    }
    std::vector<std::string> Events() const { return m_recorder.m_events; }

    QString m_first, m_second, m_third;
};

TEST_F(OpenPathTest, AGoodFileBecomesTheDocumentAndItsFirstQuestionShows) {
    ASSERT_EQ(m_app.OpenDocumentFile(m_second), CKvilApp::COpenResult::Opened);
    EXPECT_EQ(m_app.Document().GetPathName(), QFileInfo(m_second).canonicalFilePath());
    EXPECT_EQ(m_app.Document().GetTitle(), QStringLiteral("second.kvil"));
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("second.kvil - Тестирование знаний"));
    EXPECT_EQ(View().Session().QuestionCount(), 3u);
    EXPECT_EQ(ShownAnswers(View()), (QStringList{"A11", "A12"}));
    EXPECT_TRUE(Events().empty());
}

TEST_F(OpenPathTest, AFileWithAnotherExtensionOpensAlike) {
    const QString path = m_files.Write(QStringLiteral("plain.txt"), TestFileBytes(1));
    ASSERT_EQ(m_app.OpenDocumentFile(path), CKvilApp::COpenResult::Opened);
    EXPECT_EQ(View().Session().QuestionCount(), 1u);
}

struct CBadFile {
    const char* name;
    const char* path;  // inside the temporary folder
    const char* message;
};
// Test output names the case, not its bytes.
void PrintTo(const CBadFile& c, std::ostream* os) { *os << c.name; }

class BadFileTest : public OpenPathTest, public ::testing::WithParamInterface<CBadFile> {
protected:
    QString BadPath() const { return m_files.Path(QString::fromUtf8(GetParam().path)); }
    // Files that are no tests: a folder, a FIFO, a device and a link loop.
    void PlantOddFiles() {
        QDir(m_files.Dir()).mkdir(QStringLiteral("folder.kvil"));
        ASSERT_EQ(::mkfifo(QFile::encodeName(m_files.Path("fifo.kvil")).constData(), 0600), 0);
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), m_files.Path("zero.kvil")));
        ASSERT_TRUE(QFile::link(m_files.Path("loop.kvil"), m_files.Path("loop.kvil")));
    }
};

TEST_P(BadFileTest, AtStartUpTheMessageShowsAndTheProgramEndsWithoutAWindow) {
    PlantOddFiles();
    CKvilApp app{QStringList{BadPath()}, m_recorder};
    EXPECT_FALSE(app.InitInstance());
    EXPECT_NE(app.StartStatus(), 0);
    EXPECT_EQ(app.MainWindow(), nullptr);
    EXPECT_EQ(Events(), (std::vector<std::string>{std::string("message:") + GetParam().message}));
    EXPECT_NE(app.ExitInstance(app.StartStatus()), 0);
}

TEST_P(BadFileTest, LaterTheTestOnTheScreenStays) {
    PlantOddFiles();
    OpenAndAnswer();
    EXPECT_EQ(m_app.OpenDocumentFile(BadPath()), CKvilApp::COpenResult::Failed);
    EXPECT_EQ(m_app.Document().GetPathName(), QFileInfo(m_first).canonicalFilePath());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("first.kvil - Тестирование знаний"));
    EXPECT_TRUE(FirstAnswerStillChosen());
    EXPECT_TRUE(View().HasChangedAnswers());
    // Nothing is asked about a file that cannot replace the test anyway.
    EXPECT_EQ(Events(), (std::vector<std::string>{std::string("message:") + GetParam().message}));
}

TEST_P(BadFileTest, ADropShowsTheMessageAndOpensTheOtherFiles) {
    PlantOddFiles();
    ASSERT_EQ(m_app.OpenDocumentFile(m_first), CKvilApp::COpenResult::Opened);
    Frame()->DropFiles({BadPath(), m_third});
    EXPECT_EQ(m_app.Document().GetTitle(), QStringLiteral("third.kvil"));
    EXPECT_EQ(Events(), (std::vector<std::string>{std::string("message:") + GetParam().message}));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, BadFileTest,
    ::testing::Values(CBadFile{"Missing", "missing.kvil", "missing.kvil was not found."},
                      CBadFile{"MissingFolder", "nowhere/lost.kvil", "lost.kvil was not found."},
                      CBadFile{"Folder", "folder.kvil", "Access to folder.kvil was denied."},
                      CBadFile{"Fifo", "fifo.kvil", "fifo.kvil is not a regular file."},
                      CBadFile{"Device", "zero.kvil", "zero is not a regular file."},
                      CBadFile{"LinkLoop", "loop.kvil",
                               "An unexpected error occurred while reading loop.kvil.\n"
                               "Too many levels of symbolic links"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenPathTest, TheSameFileAgainReloadsNothingAlsoUnderAnotherName) {
    OpenAndAnswer();
    const QString link = m_files.Path(QStringLiteral("link.kvil"));
    ASSERT_TRUE(QFile::link(m_first, link));
    const QString roundabout = m_files.Dir() + QStringLiteral("/./sub/../first.kvil");
    QDir(m_files.Dir()).mkdir(QStringLiteral("sub"));
    for (const QString& name : {m_first, link, roundabout}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(m_app.OpenDocumentFile(name), CKvilApp::COpenResult::AlreadyOpen);
        EXPECT_TRUE(FirstAnswerStillChosen());
        EXPECT_TRUE(View().HasChangedAnswers());
    }
    EXPECT_TRUE(Events().empty());
}

TEST_F(OpenPathTest, AFileOpenedThroughALinkIsKeptUnderItsTarget) {
    const QString link = m_files.Path(QStringLiteral("link.kvil"));
    ASSERT_TRUE(QFile::link(m_second, link));
    ASSERT_EQ(m_app.OpenDocumentFile(link), CKvilApp::COpenResult::Opened);
    EXPECT_EQ(m_app.Document().GetPathName(), QFileInfo(m_second).canonicalFilePath());
    EXPECT_EQ(m_app.OpenDocumentFile(m_second), CKvilApp::COpenResult::AlreadyOpen);
}

TEST_F(OpenPathTest, DroppedFilesOpenInTurnAndTheLastStays) {
    ASSERT_EQ(m_app.OpenDocumentFile(m_first), CKvilApp::COpenResult::Opened);
    Frame()->DropFiles({m_second, m_files.Path(QStringLiteral("missing.kvil")), m_third});
    EXPECT_EQ(m_app.Document().GetTitle(), QStringLiteral("third.kvil"));
    EXPECT_EQ(View().Session().QuestionCount(), 1u);
    EXPECT_EQ(Events(), (std::vector<std::string>{"message:missing.kvil was not found."}));
}

TEST_F(OpenPathTest, ADropEventOpensItsLocalFiles) {
    m_app.OnFileNew();
    Frame()->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Frame()));
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(m_first), QUrl(QStringLiteral("https://example.org/x.kvil")),
                  QUrl::fromLocalFile(m_second)});
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Frame(), &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(Frame(), &drop);
    QCoreApplication::processEvents();
    EXPECT_EQ(m_app.Document().GetTitle(), QStringLiteral("second.kvil"));
    EXPECT_EQ(View().Session().QuestionCount(), 3u);
}

TEST_F(OpenPathTest, NewEmptiesTheViewAndTitlesUntitled) {
    ASSERT_EQ(m_app.OpenDocumentFile(m_second), CKvilApp::COpenResult::Opened);
    Frame()->Action(ID_FORWARD)->trigger();
    Frame()->Action(ID_FILE_NEW)->trigger();
    EXPECT_TRUE(m_app.Document().GetPathName().isEmpty());
    EXPECT_EQ(Frame()->windowTitle(), QStringLiteral("Untitled - Тестирование знаний"));
    EXPECT_TRUE((View().Session().QuestionCount() == 0));
    EXPECT_EQ(View().Session().Current(), 0);
    EXPECT_TRUE(ShownAnswers(View()).isEmpty());
    // The same file is then a new open, not "already open".
    EXPECT_EQ(m_app.OpenDocumentFile(m_second), CKvilApp::COpenResult::Opened);
}

TEST_F(OpenPathTest, StartedWithoutArgumentsTheWindowShowsAnEmptyDocument) {
    CKvilApp app{QStringList(), m_recorder};
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(app.MainWindow(), nullptr);
    EXPECT_TRUE(app.MainWindow()->isVisible());
    EXPECT_EQ(app.MainWindow()->windowTitle(), QStringLiteral("Untitled - Тестирование знаний"));
    EXPECT_TRUE((app.MainWindow()->GetActiveView()->Session().QuestionCount() == 0));
    EXPECT_EQ(app.ExitInstance(0), 0);
}

TEST_F(OpenPathTest, StartedWithAFileTheWindowShowsItsTest) {
    CKvilApp app{QStringList{m_second}, m_recorder};
    ASSERT_TRUE(app.InitInstance());
    EXPECT_TRUE(app.MainWindow()->isVisible());
    EXPECT_EQ(app.MainWindow()->windowTitle(), QStringLiteral("second.kvil - Тестирование знаний"));
    EXPECT_EQ(app.MainWindow()->GetActiveView()->Session().QuestionCount(), 3u);
    EXPECT_TRUE(Events().empty());
}

// The commands that would replace or close the test on the screen.
struct CLeaving {
    const char* name;
    void (*run)(OpenPathTest& test, CKvilApp& app, const QString& other);
    bool (*happened)(const CKvilApp& app);
};
// Test output names the case, not its bytes.
void PrintTo(const CLeaving& c, std::ostream* os) { *os << c.name; }

bool TestReplaced(const CKvilApp& app) {
    return !app.Document().GetTitle().startsWith(QStringLiteral("first"));
}
bool FrameClosed(const CKvilApp& app) { return !app.MainWindow()->isVisible(); }

const CLeaving kLeaving[] = {
    {"New",
     [](OpenPathTest&, CKvilApp& app, const QString&) { app.MainWindow()->Action(ID_FILE_NEW)->trigger(); },
     TestReplaced},
    {"OpenOther", [](OpenPathTest&, CKvilApp& app, const QString& other) { app.OpenDocumentFile(other); },
     TestReplaced},
    {"Drop", [](OpenPathTest&, CKvilApp& app, const QString& other) { app.MainWindow()->DropFiles({other}); },
     TestReplaced},
    {"Exit",
     [](OpenPathTest&, CKvilApp& app, const QString&) { app.MainWindow()->Action(ID_APP_EXIT)->trigger(); },
     FrameClosed},
    {"CloseWindow", [](OpenPathTest&, CKvilApp& app, const QString&) { app.MainWindow()->close(); },
     FrameClosed},
};

class LeavingTest : public OpenPathTest, public ::testing::WithParamInterface<CLeaving> {
protected:
    void Run() {
        Frame()->show();
        GetParam().run(*this, m_app, m_second);
    }
    // Whether the first test's try is kept on disk to be taken up again.
    bool FirstTryKept() {
        View().FlushRecovery();
        const std::string path = QFile::encodeName(ResolveDocumentPath(m_first)).toStdString();
        return QFileInfo::exists(QString::fromStdString(RecoveryFolder() + "/" + RecoveryFileName(path)));
    }
};

TEST_P(LeavingTest, ChangedAnswersAskAndNoKeepsEverything) {
    OpenAndAnswer();
    m_recorder.m_answer = false;
    Run();
    EXPECT_EQ(Events(), (std::vector<std::string>{kCloseQuestion}));
    EXPECT_FALSE(GetParam().happened(m_app));
    EXPECT_TRUE(Frame()->isVisible());
    EXPECT_EQ(m_app.Document().GetTitle(), QStringLiteral("first.kvil"));
    EXPECT_TRUE(FirstAnswerStillChosen());
    EXPECT_TRUE(View().HasChangedAnswers());
    EXPECT_TRUE(FirstTryKept());
}

TEST_P(LeavingTest, ChangedAnswersAskAndYesGoesOn) {
    OpenAndAnswer();
    m_recorder.m_answer = true;
    Run();
    EXPECT_EQ(Events(), (std::vector<std::string>{kCloseQuestion}));
    EXPECT_TRUE(GetParam().happened(m_app));
    // The pupil left the try: nothing is left to take up.
    EXPECT_FALSE(FirstTryKept());
}

TEST_P(LeavingTest, UnchangedAnswersAskNothing) {
    ASSERT_EQ(m_app.OpenDocumentFile(m_first), CKvilApp::COpenResult::Opened);
    Run();
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(GetParam().happened(m_app));
}

INSTANTIATE_TEST_SUITE_P(Commands, LeavingTest, ::testing::ValuesIn(kLeaving),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OpenPathTest, ADropOfSeveralFilesAsksOnceAndNoStopsIt) {
    OpenAndAnswer();
    Frame()->DropFiles({m_second, m_third});
    EXPECT_EQ(Events(), (std::vector<std::string>{kCloseQuestion}));
    EXPECT_EQ(m_app.Document().GetTitle(), QStringLiteral("first.kvil"));
    m_recorder.m_events.clear();
    m_recorder.m_answer = true;
    Frame()->DropFiles({m_second, m_third});
    EXPECT_EQ(Events(), (std::vector<std::string>{kCloseQuestion}));
    EXPECT_EQ(m_app.Document().GetTitle(), QStringLiteral("third.kvil"));
}

TEST_F(OpenPathTest, OpenCommandLoadsTheChosenFileAndCancelChangesNothing) {
    ASSERT_EQ(m_app.OpenDocumentFile(m_first), CKvilApp::COpenResult::Opened);
    Frame()->Action(ID_FILE_OPEN)->trigger();
    EXPECT_EQ(Events(), (std::vector<std::string>{"exec:QFileDialog"}));
    EXPECT_EQ(m_app.Document().GetTitle(), QStringLiteral("first.kvil"));

    m_recorder.m_onExec = [this](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.setDirectory(m_files.Dir());
        files.selectFile(QStringLiteral("second.kvil"));
        return static_cast<int>(QDialog::Accepted);
    };
    Frame()->Action(ID_FILE_OPEN)->trigger();
    EXPECT_EQ(m_app.Document().GetTitle(), QStringLiteral("second.kvil"));
    EXPECT_EQ(View().Session().QuestionCount(), 3u);
}

TEST_F(OpenPathTest, OpenOfTheFileOnTheScreenDoesNotAsk) {
    OpenAndAnswer();
    m_recorder.m_onExec = [this](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        files.setDirectory(m_files.Dir());
        files.selectFile(QStringLiteral("first.kvil"));
        return static_cast<int>(QDialog::Accepted);
    };
    Frame()->Action(ID_FILE_OPEN)->trigger();
    EXPECT_EQ(Events(), (std::vector<std::string>{"exec:QFileDialog"}));
    EXPECT_TRUE(FirstAnswerStillChosen());
}

TEST(OpenDialogTest, ShowsTheTwoFiltersByTheirNamesTheFirstChosen) {
    const std::unique_ptr<QFileDialog> dialog = CreateOpenDialog(nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Open"));
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->defaultSuffix(), QStringLiteral("kvil"));
    const auto* types = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    ASSERT_EQ(types->count(), 2);
    EXPECT_EQ(types->itemText(0), QStringLiteral("Вопросник|*.kvil||"));
    EXPECT_EQ(types->itemText(1), QStringLiteral("All Files (*.*)"));
    EXPECT_EQ(types->currentIndex(), 0);
}

TEST(OpenDialogTest, TheFiltersListTestsFirstThenEveryFile) {
    CTestFiles files;
    files.Write(QStringLiteral("a.kvil"), "");
    files.Write(QStringLiteral("notes"), "");
    const std::unique_ptr<QFileDialog> dialog = CreateOpenDialog(nullptr);
    const QStringList filters = dialog->nameFilters();
    ASSERT_EQ(filters.size(), 2);
    const QDir dir(files.Dir());
    // The patterns in the last brackets are what the dialog lists under each name.
    const auto listed = [&](const QString& filter) {
        const QString pattern = filter.section(QLatin1Char('('), -1).chopped(1);
        return dir.entryList(pattern.split(QLatin1Char(' ')), QDir::Files, QDir::Name);
    };
    EXPECT_EQ(listed(filters[0]), (QStringList{"a.kvil"}));
    EXPECT_EQ(listed(filters[1]), (QStringList{"a.kvil", "notes"}));
}

}  // namespace
