// SPDX-License-Identifier: GPL-3.0-or-later
// Finishing the test: confirmation, identification until "Готово", scoring, the report, the tone
// and the results dialog, on a loaded test.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSysInfo>
#include <QTest>
#include <QTimer>
#include <cstdint>

#include "DialogTestSupport.h"
#include "ExamClock.h"
#include "Journal.h"
#include "ResultReport.h"
#include "SignedResult.h"
#include "ViewTestSupport.h"

namespace {

// One run of the identification dialog: what the pupil enters and how the run ends.
struct CIdentRun {
    QString surname;
    QString firstName;
    int classDowns = 0;  // Down presses in the class list (the first selects entry 0)
    int letterDowns = 0;
    bool done = true;  // "Готово"; otherwise Esc, or a close request when `close`
    bool close = false;
};

// Plays the pupil on the real dialogs shown without blocking: answers the confirmation, fills in
// the identification run after run, and keeps what the results dialog showed.
class CPupil {
public:
    CPupil(bool confirm, std::vector<CIdentRun> runs) : m_confirm(confirm), m_runs(std::move(runs)) {}

    int operator()(QDialog& dialog) {
        dialog.open();
        EXPECT_EQ(dialog.focusWidget(), dialog.findChild<QPushButton*>(QStringLiteral("IDOK")));
        if (auto* confirm = dynamic_cast<CConfirmEndTest*>(&dialog))
            QTest::mouseClick(Child<QPushButton>(*confirm, m_confirm ? "IDOK" : "IDCANCEL"), Qt::LeftButton);
        else if (auto* ident = dynamic_cast<CFioIdentDlg*>(&dialog)) {
            if (m_onIdent)
                m_onIdent();
            Identify(*ident);
        }
        else if (auto* result = dynamic_cast<CResultDlg*>(&dialog)) {
            m_reports.push_back(result->m_report);
            m_shown.push_back(Child<QPlainTextEdit>(*result, "IDC_REPORT")->toPlainText());
            // What the dialog does once it is on the screen happens before the pupil closes it.
            QCoreApplication::processEvents();
            if (m_log)
                m_log->push_back("report closed");
            QTest::keyClick(result, Qt::Key_Return);
        } else
            dialog.reject();
        return dialog.result();
    }

    std::vector<QString> m_reports;  // m_report of each results dialog
    std::vector<QString> m_shown;  // what its report control showed
    std::vector<std::string>* m_log = nullptr;  // gets "report closed" as the pupil closes the report
    std::function<void()> m_onIdent;  // called as each identification shows, before the pupil types

private:
    void Identify(CFioIdentDlg& dialog) {
        SCOPED_TRACE("identification run " + std::to_string(m_identRuns));
        auto* surname = Child<QLineEdit>(dialog, "IDC_SURNAME");
        auto* firstName = Child<QLineEdit>(dialog, "IDC_FIRST_NAME");
        auto* classes = Child<QComboBox>(dialog, "IDC_CLASS");
        auto* letters = Child<QComboBox>(dialog, "IDC_LETTER");
        if (!surname || !firstName || !classes || !letters) {
            dialog.accept();
            return;
        }
        // Every run starts empty, whatever the runs before it left in the controls.
        EXPECT_EQ(surname->text(), QString());
        EXPECT_EQ(firstName->text(), QString());
        EXPECT_EQ(classes->currentIndex(), -1);
        EXPECT_EQ(letters->currentIndex(), -1);
        const CIdentRun run = m_identRuns < m_runs.size() ? m_runs[m_identRuns] : CIdentRun{};
        ++m_identRuns;
        TypeText(surname, run.surname);
        TypeText(firstName, run.firstName);
        for (int i = 0; i < run.classDowns; ++i)
            QTest::keyClick(classes, Qt::Key_Down);
        for (int i = 0; i < run.letterDowns; ++i)
            QTest::keyClick(letters, Qt::Key_Down);
        if (run.done)
            QTest::mouseClick(Child<QPushButton>(dialog, "IDOK"), Qt::LeftButton);
        else if (run.close)
            dialog.close();
        else
            QTest::keyClick(&dialog, Qt::Key_Escape);
    }

