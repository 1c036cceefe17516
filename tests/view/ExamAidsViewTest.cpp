// SPDX-License-Identifier: GPL-3.0-or-later
// The exam aids that a test's directives switch on: which questions count as answered, the row
// under the view, the "Вопросы" panel and its jumps, the confirmation's line, the shuffled orders,
// and the time limit on a clock set by hand (no test waits for it).
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDateTime>
#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <algorithm>

#include "ConfirmEndTestDlg.h"
#include "ExamClock.h"
#include "ExamWidgets.h"
#include "ItemControls.h"
#include "ResultDlg.h"
#include "ResultReport.h"
#include "ViewTestSupport.h"

namespace {

const std::string kTimeOver = "message:Время истекло. Тест будет завершен.";

class CHandClock : public CExamClock {
public:
    long long Milliseconds() const override { return m_now; }
    long long m_now = 5000;
};

// `directives` before the lines of the test.
std::vector<QString> With(std::vector<QString> directives, const std::vector<QString>& lines) {
    directives.insert(directives.end(), lines.begin(), lines.end());
    return directives;
}

// `count` radio questions "Qn" with the answers "An1" (1 point) and "An2".
std::vector<QString> Questions(int count) {
    std::vector<QString> lines;
    for (int n = 1; n <= count; ++n) {
        lines.push_back(QStringLiteral("@QUESTION RADIO"));
        lines.push_back(QStringLiteral("@TEXT \"Q%1\"").arg(n));
        lines.push_back(QStringLiteral("@CASE 1 \"A%1\"").arg(n * 10 + 1));
        lines.push_back(QStringLiteral("@CASE 0 \"A%1\"").arg(n * 10 + 2));
    }
    return lines;
}

// The control in row `row` of question `q` as shown (answers may be shuffled).
QWidget* RowControl(CKvilView& view, int q, int row) {
    const std::size_t item = view.Session().ItemAt(static_cast<std::size_t>(q), static_cast<std::size_t>(row));
    return Control(view, q, static_cast<int>(item));
}

QAbstractButton* Button(CKvilView& view, int q, int row) {
    auto* button = qobject_cast<QAbstractButton*>(RowControl(view, q, row));
    EXPECT_NE(button, nullptr) << q << "/" << row;
    return button;
}

// The texts of question `q`'s items, row after row as shown.
QStringList ItemTexts(const CKvilView& view, int q) {
    QStringList texts;
    const CExamSession& session = view.Session();
    const CQuestion& question = session.Question(static_cast<std::size_t>(q));
    for (int row = 0; row < question.GetItemCount(); ++row)
        texts << QString::fromStdString(
            std::string(question.Text(session.ItemAt(static_cast<std::size_t>(q), static_cast<std::size_t>(row)))));
    return texts;
}

class ExamAidsTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        m_view.SetClock(&m_clock);
    }
    void TearDown() override { m_view.SetClock(nullptr); }
    void LoadTest(const std::vector<QString>& lines) { Load(m_files.Write(QStringLiteral("t.kvil"), lines)); }
    // The clock moves on by `ms` and the view reads it.
    void Advance(long long ms) {
        m_clock.m_now += ms;
        m_view.OnClockTick();
    }
    // Every dialog ends with its accepting button; the reports are kept.
    void AcceptEveryDialog() {
        m_feedback.m_onExec = [this](QDialog& dialog) {
            if (auto* result = dynamic_cast<CResultDlg*>(&dialog))
                m_reports.push_back(result->m_report);
            if (auto* confirm = dynamic_cast<CConfirmEndTest*>(&dialog)) {
                auto* line = confirm->findChild<QLabel*>(QStringLiteral("skipped"));
                m_skippedLines.push_back(line ? line->text() : QString());
            }
            dialog.accept();
            return QDialog::Accepted;
        };
    }
    long long Count(const std::string& event) const {
        return std::count(m_feedback.m_events.begin(), m_feedback.m_events.end(), event);
    }

    CHandClock m_clock;
    std::vector<QString> m_reports;
    std::vector<QString> m_skippedLines;
};

