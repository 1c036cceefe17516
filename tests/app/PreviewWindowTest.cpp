// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's preview window: it follows its file through every way an editor saves (a real file
// system watcher, a clock the test drives), shows the checker's messages with their hints, prints
// as --print-test does and opens the file in the user's editor at the error's line.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QTest>
#include <QToolBar>
#include <cstdio>

#include "../results/ResultsTestSupport.h"
#include "AppTestSupport.h"
#include "FileFollower.h"
#include "Hints.h"
#include "MessageText.h"
#include "PreviewView.h"
#include "PreviewWindow.h"
#include "Warnings.h"

namespace {

static_assert(CFileFollower::kSettleMs < 1000, "a save shows within a second");

// The window with its side effects recorded: the editor's command and the PDF's name are the test's.
class CTestedPreview : public CPreviewWindow {
public:
    using CPreviewWindow::CPreviewWindow;
    std::vector<CEditorLaunch> m_started;
    CEditorSetting m_setting;
    QString m_pdf;

protected:
    QString PromptPdfPath(const QString&) override { return m_pdf; }
    CEditorSetting EditorSetting() const override { return m_setting; }
    bool StartEditor(const CEditorLaunch& launch) override {
        m_started.push_back(launch);
        return true;
    }
};

void WriteInPlace(const QString& path, const std::string& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes.data(), static_cast<qint64>(bytes.size())), static_cast<qint64>(bytes.size()));
}

void RenameOver(const QString& path, const std::string& bytes) {
    WriteInPlace(path + QStringLiteral(".new"), bytes);
    ASSERT_EQ(std::rename(QFile::encodeName(path + QStringLiteral(".new")).constData(), QFile::encodeName(path).constData()), 0);
}

void DeleteAndMakeAgain(const QString& path, const std::string& bytes) {
    ASSERT_TRUE(QFile::remove(path));
    // The watcher sees the file gone before it comes back.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    WriteInPlace(path, bytes);
}

const struct CSaveWay {
    const char* name;
    void (*save)(const QString& path, const std::string& bytes);
} kSaveWays[] = {
    {"InPlace", WriteInPlace},
    {"RenameOver", RenameOver},
    {"DeleteAndMakeAgain", DeleteAndMakeAgain},
};

class PreviewWindowTest : public CAppTest {
protected:
    void Open(const std::string& bytes) {
        m_path = m_files.Write(QStringLiteral("test.kvil"), bytes);
        m_window = std::make_unique<CTestedPreview>(m_app, m_recorder, m_clock, m_path);
        m_window->resize(1300, 700);
        m_window->show();
    }
    // Lets the watcher tell what happened to the file and the clock pass, until the window has read
    // the file again; false when it never does.
    bool Reloaded() {
        const int loads = m_window->Loads();
        QDeadlineTimer deadline(10000);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            m_clock.Advance(CFileFollower::kSettleMs);
            if (m_window->Loads() > loads)
                return true;
        }
        return false;
    }
    // True when nothing more is read however long the clock runs: no reload feeds another.
    bool Still() {
        const int loads = m_window->Loads();
        for (int round = 0; round < 10; ++round) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
            m_clock.Advance(CFileFollower::kSettleMs * 4);
        }
        return m_window->Loads() == loads;
    }
    QStringList MessageTexts() const {
        QStringList texts;
        for (int row = 0; row < m_window->Messages()->count(); ++row)
            texts << m_window->Messages()->item(row)->text();
        return texts;
    }

    CDrivenClock m_clock;
    QString m_path;
    std::unique_ptr<CTestedPreview> m_window;
};

const std::string kFaulty = TestFileBytes(1) + "nonsense\r\n";

TEST_F(PreviewWindowTest, ItsTitleNamesTheFile) {
    Open(TestFileBytes(2));
    EXPECT_EQ(m_window->windowTitle(), QStringLiteral("test.kvil - Kvil — просмотр для учителя"));
    EXPECT_EQ(m_window->View()->QuestionCount(), 2);
    EXPECT_FALSE(m_window->Messages()->isVisibleTo(m_window.get()));
}

class PreviewFollowsTest : public PreviewWindowTest, public ::testing::WithParamInterface<CSaveWay> {};

TEST_P(PreviewFollowsTest, EverySaveShowsKeepingTheQuestionInViewAndAFaultySaveKeepsTheLastGood) {
    const auto save = GetParam().save;
    Open(TestFileBytes(3));
    m_window->View()->ScrollToQuestion(2);
    ASSERT_TRUE(Still());

    save(m_path, TestFileBytes(5));
    ASSERT_TRUE(Reloaded());
    EXPECT_EQ(m_window->View()->QuestionCount(), 5);
    EXPECT_EQ(m_window->View()->QuestionInView(), 2);
    EXPECT_TRUE(Still());

    save(m_path, kFaulty);
    ASSERT_TRUE(Reloaded());
    // The error with its line above what was good before.
    ASSERT_FALSE(MessageTexts().isEmpty());
    EXPECT_TRUE(MessageTexts().front().startsWith(QStringLiteral("строка 5: "))) << MessageTexts().front().toStdString();
    EXPECT_FALSE(MessageTexts().front().contains(QStringLiteral(",строка"))) << "the line is said once";
    EXPECT_EQ(m_window->View()->QuestionCount(), 5);
    EXPECT_EQ(m_window->EditorLine(), 5);
    EXPECT_TRUE(m_window->Summary()->text().contains(QStringLiteral("последнее верное содержание")));
    EXPECT_TRUE(Still());

    save(m_path, TestFileBytes(4));
    ASSERT_TRUE(Reloaded());
    EXPECT_EQ(m_window->View()->QuestionCount(), 4);
    EXPECT_EQ(m_window->View()->QuestionInView(), 2);
    EXPECT_TRUE(MessageTexts().isEmpty());
    EXPECT_FALSE(m_window->Summary()->text().contains(QStringLiteral("последнее верное содержание")));
    EXPECT_TRUE(Still());
}