    bool m_confirm;
    std::vector<CIdentRun> m_runs;
    std::size_t m_identRuns = 0;
};

// Everything of the view that finishing must leave alone.
struct CViewState {
    int current;
    std::vector<int> states;
    std::vector<bool> visible;
    bool operator==(const CViewState&) const = default;
};

CViewState StateOf(const CKvilView& view) {
    // Item by item; an item whose question was never shown has no control yet: not checked, not
    // visible.
    CViewState state{view.Session().Current(), {}, {}};
    for (const auto& states : Answers(view))
        state.states.insert(state.states.end(), states.begin(), states.end());
    for (const auto& states : ShownAnswers(view))
        state.states.insert(state.states.end(), states.begin(), states.end());
    const CExamSession& session = view.Session();
    for (std::size_t q = 0; q < session.QuestionCount(); ++q)
        for (int k = 0; k < session.Question(q).GetItemCount(); ++k) {
            CItemWidget* control = view.Control(static_cast<int>(q), static_cast<std::size_t>(k));
            state.visible.push_back(control && control->Widget()->isVisible());
        }
    return state;
}

void Click(CKvilView& view, int q, int k) {
    auto* button = qobject_cast<QAbstractButton*>(Control(view, q, k));
    ASSERT_NE(button, nullptr);
    button->click();
}

// The report is the one built at some second between `before` and `after` from these values.
void ExpectReport(const QString& report, const QString& surname, const QString& firstName, int classIndex,
                  int letterIndex, const std::vector<int>& points, std::int64_t before, std::int64_t after) {
    for (std::int64_t moment = before; moment <= after; ++moment)
        if (report.toStdString() ==
            BuildResultReport(surname.toStdString(), firstName.toStdString(), classIndex, letterIndex, moment,
                              points))
            return;
    ADD_FAILURE() << "unexpected report:\n" << report.toStdString();
}

class FinishingTest : public CShownViewTest<CScriptedFeedback> {
protected:
    void Load(const std::vector<QString>& lines) {
        CShownViewTest::Load(m_files.Write(QStringLiteral("test.kvil"), lines));
        ASSERT_TRUE(m_feedback.m_events.empty());
    }
    // Runs the finish command with `pupil` playing the dialogs; the moments around it.
    void Finish(CPupil& pupil) {
        m_feedback.m_onExec = std::ref(pupil);
        m_before = QDateTime::currentSecsSinceEpoch();
        m_view.OnEndTest();
        m_after = QDateTime::currentSecsSinceEpoch();
    }