TEST_F(ExamAidsTest, WithoutDirectivesNothingChanges) {
    LoadTest(ThreeQuestions());
    EXPECT_EQ(m_view.Session().Settings(), CTestSettings{});
    EXPECT_EQ(m_view.Session().Countdown(), nullptr);
    EXPECT_EQ(m_view.TitlePrefix(), QString());
    EXPECT_TRUE(m_view.Session().SkippedNumbers().empty());
    EXPECT_EQ(ItemTexts(m_view, 0), (QStringList{"СТОЛИЦА ФРАНЦИИ?", "ЛОНДОН", "ПАРИЖ", "ИЛИ", "РИМ"}));
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(m_view.QuestionAt(p), p);
    CExamRow row(m_view);
    EXPECT_TRUE(row.isHidden());
    CQuestionListModel model(m_view);
    EXPECT_EQ(model.rowCount(), 0);
    // The confirmation is the template's, without a line of its own.
    AcceptEveryDialog();
    m_view.OnEndTest();
    ASSERT_EQ(m_skippedLines, (std::vector<QString>{QString()}));
    // Finishing leaves the answers open, as without a time limit it always has.
    EXPECT_FALSE(m_view.Session().IsFrozen());
    EXPECT_TRUE(Control(m_view, 0, 1)->isEnabled());
}

// One click of the pupil and what the counts are afterwards.
struct CClickStep {
    int forwards;  // steps forward before the click
    int item;  // in the question then shown
    std::size_t unanswered;
    std::vector<std::size_t> skipped;
    int answeredSignals;  // AnsweredChanged so far
};

TEST_F(ExamAidsTest, CountingRuleOnTheScreen) {
    // A radio question, a check question, a question of a text line only, another radio question.
    LoadTest(With({QStringLiteral("#! NAVIGATION")},
                  {QStringLiteral("@QUESTION RADIO"), QStringLiteral("@TEXT \"Q1\""),
                   QStringLiteral("@CASE 1 \"A\""), QStringLiteral("@CASE 0 \"B\""),
                   QStringLiteral("@QUESTION CHECK"), QStringLiteral("@ITEM 1 0 \"C\""),
                   QStringLiteral("@ITEM 0 1 \"D\""), QStringLiteral("@QUESTION RADIO"),
                   QStringLiteral("@TEXT \"ONLY A LINE\""), QStringLiteral("@QUESTION RADIO"),
                   QStringLiteral("@CASE 1 \"E\"")}));
    QSignalSpy answered(&m_view, &CKvilView::AnsweredChanged);
    EXPECT_EQ(m_view.Session().UnansweredCount(), 3u);
    EXPECT_EQ(m_view.Session().SkippedNumbers(), (std::vector<std::size_t>{1, 2, 4}));
    EXPECT_TRUE(m_view.Session().IsAnsweredAt(2));
    const CClickStep steps[] = {
        {0, 1, 2, {2, 4}, 1},  // a radio answer chosen
        {0, 2, 2, {2, 4}, 1},  // another one of the same question: already answered
        {1, 0, 1, {4}, 2},  // a check box ticked
        {0, 0, 1, {4}, 2},  // and cleared again: still answered
        {2, 0, 0, {}, 3},
    };
    for (const CClickStep& step : steps) {
        SCOPED_TRACE(testing::Message() << "forwards " << step.forwards << " item " << step.item);
        for (int i = 0; i < step.forwards; ++i)
            m_view.OnForward();
        Button(m_view, m_view.QuestionAt(m_view.Session().Current()), step.item)->click();
        EXPECT_EQ(m_view.Session().UnansweredCount(), step.unanswered);
        EXPECT_EQ(m_view.Session().SkippedNumbers(), step.skipped);
        EXPECT_EQ(answered.size(), step.answeredSignals);
    }
    EXPECT_EQ(answered.at(0).at(0).toInt(), 0);
    EXPECT_EQ(answered.at(1).at(0).toInt(), 1);
    EXPECT_EQ(answered.at(2).at(0).toInt(), 3);
}

struct CRowCase {
    const char* name;
    std::vector<QString> directives;
    bool shown;
    const char* position;
    const char* unanswered;
    const char* remaining;
};
void PrintTo(const CRowCase& c, std::ostream* os) { *os << c.name; }

class RowTest : public ExamAidsTest, public ::testing::WithParamInterface<CRowCase> {};

