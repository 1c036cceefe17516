// SPDX-License-Identifier: GPL-3.0-or-later
// A try cut short by a crash, a kill or a closed session goes on where it stopped.
#include <QAbstractButton>
#include <QProcess>
#include <QTest>
#include <memory>
#include <unistd.h>

#include "ExamClock.h"
#include "ExamWidgets.h"
#include "Journal.h"
#include "ResultDlg.h"
#include "ViewTestSupport.h"

namespace {

const std::string kGoOn = "ask:Продолжить тестирование с того места, где оно прервалось?";
const std::string kTimeOver = "message:Время истекло. Тест будет завершен.";
constexpr long long kWall = 1'766'000'000'000;

void Click(CKvilView& view, int q, int k) {
    auto* button = qobject_cast<QAbstractButton*>(Control(view, q, k));
    ASSERT_NE(button, nullptr);
    button->click();
}

class CHandClock : public CExamClock {
public:
    long long Milliseconds() const override { return m_now; }
    long long WallMilliseconds() const override { return m_wall; }
    long long m_now = 5000;
    long long m_wall = kWall;
};

// Five radio questions "Qn": the answer "An1" gives a point, "An2" none.
std::vector<QString> FiveQuestions(std::vector<QString> lines = {}) {
    for (int n = 1; n <= 5; ++n) {
        lines.push_back(QStringLiteral("@QUESTION RADIO"));
        lines.push_back(QStringLiteral("@TEXT \"Q%1\"").arg(n));
        lines.push_back(QStringLiteral("@CASE 1 \"A%1\"").arg(n * 10 + 1));
        lines.push_back(QStringLiteral("@CASE 0 \"A%1\"").arg(n * 10 + 2));
    }
    return lines;
}

// Another Kvil on the same computer and account, with the test at `path` open.
struct COtherKvil {
    explicit COtherKvil(const QString& path) {
        document.m_path = path;
        view.SetDocument(&document);
        view.OnInitialUpdate();
    }
    CRecordingFeedback feedback;
    CFakeDocument document;
    CKvilView view{feedback};
};

class RecoveryTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        m_view.SetClock(&m_clock);
    }
    void TearDown() override { m_view.SetClock(nullptr); }
    // What a pupil's Kvil left when it was killed after clicking `answers` ("QUESTION:ITEM").
    void KilledChild(const QString& path, long long wall, const QStringList& answers) {
        QProcess child;
        child.setProgram(QStringLiteral(KVIL_TRY_CHILD));
        child.setArguments(QStringList{path, QString::number(wall)} + answers);
        child.start();
        ASSERT_TRUE(child.waitForStarted());
        ASSERT_TRUE(child.waitForReadyRead(20000)) << child.readAllStandardError().toStdString();
        EXPECT_EQ(child.readAllStandardOutput().trimmed(), QByteArray("ready"));
        child.kill();  // SIGKILL: nothing of the program's own ending runs
        ASSERT_TRUE(child.waitForFinished());
        EXPECT_EQ(child.exitStatus(), QProcess::CrashExit);
    }
    std::vector<std::vector<std::size_t>> Chosen() const {
        std::vector<std::vector<std::size_t>> chosen;
        for (std::size_t q = 0; q < m_view.Session().QuestionCount(); ++q)
            chosen.push_back(m_view.Session().ChosenAnswers(q));
        return chosen;
    }
    CHandClock m_clock;
};

TEST_F(RecoveryTest, AKilledTryGoesOnWithItsAnswersAndItsTimeLeft) {
    const QString path = m_files.Write("timed.kvil", FiveQuestions({QStringLiteral("#! TIME 2")}));
    KilledChild(path, kWall, {"0:1", "1:2", "2:1"});
    // Kvil was down for 45 seconds.
    m_clock.m_wall = kWall + 45'000;
    Load(path);
    // Under a time limit the try goes on unasked.
    EXPECT_EQ(m_feedback.m_events, std::vector<std::string>{});
    const std::vector<std::vector<std::size_t>> expected{{1}, {2}, {1}, {}, {}};
    EXPECT_EQ(Chosen(), expected);
    EXPECT_TRUE(m_view.Session().Resumed());
    EXPECT_EQ(m_view.Session().Current(), 2);  // the question shown when it was killed
    EXPECT_TRUE(OnlyQuestionShown(m_view, 2));
    // What the screen shows is what was chosen.
    EXPECT_EQ(ShownAnswers(m_view)[2], (std::vector<int>{0, 1, 0}));
    ASSERT_NE(m_view.Session().Countdown(), nullptr);
    CExamRow row(m_view);
    EXPECT_EQ(row.RemainingText(), QStringLiteral("Осталось 1:15"));
    // The driven clock goes on from there.
    m_clock.m_now += 15'000;
    m_view.OnClockTick();
    EXPECT_EQ(row.RemainingText(), QStringLiteral("Осталось 1:00"));
}