    std::int64_t m_before = 0, m_after = 0;
};

using Events = std::vector<std::string>;

TEST_F(FinishingTest, CancelAtConfirmationDoesNothing) {
    Load(ThreeQuestions());
    Click(m_view, 0, 2);
    m_view.OnForward();
    const CViewState before = StateOf(m_view);
    CPupil pupil(false, {});
    Finish(pupil);
    EXPECT_EQ(m_feedback.m_events, Events{"confirm"});
    EXPECT_TRUE(pupil.m_reports.empty());
    EXPECT_EQ(StateOf(m_view), before);
    EXPECT_TRUE(m_view.HasChangedAnswers());
}

TEST_F(FinishingTest, EscShowsTheIdentificationAgainEmpty) {
    Load(ThreeQuestions());
    CPupil pupil(true,
                 {
                     {QStringLiteral("Первый"), QStringLiteral("Раз"), 3, 1, false},
                     {QStringLiteral("Второй"), QString(), 0, 2, false},
                     {QString(), QStringLiteral("Третий"), 5, 0, false},
                     {QStringLiteral("Петров"), QStringLiteral("Пётр"), 4, 4, true},
                 });
    Finish(pupil);
    EXPECT_EQ(m_feedback.m_events, (Events{"confirm", "ident", "ident", "ident", "ident", "tone", "result"}));
    ASSERT_EQ(pupil.m_reports.size(), 1u);
    ExpectReport(pupil.m_reports[0], QStringLiteral("Петров"), QStringLiteral("Пётр"), 3, 3, {0, 0, 0},
                 m_before, m_after);
    EXPECT_TRUE(pupil.m_reports[0].contains(QStringLiteral("    Фамилия: Петров\r\n    Имя:     Пётр\r\n"
                                                           "    Класс:   4-'Г' класс\r\n")));
    EXPECT_TRUE(pupil.m_shown[0].startsWith(
        QStringLiteral("РЕЗУЛЬТАТЫ ТЕСТИРОВАНИЯ УЧАЩЕГОСЯ:\n\nТЕСТИРОВАНИЕ ПРОВОДИЛОСЬ ")));
    EXPECT_TRUE(pupil.m_shown[0].contains(QStringLiteral("    ФАМИЛИЯ: ПЕТРОВ\n    ИМЯ:     ПЁТР\n")));
}

// The identification has no close box, but a window manager may draw one: a close request is
// taken as Esc, and the dialog comes back empty.
TEST_F(FinishingTest, CloseRequestShowsTheIdentificationAgainEmpty) {
    Load(ThreeQuestions());
    CPupil pupil(true,
                 {
                     {QStringLiteral("Первый"), QStringLiteral("Раз"), 3, 1, false, true},
                     {QStringLiteral("Второй"), QString(), 0, 2, false, false},
                     {QStringLiteral("Петров"), QString(), 0, 0, true},
                 });
    Finish(pupil);
    EXPECT_EQ(m_feedback.m_events, (Events{"confirm", "ident", "ident", "ident", "tone", "result"}));
    ASSERT_EQ(pupil.m_reports.size(), 1u);
    ExpectReport(pupil.m_reports[0], QStringLiteral("Петров"), QString(), -1, -1, {0, 0, 0}, m_before,
                 m_after);
}

TEST_F(FinishingTest, EmptyFieldsAreAccepted) {
    Load(ThreeQuestions());
    CPupil pupil(true, {{}});
    Finish(pupil);
    EXPECT_EQ(m_feedback.m_events, (Events{"confirm", "ident", "tone", "result"}));
    ASSERT_EQ(pupil.m_reports.size(), 1u);
    ExpectReport(pupil.m_reports[0], QString(), QString(), -1, -1, {0, 0, 0}, m_before, m_after);
    EXPECT_TRUE(pupil.m_reports[0].contains(QStringLiteral("    Фамилия: \r\n    Имя:     \r\n"
                                                           "    Класс:   -'' класс\r\n")));
}

TEST_F(FinishingTest, NoQuestions) {
    Load({QStringLiteral("# только комментарий"), QString()});
    ASSERT_TRUE((m_view.Session().QuestionCount() == 0));
    CPupil pupil(true, {{QStringLiteral("Ли"), QStringLiteral("Ан"), 1, 1, true}});
    Finish(pupil);
    EXPECT_EQ(m_feedback.m_events, (Events{"confirm", "ident", "tone", "result"}));
    ASSERT_EQ(pupil.m_reports.size(), 1u);
    ExpectReport(pupil.m_reports[0], QStringLiteral("Ли"), QStringLiteral("Ан"), 0, 0, {}, m_before, m_after);
    EXPECT_TRUE(
        pupil.m_reports[0].endsWith(QStringLiteral("-----\r\n-----\r\nИТОГО ПО ВСЕМ ВОПРОСАМ: 0\r\n")));
}

// Items of a kind the scoring does not know: each gives its tone and box as the questions are
// scored in order, before the report's one tone; they add nothing and the rest still counts.
TEST_F(FinishingTest, ScoringFaultsComeBeforeTheReportsTone) {
    const std::shared_ptr<CLoadedTest> test = LoadedFrom(m_files.Write("three.kvil", ThreeQuestions()));
    m_document.m_test = test;
    Load(ThreeQuestions());
    Click(m_view, 0, 2);  // Париж: 1
    Click(m_view, 2, 0);  // Да: 1
    test->questions[0]->SetKind(1, kUnknownKind);  // Лондон
    test->questions[2]->SetKind(0, static_cast<CItemKind>(9));  // Да
    test->questions[2]->SetKind(1, static_cast<CItemKind>(255));  // Нет
    CPupil pupil(true, {{QStringLiteral("Ким"), QStringLiteral("Ли"), 1, 1, true}});
    Finish(pupil);
    const std::string fault = "message:Недопустимый тип запроса при подсчете";
    EXPECT_EQ(m_feedback.m_events,
              (Events{"confirm", "ident", "tone", fault, "tone", fault, "tone", fault, "tone", "result"}));
    ASSERT_EQ(pupil.m_reports.size(), 1u);
    ExpectReport(pupil.m_reports[0], QStringLiteral("Ким"), QStringLiteral("Ли"), 0, 0, {1, 0, 0}, m_before,
                 m_after);
}

// Finishing leaves the test as it was: answers can change and a second finishing scores them anew,
// with its own confirmation, identification and tone.
TEST_F(FinishingTest, ChangedAnswersAndASecondFinishing) {
    Load(ThreeQuestions());
    Click(m_view, 0, 2);  // Париж: 1
    m_view.OnForward();
    const CViewState first = StateOf(m_view);
    ASSERT_TRUE(m_view.HasChangedAnswers());

    CPupil pupil(true,
                 {{QStringLiteral("Иванов"), QStringLiteral("Иван"), 7, 2, true},
                  {QStringLiteral("Иванов"), QStringLiteral("Иван"), 7, 2, true}});
    Finish(pupil);
    EXPECT_EQ(StateOf(m_view), first);
    EXPECT_FALSE(m_view.HasChangedAnswers());
    ASSERT_EQ(pupil.m_reports.size(), 1u);
    ExpectReport(pupil.m_reports[0], QStringLiteral("Иванов"), QStringLiteral("Иван"), 6, 1, {1, 0, 0},
                 m_before, m_after);

    Click(m_view, 1, 1);  // Днепр: -1 when checked
    Click(m_view, 2, 0);  // Да: 1
    Click(m_view, 0, 4);  // Рим instead of Париж: 0
    EXPECT_TRUE(m_view.HasChangedAnswers());
    const CViewState second = StateOf(m_view);
    Finish(pupil);
    EXPECT_EQ(StateOf(m_view), second);
    EXPECT_EQ(m_view.Session().Current(), 1);
    EXPECT_EQ(States(m_view), (CCommandStates{true, true, true}));
    ASSERT_EQ(pupil.m_reports.size(), 2u);
    ExpectReport(pupil.m_reports[1], QStringLiteral("Иванов"), QStringLiteral("Иван"), 6, 1, {0, -1, 1},
                 m_before, m_after);
    EXPECT_TRUE(pupil.m_reports[1].contains(QStringLiteral("Вопрос  2, получено баллов    -1\r\n")));
    EXPECT_EQ(m_feedback.m_events,
              (Events{"confirm", "ident", "tone", "result", "confirm", "ident", "tone", "result"}));
}

// A run of the identification that ends without the dialog being closed (its modal loop was torn
// down, as when the application quits) ends the command instead of asking for ever.
TEST_F(FinishingTest, IdentificationTornDownEndsTheCommand) {
    Load(ThreeQuestions());
    Click(m_view, 0, 2);
    m_feedback.m_onExec = [](QDialog& dialog) {
        if (dynamic_cast<CConfirmEndTest*>(&dialog)) {
            dialog.accept();
            return int(QDialog::Accepted);
        }
        return int(QDialog::Rejected);
    };
    m_view.OnEndTest();
    EXPECT_EQ(m_feedback.m_events, (Events{"confirm", "ident"}));
    EXPECT_TRUE(m_view.HasChangedAnswers());
}

// The real modal runs: a timer plays the pupil on whichever dialog is up.
class CToneOnly : public CSystemFeedback {
public:
    void Tone() override { ++m_tones; }
    void Message(QWidget*, const QString& text) override { ADD_FAILURE() << text.toStdString(); }
    int m_tones = 0;
};

TEST(EndTestModal, RealDialogsEndToEnd) {
    CFakeDocument document;
    CTestFiles files;
    CToneOnly feedback;
    CKvilView view(feedback);
    view.SetDocument(&document);
    view.show();
    document.m_path = files.Write(QStringLiteral("modal.kvil"), ThreeQuestions());
    view.OnInitialUpdate();
    Click(view, 1, 0);  // Волга: 1

    std::vector<std::string> seen;
    QString shown;
    int escapes = 0;
    QTimer pupil;
    pupil.setInterval(5);
    QObject::connect(&pupil, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        seen.push_back(DialogKind(*dialog));
        if (seen.size() > 10) {  // lost: end it whatever it is
            dialog->accept();
            return;
        }
        if (auto* ident = dynamic_cast<CFioIdentDlg*>(dialog); ident && escapes++ == 0) {
            TypeText(Child<QLineEdit>(*ident, "IDC_SURNAME"), QStringLiteral("Зря"));
            QTest::keyClick(ident, Qt::Key_Escape);
        } else if (ident) {
            EXPECT_EQ(Child<QLineEdit>(*ident, "IDC_SURNAME")->text(), QString());
            TypeText(Child<QLineEdit>(*ident, "IDC_SURNAME"), QStringLiteral("Орлова"));
            TypeText(Child<QLineEdit>(*ident, "IDC_FIRST_NAME"), QStringLiteral("Вера"));
            for (int i = 0; i < 11; ++i)
                QTest::keyClick(Child<QComboBox>(*ident, "IDC_CLASS"), Qt::Key_Down);
            for (int i = 0; i < 6; ++i)
                QTest::keyClick(Child<QComboBox>(*ident, "IDC_LETTER"), Qt::Key_Down);
            QTest::keyClick(ident, Qt::Key_Return);
        } else if (auto* result = dynamic_cast<CResultDlg*>(dialog)) {
            EXPECT_EQ(feedback.m_tones, 1);
            shown = Child<QPlainTextEdit>(*result, "IDC_REPORT")->toPlainText();
            QTest::keyClick(result, Qt::Key_Escape);
        } else {
            QTest::keyClick(dialog, Qt::Key_Return);
        }
    });
    pupil.start();
    view.OnEndTest();
    pupil.stop();