TEST_P(RowTest, ShowsWhatTheTestAsksFor) {
    const CRowCase& c = GetParam();
    CExamRow row(m_view);
    LoadTest(With(c.directives, Questions(25)));
    m_view.OnForward();
    m_view.OnForward();
    Button(m_view, m_view.QuestionAt(2), 1)->click();
    EXPECT_EQ(!row.isHidden(), c.shown);
    EXPECT_EQ(row.PositionText(), QString::fromUtf8(c.position));
    EXPECT_EQ(row.UnansweredText(), QString::fromUtf8(c.unanswered));
    EXPECT_EQ(row.RemainingText(), QString::fromUtf8(c.remaining));
    // A load without directives hides it again.
    LoadTest(Questions(2));
    EXPECT_TRUE(row.isHidden());
}

INSTANTIATE_TEST_SUITE_P(
    Directives, RowTest,
    ::testing::Values(CRowCase{"None", {}, false, "", "", ""},
                      CRowCase{"Navigation", {"#! NAVIGATION"}, true, "Вопрос 3 из 25", "Без ответа: 24", ""},
                      CRowCase{"Time", {"#! TIME 12"}, true, "", "", "Осталось 12:00"},
                      CRowCase{"Both",
                               {"#! TIME 20", "#! NAVIGATION"},
                               true,
                               "Вопрос 3 из 25",
                               "Без ответа: 24",
                               "Осталось 20:00"},
                      CRowCase{"ShuffleOnly", {"#! SHUFFLE"}, false, "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ExamAidsTest, PanelEntriesNumberAndShortenTheFirstTextLine) {
    LoadTest({QStringLiteral("#! NAVIGATION"), QStringLiteral("@QUESTION RADIO"),
              QStringLiteral("@TEXT \"Столица Франции?\""), QStringLiteral("@TEXT \"вторая строка\""),
              QStringLiteral("@CASE 1 \"A\""),
              // The first text line counts even after an answer.
              QStringLiteral("@QUESTION CHECK"), QStringLiteral("@ITEM 1 0 \"B\""),
              QStringLiteral("@TEXT \"Какая из этих рек   впадает в Каспийское море?\""),
              QStringLiteral("@QUESTION RADIO"), QStringLiteral("@CASE 1 \"C\""),
              QStringLiteral("@QUESTION RADIO"), QStringLiteral("@TEXT \"&Мнемоника && знак\""),
              QStringLiteral("@CASE 1 \"D\""), QStringLiteral("@QUESTION RADIO"),
              QStringLiteral("@TEXT \"ОЧЕНЬДЛИННОЕСЛОВОБЕЗПРОБЕЛОВКОТОРОЕНЕВЛЕЗАЕТ\""),
              QStringLiteral("@CASE 1 \"E\"")});
    const QStringList entries = {
        "1. СТОЛИЦА ФРАНЦИИ?", "2. КАКАЯ ИЗ ЭТИХ РЕК ВПАДАЕТ В…",      "3.",
        "4. МНЕМОНИКА & ЗНАК", "5. ОЧЕНЬДЛИННОЕСЛОВОБЕЗПРОБЕЛОВКОТО…",
    };
    CQuestionListModel model(m_view);
    ASSERT_EQ(model.rowCount(), entries.size());
    for (int p = 0; p < entries.size(); ++p) {
        EXPECT_EQ(QuestionEntry(m_view.Session(), p), entries[p]);
        EXPECT_EQ(model.index(p).data().toString(), entries[p]);
        EXPECT_TRUE(model.index(p).data(CQuestionListModel::UnansweredRole).toBool()) << p;
        EXPECT_TRUE(model.index(p).data(Qt::FontRole).value<QFont>().bold()) << p;
        EXPECT_EQ(model.index(p).data(CQuestionListModel::ShownRole).toBool(), p == 0) << p;
    }
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    Button(m_view, 0, 2)->click();
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed.at(0).at(0).toModelIndex().row(), 0);
    EXPECT_FALSE(model.index(0).data(CQuestionListModel::UnansweredRole).toBool());
    EXPECT_FALSE(model.index(0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(model.index(0).data(Qt::ToolTipRole), QVariant());
    EXPECT_EQ(model.index(1).data(Qt::ToolTipRole).toString(), QStringLiteral("Без ответа"));
}

TEST_F(ExamAidsTest, PanelJumpsOnAClickOrEnterAndTheEnablingFollows) {
    LoadTest(With({QStringLiteral("#! NAVIGATION")}, Questions(5)));
    CQuestionPanel panel(m_view);
    panel.resize(200, 300);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    auto* model = panel.model();
    auto click = [&](int row) {
        QTest::mouseClick(panel.viewport(), Qt::LeftButton, {},
                          panel.visualRect(model->index(row, 0)).center());
    };
    click(4);
    EXPECT_EQ(m_view.Session().Current(), 4);
    EXPECT_TRUE(OnlyQuestionShown(m_view, 4));
    EXPECT_EQ(States(m_view), (CCommandStates{false, true, true}));
    EXPECT_TRUE(model->index(4, 0).data(CQuestionListModel::ShownRole).toBool());
    EXPECT_FALSE(model->index(0, 0).data(CQuestionListModel::ShownRole).toBool());
    // The keys move the focus in the list; only Enter jumps.
    panel.setFocus();
    QTest::keyClick(&panel, Qt::Key_Up);
    QTest::keyClick(&panel, Qt::Key_Up);
    EXPECT_EQ(m_view.Session().Current(), 4);
    QTest::keyClick(&panel, Qt::Key_Return);
    EXPECT_EQ(m_view.Session().Current(), 2);
    EXPECT_EQ(States(m_view), (CCommandStates{true, true, true}));
    click(0);
    EXPECT_EQ(m_view.Session().Current(), 0);
    EXPECT_EQ(States(m_view), (CCommandStates{true, false, true}));
    // Forward and back move the highlight with them.
    m_view.OnForward();
    EXPECT_EQ(panel.currentIndex().row(), 1);
    EXPECT_TRUE(model->index(1, 0).data(CQuestionListModel::ShownRole).toBool());
}

struct CConfirmCase {
    const char* line;  // "" for none
};

TEST_F(ExamAidsTest, ConfirmationGetsTheSkippedLineUnderItsText) {
    CConfirmEndTest plain(m_feedback);
    const CDialogUnits units(plain.font());
    // The buttons stand 13 dialog units lower, and the dialog is 13 units taller.
    const int shift = units.Y(34 + 13) - units.Y(34);
    const int taller = units.Y(55 + 13) - units.Y(55);
    auto* plainYes = plain.findChild<QPushButton*>(QStringLiteral("IDOK"));
    for (const char* text : {"", "Без ответа: 7, 19", "Без ответа: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, …"}) {
        SCOPED_TRACE(text);
        const QString line = QString::fromUtf8(text);
        CConfirmEndTest dialog(m_feedback, nullptr, line);
        auto* yes = dialog.findChild<QPushButton*>(QStringLiteral("IDOK"));
        auto* label = dialog.findChild<QLabel*>(QStringLiteral("skipped"));
        if (line.isEmpty()) {
            EXPECT_EQ(label, nullptr);
            EXPECT_EQ(dialog.size(), plain.size());
            EXPECT_EQ(yes->geometry(), plainYes->geometry());
            continue;
        }
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), line);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(dialog.height(), plain.height() + taller);
        EXPECT_EQ(yes->pos(), plainYes->pos() + QPoint(0, shift));
        EXPECT_EQ(yes->width(), plainYes->width());
        // Under the text, above the buttons, and whole.
        const QList<QLabel*> lines = dialog.findChildren<QLabel*>();
        for (const QLabel* other : lines)
            if (other != label && !other->text().isEmpty()) {
                EXPECT_LT(other->geometry().bottom(), label->geometry().top());
            }
        EXPECT_LT(label->geometry().bottom(), yes->geometry().top());
        EXPECT_GE(label->width(), label->sizeHint().width());
        EXPECT_LE(label->geometry().right(), dialog.width());
    }
}

TEST_F(ExamAidsTest, FinishingNamesTheSkippedQuestionsOnlyWithNavigation) {
    AcceptEveryDialog();
    LoadTest(With({QStringLiteral("#! NAVIGATION")}, Questions(12)));
    m_view.OnEndTest();
    Button(m_view, 0, 1)->click();
    m_view.OnEndTest();
    for (int q = 1; q < 12; ++q)
        Button(m_view, q, 2)->click();
    m_view.OnEndTest();
    LoadTest(Questions(3));
    m_view.OnEndTest();
    EXPECT_EQ(m_skippedLines,
              (std::vector<QString>{QStringLiteral("Без ответа: 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, …"),
                                    QStringLiteral("Без ответа: 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, …"),
                                    QString(), QString()}));
}

// Sets KVIL_SHUFFLE_SEED for the life of the object.
class CSeed {
public:
    explicit CSeed(const char* seed) { qputenv("KVIL_SHUFFLE_SEED", seed); }
    ~CSeed() { qunsetenv("KVIL_SHUFFLE_SEED"); }
};

// A question of ten answers with text lines among them.
std::vector<QString> TenAnswers() {
    std::vector<QString> lines{QStringLiteral("@QUESTION RADIO"), QStringLiteral("@TEXT \"ВОПРОС\"")};
    for (int i = 0; i < 10; ++i) {
        lines.push_back(QStringLiteral("@CASE %1 \"ОТВЕТ %2\"").arg(i).arg(i));
        if (i == 4)
            lines.push_back(QStringLiteral("@TEXT \"СЕРЕДИНА\""));
    }
    return lines;
}

TEST_F(ExamAidsTest, ShuffledAnswersKeepTextRowsAndTheirPoints) {
    const std::vector<QString> file = With({QStringLiteral("#! SHUFFLE")}, TenAnswers());
    QStringList first;
    {
        CSeed seed("7");
        LoadTest(file);
        first = ItemTexts(m_view, 0);
        LoadTest(file);
        EXPECT_EQ(ItemTexts(m_view, 0), first) << "the same seed, the same order";
    }
    ASSERT_EQ(first.size(), 12);
    EXPECT_EQ(first[0], QStringLiteral("ВОПРОС"));
    EXPECT_EQ(first[6], QStringLiteral("СЕРЕДИНА"));
    QStringList sorted = first;
    sorted.sort();
    QStringList expected{QStringLiteral("ВОПРОС"), QStringLiteral("СЕРЕДИНА")};
    for (int i = 0; i < 10; ++i)
        expected << QStringLiteral("ОТВЕТ %1").arg(i);
    expected.sort();
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(first,
              (QStringList{"ВОПРОС", "ОТВЕТ 0", "ОТВЕТ 1", "ОТВЕТ 2", "ОТВЕТ 3", "ОТВЕТ 4", "СЕРЕДИНА",
                           "ОТВЕТ 5", "ОТВЕТ 6", "ОТВЕТ 7", "ОТВЕТ 8", "ОТВЕТ 9"}));
    // Every answer still earns its own points, wherever it stands, and the screen shows the rows
    // in the shuffled order, the text lines in their places.
    for (int k = 0; k < 12; ++k) {
        QWidget* control = RowControl(m_view, 0, k);
        if (k == 0 || k == 6) {
            EXPECT_NE(qobject_cast<QLabel*>(control), nullptr) << k;
            continue;
        }
        auto* answer = qobject_cast<QAbstractButton*>(control);
        ASSERT_NE(answer, nullptr) << k;
        EXPECT_EQ(answer->text(), first[k]);
        answer->click();
        EXPECT_EQ(m_view.Session().CountPoints(0).points, first[k].mid(6).toInt()) << first[k].toStdString();
    }
    for (int k = 1; k < 12; ++k)
        EXPECT_LT(RowControl(m_view, 0, k - 1)->y(), RowControl(m_view, 0, k)->y());
    // Without a fixed seed every load has its own order (equal by chance once in 3.6 million).
    LoadTest(file);
    const QStringList fresh = ItemTexts(m_view, 0);
    LoadTest(file);
    EXPECT_NE(ItemTexts(m_view, 0), fresh);
}

TEST_F(ExamAidsTest, ShuffledQuestionsCountAsShownAndReportInFileOrder) {
    CSeed seed("3");
    AcceptEveryDialog();
    LoadTest(With({QStringLiteral("#! SHUFFLE QUESTIONS"), QStringLiteral("#! NAVIGATION")}, Questions(6)));
    std::vector<int> order;
    for (int p = 0; p < 6; ++p)
        order.push_back(m_view.QuestionAt(p));
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_NE(order, sorted);
    CExamRow row(m_view);
    for (int p = 0; p < 6; ++p) {
        SCOPED_TRACE(p);
        EXPECT_TRUE(OnlyQuestionShown(m_view, order[p]));
        EXPECT_EQ(row.PositionText(), QStringLiteral("Вопрос %1 из 6").arg(p + 1));
        EXPECT_EQ(QuestionEntry(m_view.Session(), p), QStringLiteral("%1. Q%2").arg(p + 1).arg(order[p] + 1));
        if (p < 5)
            m_view.OnForward();
    }
    // The pupil answers the first and the last question shown: the answer of 1 point, wherever
    // the answers stand now.
    for (const int p : {0, 5}) {
        const int q = order[p];
        for (int k = 1; k <= 2; ++k)
            if (ItemTexts(m_view, q)[k] == QStringLiteral("A%1").arg((q + 1) * 10 + 1))
                Button(m_view, q, k)->click();
    }
    EXPECT_EQ(m_view.Session().SkippedNumbers(), (std::vector<std::size_t>{2, 3, 4, 5}));
    const std::int64_t before = QDateTime::currentSecsSinceEpoch();
    m_view.OnEndTest();
    const std::int64_t after = QDateTime::currentSecsSinceEpoch();
    EXPECT_EQ(m_skippedLines, (std::vector<QString>{QStringLiteral("Без ответа: 2, 3, 4, 5")}));
    ASSERT_EQ(m_reports.size(), 1u);
    // The report names the questions by their places in the file.
    std::vector<int> points(6, 0);
    points[order[0]] = 1;
    points[order[5]] = 1;
    bool found = false;
    for (std::int64_t moment = before; moment <= after && !found; ++moment)
        found = m_reports[0].toStdString() == BuildResultReport("", "", -1, -1, moment, points);
    EXPECT_TRUE(found) << m_reports[0].toStdString();
}

TEST_F(ExamAidsTest, CountDownWarnsTwiceAndShowsTheLastMinuteInTheTitle) {
    LoadTest(With({QStringLiteral("#! TIME 20")}, Questions(2)));
    ASSERT_NE(m_view.Session().Countdown(), nullptr);
    QSignalSpy clock(&m_view, &CKvilView::ClockChanged);
    const struct {
        long long advanceMs;
        long long remaining;
        long long tones;
        const char* prefix;
    } steps[] = {
        {0, 1200, 0, ""},
        {999, 1200, 0, ""},
        {1, 1199, 0, ""},
        {15 * 60'000 - 1000, 300, 1, ""},
        {59'000, 241, 1, ""},
        {3 * 60'000 + 1000, 60, 2, "Осталось 1:00 - "},
        {1000, 59, 2, "Осталось 0:59 - "},
        {58'999, 1, 2, "Осталось 0:01 - "},
    };
    for (const auto& step : steps) {
        Advance(step.advanceMs);
        SCOPED_TRACE(step.remaining);
        EXPECT_EQ(m_view.Session().Countdown()->Remaining(), step.remaining);
        EXPECT_EQ(Count("tone"), step.tones);
        EXPECT_EQ(m_view.TitlePrefix(), QString::fromUtf8(step.prefix));
    }
    EXPECT_EQ(clock.size(), 6);  // once per change of what is shown
    EXPECT_EQ(Count(kTimeOver), 0);
    EXPECT_FALSE(m_view.Session().IsFrozen());
}

TEST_F(ExamAidsTest, AtZeroTheAnswersFreezeAndFinishingStartsWithoutConfirmation) {
    AcceptEveryDialog();
    LoadTest(With({QStringLiteral("#! TIME 1")}, Questions(3)));
    Button(m_view, 0, 1)->click();
    m_feedback.m_events.clear();
    Advance(60'000);
    EXPECT_EQ(m_feedback.m_events,
              (std::vector<std::string>{kTimeOver, "exec:CFioIdentDlg", "tone", "exec:CResultDlg"}));
    EXPECT_TRUE(m_view.Session().IsFrozen());
    EXPECT_EQ(m_view.Session().Countdown()->Remaining(), 0);
    ASSERT_EQ(m_reports.size(), 1u);
    // No control can change any more, on the question shown or on one first shown now.
    QAbstractButton* chosen = Button(m_view, 0, 1);
    QAbstractButton* other = Button(m_view, 0, 2);
    QTest::mouseClick(other, Qt::LeftButton);
    QTest::keyClick(chosen, Qt::Key_Down);
    EXPECT_TRUE(chosen->isChecked());
    EXPECT_FALSE(other->isChecked());
    m_view.OnForward();
    QAbstractButton* later = Button(m_view, 1, 1);
    EXPECT_FALSE(later->isEnabled());
    QTest::mouseClick(later, Qt::LeftButton);
    EXPECT_FALSE(later->isChecked());
    // Nothing more comes of the clock, and finishing again reports the same frozen answers.
    Advance(60'000);
    m_view.OnEndTest();
    ASSERT_EQ(m_reports.size(), 2u);
    EXPECT_EQ(m_reports[1].section(u'\n', 1), m_reports[0].section(u'\n', 1));
    EXPECT_EQ(Count(kTimeOver), 1);
    // Opening the file again starts a fresh clock.
    LoadTest(With({QStringLiteral("#! TIME 1")}, Questions(3)));
    EXPECT_FALSE(m_view.Session().IsFrozen());
    EXPECT_TRUE(m_view.Session().Countdown()->Running());
    EXPECT_EQ(m_view.Session().Countdown()->Remaining(), 60);
    EXPECT_TRUE(Button(m_view, 0, 1)->isEnabled());
    Advance(30'000);
    EXPECT_EQ(m_view.Session().Countdown()->Remaining(), 30);
}

TEST_F(ExamAidsTest, AnOpenConfirmationClosesAtZero) {
    LoadTest(With({QStringLiteral("#! TIME 1"), QStringLiteral("#! NAVIGATION")}, Questions(2)));
    m_feedback.m_events.clear();
    int confirmations = 0;
    m_feedback.m_onExec = [&](QDialog& dialog) -> int {
        if (dynamic_cast<CConfirmEndTest*>(&dialog)) {
            ++confirmations;
            dialog.show();
            // The time runs out while the pupil thinks it over.
            Advance(60'000);
            EXPECT_FALSE(dialog.isVisible());
            EXPECT_EQ(dialog.result(), QDialog::Rejected);
            return dialog.result();
        }
        dialog.accept();
        return QDialog::Accepted;
    };
    m_view.OnEndTest();
    EXPECT_EQ(confirmations, 1);
    EXPECT_EQ(m_feedback.m_events,
              (std::vector<std::string>{"exec:CConfirmEndTest", kTimeOver, "exec:CFioIdentDlg", "tone",
                                        "exec:CResultDlg"}));
    EXPECT_TRUE(m_view.Session().IsFrozen());
}

TEST_F(ExamAidsTest, FinishingEarlierStopsTheClock) {
    AcceptEveryDialog();
    LoadTest(With({QStringLiteral("#! TIME 10")}, Questions(2)));
    Advance(3 * 60'000 + 500);
    m_view.OnEndTest();
    ASSERT_EQ(m_reports.size(), 1u);
    EXPECT_FALSE(m_view.Session().Countdown()->Running());
    EXPECT_TRUE(m_view.Session().IsFrozen());
    Advance(20 * 60'000);
    EXPECT_EQ(m_view.Session().Countdown()->Remaining(), 7 * 60);
    EXPECT_EQ(Count(kTimeOver), 0);
    EXPECT_EQ(Count("tone"), 1);  // the report's only
    // Cancelling the confirmation hands nothing in: the clock goes on.
    LoadTest(With({QStringLiteral("#! TIME 10")}, Questions(2)));
    m_feedback.m_onExec = {};
    m_view.OnEndTest();
    EXPECT_TRUE(m_view.Session().Countdown()->Running());
    EXPECT_FALSE(m_view.Session().IsFrozen());
}

// The clock is read by the view's own timer, also inside a dialog's modal loop.
TEST_F(ExamAidsTest, TheClockRunsWhileADialogIsOpen) {
    LoadTest(With({QStringLiteral("#! TIME 1")}, Questions(1)));
    m_clock.m_now += 60'000;  // read by no one yet
    QDialog dialog;
    m_feedback.m_onExec = [&](QDialog& run) {
        run.accept();
        return QDialog::Accepted;
    };
    QTimer::singleShot(0, &dialog, [&] {
        // Ends the loop once the time-over flow has run inside it, or after five seconds at most.
        auto* poll = new QTimer(&dialog);
        QObject::connect(poll, &QTimer::timeout, &dialog, [&] {
            if (m_view.Session().IsFrozen())
                dialog.accept();
        });
        poll->start(10);
        QTimer::singleShot(5000, &dialog, &QDialog::reject);
    });
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(Count(kTimeOver), 1);
}

}  // namespace