TEST_F(RecoveryTest, WithoutTimeOrJournalThePupilIsAskedAndMayStartAfresh) {
    const QString path = m_files.Write("plain.kvil", FiveQuestions());
    for (const bool goOn : {true, false}) {
        SCOPED_TRACE(goOn);
        {
            // The first Kvil answers three questions and is gone without a word.
            COtherKvil crashed(path);
            for (const int q : {0, 1, 3}) {
                crashed.view.JumpTo(q);
                Click(crashed.view, q, 1);
            }
            crashed.view.FlushRecovery();
        }
        m_feedback.m_events.clear();
        m_feedback.m_answer = goOn;
        Load(path);
        EXPECT_EQ(m_feedback.m_events, std::vector<std::string>{kGoOn});
        const std::vector<std::vector<std::size_t>> resumed{{1}, {1}, {}, {1}, {}};
        EXPECT_EQ(Chosen(), goOn ? resumed : std::vector<std::vector<std::size_t>>(5));
        EXPECT_EQ(m_view.Session().Resumed(), goOn);
        // A fresh try has nothing to go on from: opening again asks nothing.
        m_view.EndTry();
        m_view.FlushRecovery();
        m_feedback.m_events.clear();
        Load(path);
        EXPECT_EQ(m_feedback.m_events, std::vector<std::string>{});
    }
}

// While the question waits for the pupil, events go on (the frame filters the mouse, the panel
// repaints): the view must be whole, its session readable.
class CAskingFeedback : public CRecordingFeedback {
public:
    explicit CAskingFeedback(const CKvilView*& view) : m_view(view) {}
    bool Ask(QWidget* parent, const QString& text) override {
        m_seen = m_view->Session().QuestionCount();
        m_navigation = m_view->Session().Settings().navigation;
        return CRecordingFeedback::Ask(parent, text);
    }
    const CKvilView*& m_view;
    std::size_t m_seen = 99;
    bool m_navigation = true;
};

TEST_F(RecoveryTest, TheViewIsWholeWhileThePupilIsAsked) {
    const QString path = m_files.Write("plain.kvil", FiveQuestions());
    {
        COtherKvil crashed(path);
        Click(crashed.view, 0, 1);
        crashed.view.FlushRecovery();
    }
    const CKvilView* asked = nullptr;
    CAskingFeedback feedback(asked);
    feedback.m_answer = true;
    CFakeDocument document;
    document.m_path = path;
    CKvilView view(feedback);
    asked = &view;
    view.SetDocument(&document);
    view.OnInitialUpdate();
    EXPECT_EQ(feedback.m_events, std::vector<std::string>{kGoOn});
    EXPECT_EQ(feedback.m_seen, 0u);  // an empty session while the test loads
    EXPECT_FALSE(feedback.m_navigation);
    EXPECT_EQ(view.Session().ChosenAnswers(0), (std::vector<std::size_t>{1}));
}

TEST_F(RecoveryTest, AHandedInTryLeavesNothingToGoOn) {
    const QString path = m_files.Write("plain.kvil", FiveQuestions());
    Load(path);
    Click(m_view, 0, 1);
    m_feedback.m_onExec = [](QDialog& dialog) {
        dialog.accept();
        return int(QDialog::Accepted);
    };
    m_view.OnEndTest();
    m_view.FlushRecovery();
    COtherKvil again(path);
    EXPECT_EQ(again.feedback.m_events, std::vector<std::string>{});
    EXPECT_TRUE(again.view.Session().ChosenAnswers(0).empty());
}