    EXPECT_EQ(seen, (std::vector<std::string>{"confirm", "ident", "ident", "result"}));
    EXPECT_EQ(feedback.m_tones, 1);
    EXPECT_TRUE(
        shown.contains(QStringLiteral("    ФАМИЛИЯ: ОРЛОВА\n    ИМЯ:     ВЕРА\n    КЛАСС:   11-'Е' КЛАСС\n")))
        << shown.toStdString();
    EXPECT_TRUE(shown.contains(QStringLiteral("ВОПРОС  2, ПОЛУЧЕНО БАЛЛОВ     1\n")));
    EXPECT_TRUE(shown.endsWith(QStringLiteral("ИТОГО ПО ВСЕМ ВОПРОСАМ: 1\n")));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

}  // namespace

namespace {

class CHandClock : public CExamClock {
public:
    long long Milliseconds() const override { return m_ms; }
    long long m_ms = 0;
};

std::vector<QString> WithDirectives(std::vector<QString> head) {
    for (const QString& line : ThreeQuestions())
        head.push_back(line);
    return head;
}

std::vector<CResultRecord> Journal(const QString& folder) {
    CJournalFolder journal;
    std::string error;
    EXPECT_TRUE(ReadJournalFolder(QFile::encodeName(folder).toStdString(), journal, error)) << error;
    EXPECT_TRUE(journal.skipped.empty());
    return journal.results;
}

// Each finishing that reaches its report lands in the journal as a file of its own, with the
// grade the report shows.
TEST_F(FinishingTest, EveryFinishingIsKeptInTheJournal) {
    CHandClock clock;
    clock.m_ms = 1000;
    m_view.SetClock(&clock);
    Load(WithDirectives({QStringLiteral("#! JOURNAL \"журнал/5а\""), QStringLiteral("#! GRADE 5 2"),
                         QStringLiteral("#! GRADE 3 1")}));
    Click(m_view, 0, 2);  // Париж: 1
    m_view.OnForward();
    m_view.OnForward();
    Click(m_view, 2, 0);  // Да: 1
    clock.m_ms = 76500;
    CPupil pupil(true,
                 {{QStringLiteral("=Иванов"), QStringLiteral("Пётр"), 7, 2, true},
                  {QStringLiteral("Иванов"), QStringLiteral("Пётр"), 7, 2, true}});
    // Naming oneself takes 20 seconds, which the time of the test does not count.
    pupil.m_onIdent = [&clock] { clock.m_ms += 20000; };
    Finish(pupil);
    EXPECT_EQ(m_feedback.m_events, (Events{"confirm", "ident", "tone", "result"}));
    ASSERT_EQ(pupil.m_reports.size(), 1u);
    EXPECT_TRUE(pupil.m_reports[0].endsWith(
        QStringLiteral("ИТОГО ПО ВСЕМ ВОПРОСАМ: 2\r\nМАКСИМУМ: 3\r\nОЦЕНКА: 5\r\n")));
    EXPECT_TRUE(
        pupil.m_shown[0].endsWith(QStringLiteral("ИТОГО ПО ВСЕМ ВОПРОСАМ: 2\nМАКСИМУМ: 3\nОЦЕНКА: 5\n")));

    const QString folder = m_files.Path(QStringLiteral("журнал/5а"));
    std::vector<CResultRecord> results = Journal(folder);
    ASSERT_EQ(results.size(), 1u);
    const CResultRecord& r = results[0];
    EXPECT_GE(r.finishedAt, m_before);
    EXPECT_LE(r.finishedAt, m_after);
    EXPECT_EQ(r.test, "test.kvil");
    EXPECT_EQ(r.surname, "'=Иванов");
    EXPECT_EQ(r.name, "Пётр");
    EXPECT_EQ(r.className, "7");
    EXPECT_EQ(r.letter, "Б");
    EXPECT_EQ(r.computer, EscapeTypedText(QSysInfo::machineHostName().toStdString()));
    EXPECT_EQ(r.elapsed, 75);
    EXPECT_EQ(r.identification, 20);
    EXPECT_FALSE(r.resumed);
    EXPECT_EQ(r.digest, LoadTestFile(QFile::encodeName(m_document.m_path).toStdString()).digest);
    EXPECT_EQ(r.digest.size(), 64u);
    ASSERT_TRUE(r.shownAt.has_value());
    EXPECT_LE(*r.shownAt, r.finishedAt);
    // Париж is the second answer of its question, Да the first; nothing ticked in the second.
    EXPECT_EQ(r.answers, (std::vector<std::string>{"2", "", "1"}));
    EXPECT_EQ(r.points, (std::vector<std::int64_t>{1, 0, 1}));
    EXPECT_EQ(r.best, (std::vector<std::int64_t>{1, 1, 1}));
    EXPECT_EQ(r.total, 2);
    EXPECT_EQ(r.maximum, 3);
    EXPECT_EQ(r.grade, "5");

    // The try is handed in: the answers are frozen, and finishing again shows the same report and
    // writes nothing, asking nothing.
    EXPECT_TRUE(m_view.Session().IsFrozen());
    m_feedback.m_events.clear();
    Finish(pupil);
    EXPECT_EQ(m_feedback.m_events, (Events{"result"}));
    ASSERT_EQ(pupil.m_reports.size(), 2u);
    EXPECT_EQ(pupil.m_reports[1], pupil.m_reports[0]);
    EXPECT_EQ(Journal(folder).size(), 1u);

    // Opening the test again starts a new try, which is kept as a file of its own.
    clock.m_ms = 1000;
    m_view.OnUpdate();
    EXPECT_FALSE(m_view.Session().IsFrozen());
    Click(m_view, 0, 2);  // Париж: 1
    clock.m_ms = 100000;
    m_feedback.m_events.clear();
    Finish(pupil);
    EXPECT_EQ(m_feedback.m_events, (Events{"confirm", "ident", "tone", "result"}));
    results = Journal(folder);
    ASSERT_EQ(results.size(), 2u);
    std::sort(results.begin(), results.end(),
              [](const CResultRecord& a, const CResultRecord& b) { return a.total > b.total; });
    EXPECT_EQ(results[1].surname, "Иванов");
    EXPECT_EQ(results[1].total, 1);
    EXPECT_EQ(results[1].grade, "3");
    EXPECT_EQ(results[1].elapsed, 99);
    EXPECT_TRUE(pupil.m_reports[2].endsWith(QStringLiteral("МАКСИМУМ: 3\r\nОЦЕНКА: 3\r\n")));
    m_view.SetClock(nullptr);
}

// The journal records which questions of the file a drawn try was given: those not given have no
// points and no answer; the maximum counts only those given.
TEST_F(FinishingTest, TheJournalRecordsTheQuestionsGiven) {
    // Before the pool the first question, then a pool of two of which one is drawn.
    Load(WithDirectives({QStringLiteral("#! JOURNAL \"results\""), QStringLiteral("# the first question"),
                         QStringLiteral("@QUESTION RADIO"), QStringLiteral("@CASE 5 \"а\""),
                         QStringLiteral("#! DRAW 1")}));
    ASSERT_EQ(m_view.Session().ShownCount(), 2u);
    const int drawn = m_view.Session().QuestionAt(1);
    ASSERT_TRUE(drawn == 1 || drawn == 2 || drawn == 3) << drawn;
    Click(m_view, 0, 0);
    CPupil pupil(true, {{QStringLiteral("Иванов"), QStringLiteral("Пётр"), 0, 0, true}});
    Finish(pupil);
    const std::vector<CResultRecord> results = Journal(m_files.Path(QStringLiteral("results")));
    ASSERT_EQ(results.size(), 1u);
    const CResultRecord& r = results[0];
    ASSERT_EQ(r.points.size(), 4u);
    for (std::size_t q = 0; q < 4; ++q) {
        SCOPED_TRACE(q);
        const bool given = q == 0 || static_cast<int>(q) == drawn;
        EXPECT_EQ(r.Given(q), given);
        if (!given)
            EXPECT_EQ(r.Answer(q), "");
    }
    EXPECT_EQ(r.points[0], 5);
    EXPECT_EQ(r.total, 5);
    EXPECT_EQ(r.maximum, 5 + r.best[static_cast<std::size_t>(drawn)]);
    ASSERT_EQ(pupil.m_reports.size(), 1u);
    EXPECT_TRUE(pupil.m_reports[0].contains(QStringLiteral("Вопрос  1, получено баллов     5\r\nВопрос  %1,")
                                                .arg(drawn + 1)));
}

// A test without a journal writes nothing, and without a scale its report has no grade lines.
TEST_F(FinishingTest, WithoutDirectivesNothingIsWritten) {
    Load(ThreeQuestions());
    CPupil pupil(true, {{QStringLiteral("Иванов"), QString(), 0, 0, true}});
    Finish(pupil);
    ASSERT_EQ(pupil.m_reports.size(), 1u);
    ExpectReport(pupil.m_reports[0], QStringLiteral("Иванов"), QString(), -1, -1, {0, 0, 0}, m_before,
                 m_after);
    EXPECT_EQ(QDir(m_files.Dir()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{QStringLiteral("test.kvil")});
}

// When the journal cannot be written, the report opens all the same, and as soon as it is shown a
// box over it says why and to show the report to the teacher.
TEST_F(FinishingTest, AJournalThatCannotBeWrittenIsToldOverTheReport) {
    m_files.Write(QStringLiteral("results"), std::string("a file where the folder should be"));
    Load(WithDirectives({QStringLiteral("#! JOURNAL \"results\""), QStringLiteral("#! GRADE 5 1")}));
    CPupil pupil(true, {{QStringLiteral("Иванов"), QStringLiteral("Пётр"), 0, 0, true}});
    pupil.m_log = &m_feedback.m_events;
    Finish(pupil);
    const std::string box = "message:Результат не сохранён в журнале «" +
        m_files.Path(QStringLiteral("results")).toStdString() +
        "».\nПричина: часть пути — не папка.\nПокажите этот отчёт учителю.";
    EXPECT_EQ(m_feedback.m_events, (Events{"confirm", "ident", "tone", "result", box, "report closed"}));
    ASSERT_EQ(pupil.m_reports.size(), 1u);
    EXPECT_TRUE(pupil.m_reports[0].endsWith(QStringLiteral("МАКСИМУМ: 3\r\nОЦЕНКА: -\r\n")));
    // The next finishing tells it again.
    Finish(pupil);
    EXPECT_EQ(std::count(m_feedback.m_events.begin(), m_feedback.m_events.end(), box), 2);
}

// With a journal the identification names someone: it opens on its first empty field, and
// "Готово" with a blank surname or name says which is missing and goes back to that field.
TEST_F(FinishingTest, WithAJournalTheIdentificationNeedsASurnameAndAName) {
    Load(WithDirectives({QStringLiteral("#! JOURNAL \"results\"")}));
    std::vector<std::string> focus;
    auto focused = [&](QDialog& dialog) {
        QCoreApplication::processEvents();
        QWidget* widget = dialog.focusWidget();
        focus.push_back(widget ? widget->objectName().toStdString() : std::string());
    };
    m_feedback.m_onExec = [&](QDialog& dialog) {
        dialog.open();
        if (auto* ident = dynamic_cast<CFioIdentDlg*>(&dialog)) {
            auto* done = Child<QPushButton>(*ident, "IDOK");
            focused(dialog);
            TypeText(Child<QLineEdit>(*ident, "IDC_SURNAME"), QStringLiteral("   "));
            QTest::mouseClick(done, Qt::LeftButton);
            focused(dialog);
            TypeText(Child<QLineEdit>(*ident, "IDC_SURNAME"), QStringLiteral("Иванов"));
            QTest::mouseClick(done, Qt::LeftButton);
            focused(dialog);
            TypeText(Child<QLineEdit>(*ident, "IDC_FIRST_NAME"), QStringLiteral("Пётр"));
            QTest::mouseClick(done, Qt::LeftButton);
        } else if (dynamic_cast<CConfirmEndTest*>(&dialog)) {
            dialog.accept();
        } else {
            dialog.reject();
        }
        return dialog.result();
    };
    m_view.OnEndTest();
    EXPECT_EQ(m_feedback.m_events,
              (Events{"confirm", "ident", "message:Впишите свою фамилию: без неё результат не попадёт в журнал.",
                      "message:Впишите своё имя: без него результат не попадёт в журнал.", "tone", "result"}));
    EXPECT_EQ(focus, (std::vector<std::string>{"IDC_SURNAME", "IDC_SURNAME", "IDC_FIRST_NAME"}));
    const std::vector<CResultRecord> results = Journal(m_files.Path(QStringLiteral("results")));
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].surname, "   Иванов");
    EXPECT_EQ(results[0].name, "Пётр");
}