INSTANTIATE_TEST_SUITE_P(SaveWays, PreviewFollowsTest, ::testing::ValuesIn(kSaveWays),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreviewWindowTest, AfterARenameOverAWriteInPlaceIsStillSeen) {
    // The watch set on the file before went with the old file: the new one must be watched itself.
    Open(TestFileBytes(1));
    RenameOver(m_path, TestFileBytes(2));
    ASSERT_TRUE(Reloaded());
    DeleteAndMakeAgain(m_path, TestFileBytes(3));
    ASSERT_TRUE(Reloaded());
    for (const int questions : {4, 5}) {
        WriteInPlace(m_path, TestFileBytes(questions));
        ASSERT_TRUE(Reloaded());
        EXPECT_EQ(m_window->View()->QuestionCount(), questions);
    }
    EXPECT_TRUE(Still());
}

TEST_F(PreviewWindowTest, TwoSavesInAMomentShowTheLastOnce) {
    Open(TestFileBytes(1));
    ASSERT_TRUE(Still());
    WriteInPlace(m_path, TestFileBytes(2));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    // The second comes before the first has settled: the wait starts again.
    m_clock.Advance(CFileFollower::kSettleMs - 1);
    RenameOver(m_path, TestFileBytes(6));
    ASSERT_TRUE(Reloaded());
    ASSERT_TRUE(Still());
    EXPECT_EQ(m_window->View()->QuestionCount(), 6);
}

TEST_F(PreviewWindowTest, EachMessageShowsItsHintUnderIt) {
    // A file of no questions warns, with a hint, at line 1.
    Open("# nothing yet\r\n");
    const CMessage warning(WarningText::NoQuestions);
    ASSERT_FALSE(MessageText(HintFor(warning)).isEmpty());
    ASSERT_EQ(MessageTexts().size(), 1);
    EXPECT_EQ(MessageTexts().front(),
              QStringLiteral("строка 1: ") + MessageText(warning) + u'\n' + MessageText(HintFor(warning)));

}

TEST_F(PreviewWindowTest, AClickOnAMessageScrollsToItsQuestion) {
    // Faulty from the first reading, with nothing good before it: what was read before the error shows.
    Open(TestFileBytes(6) + "nonsense\r\n");
    m_window->resize(1300, 300);
    EXPECT_EQ(m_window->View()->QuestionCount(), 6);
    ASSERT_EQ(m_window->Messages()->count(), 1);
    QListWidget* messages = m_window->Messages();
    const QRect item = messages->visualItemRect(messages->item(0));
    QTest::mouseClick(messages->viewport(), Qt::LeftButton, {}, item.center());
    EXPECT_EQ(m_window->View()->QuestionInView(), 5);
}

TEST_F(PreviewWindowTest, PrintingWritesThePaperOfTheLastGoodTest) {
    Open(TestFileBytes(2));
    m_window->m_pdf = m_files.Path(QStringLiteral("paper.pdf"));
    m_window->RunCommand(ID_FILE_PRINT);
    QFile pdf(m_window->m_pdf);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5).startsWith("%PDF-"));
    EXPECT_TRUE(m_recorder.m_events.empty());
}

TEST_F(PreviewWindowTest, PrintingAFaultyTestWithNothingGoodSaysSo) {
    Open(kFaulty);
    m_window->m_pdf = m_files.Path(QStringLiteral("paper.pdf"));
    m_window->RunCommand(ID_FILE_PRINT);
    EXPECT_FALSE(QFile::exists(m_window->m_pdf));
    EXPECT_EQ(m_recorder.m_events, (std::vector<std::string>{"message:В тесте ошибка: он не напечатан."}));
}

TEST_F(PreviewWindowTest, TheEditorOpensAtTheErrorsLine) {
    Open(kFaulty);
    m_window->m_setting.desktopExec = QStringList{QStringLiteral("gedit"), QStringLiteral("%U")};
    m_window->RunCommand(ID_OPEN_IN_EDITOR);
    ASSERT_EQ(m_window->m_started.size(), 1u);
    EXPECT_EQ(m_window->m_started.front(),
              (CEditorLaunch{QStringLiteral("gedit"), {QStringLiteral("--line"), QStringLiteral("5"), m_path}}));
    // Without an editor anywhere, the teacher is told.
    m_window->m_setting = {};
    m_window->RunCommand(ID_OPEN_IN_EDITOR);
    EXPECT_EQ(m_window->m_started.size(), 1u);
    ASSERT_EQ(m_recorder.m_events.size(), 1u);
    EXPECT_TRUE(m_recorder.m_events.front().starts_with("message:Не найден текстовый редактор"));
}

TEST_F(PreviewWindowTest, ItsMenuAndToolBarComeFromTheCommandTable) {
    Open(TestFileBytes(1));
    QStringList bar;
    for (QAction* action : m_window->ToolBar()->actions())
        bar << action->objectName();
    EXPECT_EQ(bar, (QStringList{"ID_FILE_PRINT", "ID_OPEN_IN_EDITOR"}));
    EXPECT_EQ(m_window->Action(ID_FILE_PRINT)->text(), QStringLiteral("Печать…"));
    EXPECT_EQ(m_window->Action(ID_OPEN_IN_EDITOR)->text(), QStringLiteral("Открыть в редакторе"));
    // The pupil's commands are not the preview's.
    EXPECT_EQ(m_window->Action(ID_END_TEST), nullptr);
}

}  // namespace