TEST_F(RecoveryTest, TheJournalSaysThatTheTryWasResumed) {
    const QString path = m_files.Write("journal.kvil", FiveQuestions({QStringLiteral("#! JOURNAL \"res\"")}));
    KilledChild(path, kWall, {"0:1", "4:1"});
    Load(path);
    // With a journal the try goes on unasked, as under a time limit.
    EXPECT_EQ(m_feedback.m_events, std::vector<std::string>{});
    m_feedback.m_onExec = [](QDialog& dialog) {
        dialog.accept();
        return int(QDialog::Accepted);
    };
    m_view.OnEndTest();
    CJournalFolder journal;
    std::string error;
    ASSERT_TRUE(ReadJournalFolder(QFile::encodeName(m_files.Path("res")).toStdString(), journal, error)) << error;
    ASSERT_EQ(journal.results.size(), 1u);
    EXPECT_TRUE(journal.results[0].resumed);
    EXPECT_EQ(journal.results[0].points, (std::vector<std::int64_t>{1, 0, 0, 0, 1}));
    EXPECT_EQ(journal.results[0].answers, (std::vector<std::string>{"1", "", "", "", "1"}));
}

TEST_F(RecoveryTest, ATryWhoseTimeRanOutWhileKvilWasDownIsHandedInAtOnce) {
    const QString path = m_files.Write("timed.kvil", FiveQuestions({QStringLiteral("#! TIME 1")}));
    KilledChild(path, kWall, {"0:1"});
    m_clock.m_wall = kWall + 61'000;
    m_feedback.m_onExec = [](QDialog&) { return int(QDialog::Rejected); };
    Load(path);
    EXPECT_TRUE(m_view.Session().IsFrozen());
    EXPECT_FALSE(m_view.Form()->isEnabled());
    QCoreApplication::processEvents();
    ASSERT_FALSE(m_feedback.m_events.empty());
    EXPECT_EQ(m_feedback.m_events.front(), kTimeOver);
    EXPECT_EQ(m_view.Session().ChosenAnswers(0), (std::vector<std::size_t>{1}));
}

TEST_F(RecoveryTest, ATestChangedSinceTheTryWasCutShortStartsAfresh) {
    const QString path = m_files.Write("timed.kvil", FiveQuestions({QStringLiteral("#! TIME 2")}));
    KilledChild(path, kWall, {"0:1"});
    // The teacher gives the second answer of the first question the point instead.
    std::vector<QString> changed = FiveQuestions({QStringLiteral("#! TIME 2")});
    changed[3] = QStringLiteral("@CASE 0 \"A11\"");
    changed[4] = QStringLiteral("@CASE 1 \"A12\"");
    m_files.Write("timed.kvil", changed);
    Load(path);
    EXPECT_EQ(m_feedback.m_events,
              std::vector<std::string>{"message:Тест изменён после того, как тестирование прервалось; "
                                       "начинается новое тестирование."});
    EXPECT_FALSE(m_view.Session().Resumed());
    EXPECT_TRUE(m_view.Session().ChosenAnswers(0).empty());
    EXPECT_EQ(m_view.Session().Countdown()->Remaining(), 120);
}

TEST_F(RecoveryTest, AFileThatCannotBeUsedIsNamedAndAFreshTryBegins) {
    const QString path = m_files.Write("plain.kvil", FiveQuestions());
    const std::string folder = RecoveryFolder();
    const std::string name = RecoveryFileName(QFile::encodeName(path).toStdString());
    const struct {
        const char* name;
        std::string bytes;
        std::string message;
    } cases[] = {
        {"damaged", "kvil-recovery 1\nseed 1\n", "файл повреждён"},
        {"not ours", "#!/bin/sh\n", "это не файл восстановления Kvil"},
        {"too large", std::string(kMaxRecoveryBytes + 10, 'x'), "файл слишком велик"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CWriteResult result;
        ::close(OpenFolder(folder, true, 0700, result));
        ASSERT_TRUE(SafeWriteFile(folder + "/" + name, c.bytes, CWriteCommit::Replace).Ok());
        m_feedback.m_events.clear();
        Load(path);
        ASSERT_EQ(m_feedback.m_events.size(), 1u);
        EXPECT_NE(m_feedback.m_events[0].find(c.message), std::string::npos) << m_feedback.m_events[0];
        EXPECT_EQ(m_feedback.m_events[0].rfind("message:Прерванное тестирование не продолжено", 0), 0u);
        EXPECT_FALSE(m_view.Session().Resumed());
    }
    // A file of another test under the same name is no try of this one: nothing is said.
    CTryState other;
    other.path = "/elsewhere/other.kvil";
    ASSERT_TRUE(SafeWriteFile(folder + "/" + name, RecoveryBytes(other), CWriteCommit::Replace).Ok());
    m_feedback.m_events.clear();
    Load(path);
    EXPECT_EQ(m_feedback.m_events, std::vector<std::string>{});
}

}  // namespace