// Under a time limit without a journal the try is handed in once too: the report comes again,
// nothing is asked and the answers stay frozen.
TEST_F(FinishingTest, UnderATimeLimitFinishingAgainShowsTheSameReport) {
    Load(WithDirectives({QStringLiteral("#! TIME 5")}));
    Click(m_view, 0, 2);  // Париж: 1
    CPupil pupil(true, {{QStringLiteral("Иванов"), QStringLiteral("Пётр"), 0, 0, true}});
    Finish(pupil);
    EXPECT_TRUE(m_view.Session().IsFrozen());
    m_feedback.m_events.clear();
    Finish(pupil);
    EXPECT_EQ(m_feedback.m_events, (Events{"result"}));
    ASSERT_EQ(pupil.m_reports.size(), 2u);
    EXPECT_EQ(pupil.m_reports[1], pupil.m_reports[0]);
}

// The class list beside the test: the surnames of the class chosen are offered as the pupil types,
// and one taken from the list brings its name along.
TEST_F(FinishingTest, TheClassListOffersTheSurnamesOfTheClassChosen) {
    m_files.Write(QStringLiteral("5.txt"), std::string("5;А;Иванов;Пётр\n5;А;Ивашкина;Оля\n5;Б;Ивлев;Гоша\n"
                                                       "6;А;Ильин;Вова\n"));
    Load(WithDirectives({QStringLiteral("#! PUPILS \"5.txt\"")}));
    QStringList offered, completions;
    QString name;
    m_feedback.m_onExec = [&](QDialog& dialog) {
        dialog.open();
        if (auto* ident = dynamic_cast<CFioIdentDlg*>(&dialog)) {
            // Without a journal the dialog opens as it always did, on its default button.
            QCoreApplication::processEvents();
            EXPECT_EQ(dialog.focusWidget(), Child<QPushButton>(*ident, "IDOK"));
            auto* surname = Child<QLineEdit>(*ident, "IDC_SURNAME");
            for (int i = 0; i < 5; ++i)
                QTest::keyClick(Child<QComboBox>(*ident, "IDC_CLASS"), Qt::Key_Down);
            QTest::keyClick(Child<QComboBox>(*ident, "IDC_LETTER"), Qt::Key_Down);
            surname->setFocus();
            TypeText(surname, QStringLiteral("ив"));
            QCompleter* completer = surname->completer();
            EXPECT_NE(completer, nullptr);
            if (completer) {
                for (int row = 0; row < completer->completionModel()->rowCount(); ++row)
                    completions << completer->completionModel()->index(row, 0).data().toString();
                emit completer->activated(QStringLiteral("Иванов"));
            }
            name = Child<QLineEdit>(*ident, "IDC_FIRST_NAME")->text();
            dialog.accept();
        } else if (dynamic_cast<CConfirmEndTest*>(&dialog)) {
            dialog.accept();
        } else {
            dialog.reject();
        }
        return dialog.result();
    };
    m_view.OnEndTest();
    EXPECT_EQ(completions, (QStringList{QStringLiteral("Иванов"), QStringLiteral("Ивашкина")}));
    EXPECT_EQ(name, QStringLiteral("Пётр"));
}

}  // namespace

// A sealed test's finishing is signed with its key, which is wiped once the try is handed in.
TEST_F(FinishingTest, ASealedTestsResultIsSignedAndItsKeyWipedAtTheHandIn) {
    std::string plain;
    for (const QString& line : WithDirectives({QStringLiteral("#! JOURNAL \"results\"")}))
        plain += ToCp866(line.toStdString()) + "\r\n";
    const std::string sealed = SealTest({"test.kvils", plain, {}}, "пароль", MinimumSealParams());
    CStringSource source(sealed);
    CLoadHooks hooks;
    hooks.password = [](bool, CSecret& password) {
        password = CSecret(std::string_view("пароль"));
        return true;
    };
    auto test = std::make_shared<CLoadedTest>(LoadTestFrom(source, hooks));
    ASSERT_NE(test->signKey, nullptr);
    m_document.m_test = test;
    CShownViewTest::Load(m_files.Write(QStringLiteral("test.kvils"), sealed));
    Click(m_view, 0, 2);
    CPupil pupil(true, {{QStringLiteral("Иванов"), QStringLiteral("Пётр"), 7, 2, true}});
    Finish(pupil);
    EXPECT_TRUE(test->signKey->key.Empty());

    CJournalFolderReader reader(QFile::encodeName(m_files.Path(QStringLiteral("results"))).toStdString());
    reader.SetSignatureChecker(std::make_shared<CSignatureChecker>(CSecret(std::string_view("пароль"))));
    std::string error;
    ASSERT_TRUE(reader.Read(error)) << error;
    ASSERT_EQ(reader.Folder().results.size(), 1u);
    EXPECT_TRUE(reader.Folder().forged.empty());
    EXPECT_EQ(reader.Folder().results[0].signatureState, CSignatureState::Good);
    EXPECT_EQ(reader.Folder().results[0].points, (std::vector<std::int64_t>{1, 0, 0}));
}

namespace {

TEST_F(FinishingTest, TypedAnswersAreScoredAndKeptInTheJournal) {
    Load({QStringLiteral("#! JOURNAL \"журнал\""), QStringLiteral("@QUESTION NUMBER"),
          QStringLiteral("@TEXT \"3/4 десятичной дробью\""), QStringLiteral("@ANSWER 2 \"0,75\""),
          QStringLiteral("@QUESTION WORD"), QStringLiteral("@ANSWER 1 \"Париж\""), QStringLiteral("@ANSWER -1 \"*\""),
          QStringLiteral("@QUESTION WORD"), QStringLiteral("@ANSWER 1 \"да\"")});
    auto* number = qobject_cast<QLineEdit*>(Control(m_view, 0, 1));
    ASSERT_NE(number, nullptr);
    number->setText(QStringLiteral("0,75"));
    m_view.OnForward();
    qobject_cast<QLineEdit*>(Control(m_view, 1, 0))->setText(QStringLiteral("=Лион"));
    CPupil pupil(true, {{QStringLiteral("Иванов"), QStringLiteral("Пётр"), 7, 2, true}});
    Finish(pupil);
    ASSERT_EQ(pupil.m_reports.size(), 1u);
    EXPECT_TRUE(pupil.m_reports[0].endsWith(QStringLiteral("ИТОГО ПО ВСЕМ ВОПРОСАМ: 1\r\n")));
    const std::vector<CResultRecord> results = Journal(m_files.Path(QStringLiteral("журнал")));
    ASSERT_EQ(results.size(), 1u);
    // What was typed, escaped as every typed cell; an empty field is an empty text.
    EXPECT_EQ(results[0].answers, (std::vector<std::string>{":0,75", ":'=Лион", ":"}));
    EXPECT_EQ(results[0].points, (std::vector<std::int64_t>{2, -1, 0}));
    EXPECT_EQ(results[0].best, (std::vector<std::int64_t>{2, 1, 1}));
    EXPECT_EQ(results[0].maximum, 4);
}

}  // namespace
