// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a test into the view: the controls made per item, where they sit, what a reload
// replaces, and how faults in the file are reported.
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include "DialogUnits.h"
#include "ItemControls.h"
#include "ViewTestSupport.h"

namespace {

// The view reads the path of the document it was handed, and of no other.
TEST_F(ViewTest, LoadsFromTheDocumentItWasHanded) {
    EXPECT_EQ(m_view.GetDocument(), &m_document);
    CFakeDocument other;
    other.m_path = m_files.Write("three.kvil", ThreeQuestions());
    m_view.SetDocument(&other);
    EXPECT_EQ(m_view.GetDocument(), &other);
    m_view.OnInitialUpdate();
    EXPECT_EQ(m_view.Session().QuestionCount(), 3u);
    m_view.SetDocument(&m_document);  // an empty path: the load leaves nothing
    m_view.OnInitialUpdate();
    EXPECT_TRUE((m_view.Session().QuestionCount() == 0));
}

TEST_F(ViewTest, MakesOneControlOfTheItemsKindPerItem) {
    Load(m_files.Write("three.kvil", ThreeQuestions()));
    ASSERT_EQ(m_view.Session().QuestionCount(), 3u);
    EXPECT_TRUE(m_feedback.m_events.empty());
    // Only the question shown has its controls; the others get theirs when first shown.
    for (std::size_t k = 0; k < 5; ++k)
        EXPECT_NE(m_view.Control(0, k), nullptr) << k;
    EXPECT_EQ(m_view.Control(1, 0), nullptr);
    EXPECT_EQ(m_view.Control(2, 0), nullptr);
    for (int q = 0; q < 3; ++q) {
        m_view.JumpTo(q);
        const CQuestion& question = m_view.Session().Question(q);
        for (int k = 0; k < question.GetItemCount(); ++k) {
            SCOPED_TRACE(testing::Message() << "question " << q << " item " << k);
            QWidget* widget = Control(m_view, q, k);
            switch (question.Kind(k)) {
            case ITEM_TEXT: {
                auto* label = qobject_cast<QLabel*>(widget);
                ASSERT_NE(label, nullptr);
                EXPECT_EQ(label->text().toStdString(), question.Text(k));
                EXPECT_EQ(label->textFormat(), Qt::PlainText);
                break;
            }
            case ITEM_RADIO:
                ASSERT_NE(qobject_cast<QRadioButton*>(widget), nullptr);
                EXPECT_EQ(qobject_cast<QAbstractButton*>(widget)->text().toStdString(), question.Text(k));
                break;
            case ITEM_CHECK:
                ASSERT_NE(qobject_cast<QCheckBox*>(widget), nullptr);
                EXPECT_EQ(qobject_cast<QAbstractButton*>(widget)->text().toStdString(), question.Text(k));
                break;
            case ITEM_PICTURE:
            case ITEM_ANSWER:
                FAIL() << "the test has no pictures and no typed questions";
            }
            EXPECT_EQ(m_view.Control(q, static_cast<std::size_t>(k))->GetState(), 0);
        }
    }
    // Texts come from the file in capitals.
    EXPECT_EQ(qobject_cast<QLabel*>(Control(m_view, 0, 0))->text(), QStringLiteral("СТОЛИЦА ФРАНЦИИ?"));
    EXPECT_TRUE(OnlyQuestionShown(m_view, 2));
    // Back at the first question, its controls are the ones made before.
    QWidget* first = Control(m_view, 0, 1);
    m_view.JumpTo(0);
    EXPECT_EQ(Control(m_view, 0, 1), first);
    EXPECT_TRUE(OnlyQuestionShown(m_view, 0));
}

TEST_F(ViewTest, ItemKSitsAtItsRowOfTheForm) {
    Load(m_files.Write("three.kvil", ThreeQuestions()));
    for (int q = 0; q < 3; ++q)
        for (int k = 0; k < m_view.Session().Question(q).GetItemCount(); ++k) {
            SCOPED_TRACE(testing::Message() << "question " << q << " item " << k);
            QWidget* widget = Control(m_view, q, k);
            const QRect inForm(widget->mapTo(m_view.Form(), QPoint(0, 0)), widget->size());
            EXPECT_EQ(inForm, QRect(QPoint(25, 15 + 20 * k), QPoint(999, 34 + 20 * k)));
        }
    // The first question's three answers and two text lines end at row 115.
    QWidget* last = Control(m_view, 0, 4);
    EXPECT_EQ(last->mapTo(m_view.Form(), QPoint(0, last->height())).y(), 115);
}

TEST_F(ViewTest, ItemsKeepTheirFormPlaceWhenTheViewWasScrolledBeforeTheLoad) {
    m_view.resize(200, 150);
    m_view.verticalScrollBar()->setValue(m_view.verticalScrollBar()->maximum());
    m_view.horizontalScrollBar()->setValue(m_view.horizontalScrollBar()->maximum());
    ASSERT_GT(m_view.verticalScrollBar()->value(), 0);
    m_document.m_path = m_files.Write("three.kvil", ThreeQuestions());
    m_view.OnUpdate();
    for (int k = 0; k < 5; ++k) {
        SCOPED_TRACE(k);
        QWidget* widget = Control(m_view, 0, k);
        EXPECT_EQ(widget->mapTo(m_view.Form(), QPoint(0, 0)), QPoint(25, 15 + 20 * k));
    }
    m_view.verticalScrollBar()->setValue(0);
    m_view.horizontalScrollBar()->setValue(0);
    EXPECT_EQ(Control(m_view, 0, 0)->mapTo(m_view.viewport(), QPoint(0, 0)), QPoint(25, 15));
}

TEST_F(ViewTest, FormHasTheTemplatesSizeInTheFormsFont) {
    const CDialogUnits units(m_view.Form()->font());
    EXPECT_EQ(m_view.Form()->size(), QSize(units.X(682), units.Y(756)));
    EXPECT_EQ(m_view.widget(), m_view.Form());
}

TEST_F(ViewTest, ControlsStayHiddenWhenAViewIsFirstShownAfterTheLoad) {
    CKvilView view(m_feedback);
    view.SetDocument(&m_document);
    m_document.m_path = m_files.Write("three.kvil", ThreeQuestions());
    view.OnUpdate();
    view.show();
    EXPECT_TRUE(OnlyQuestionShown(view, 0));
}

TEST_F(ViewTest, ReloadAtALaterQuestionReplacesEverything) {
    const QString path = m_files.Write("three.kvil", ThreeQuestions());
    Load(path);
    m_view.OnForward();
    QTest::mouseClick(Control(m_view, 1, 0), Qt::LeftButton);
    ASSERT_EQ(m_view.Session().ItemState(1, 0), 1);
    ASSERT_TRUE(m_view.HasChangedAnswers());
    m_view.OnForward();
    QPointer<QWidget> old = Control(m_view, 2, 0);
    QPointer<QWidget> oldAnswer = Control(m_view, 1, 0);

    Load(m_files.Write("two.kvil",
                       {"@QUESTION CHECK", "@ITEM 1 0 \"a\"", "@QUESTION RADIO", "@CASE 1 \"b\""}));

    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE(oldAnswer.isNull());
    ASSERT_EQ(m_view.Session().QuestionCount(), 2u);
    EXPECT_EQ(m_view.Session().Current(), 0);
    EXPECT_FALSE(m_view.HasChangedAnswers());
    EXPECT_EQ(States(m_view), (CCommandStates{true, false, true}));
    EXPECT_TRUE(OnlyQuestionShown(m_view, 0));
    // Only the new test's controls are on the form, once all its questions have been shown.
    m_view.OnForward();
    m_view.OnBack();
    int buttons = 0;
    for (auto* button : m_view.Form()->findChildren<QAbstractButton*>()) {
        ++buttons;
        EXPECT_FALSE(button->isChecked());
    }
    EXPECT_EQ(buttons, 2);

    // The same file again: its answers start over unchecked too.
    QTest::mouseClick(Control(m_view, 0, 0), Qt::LeftButton);
    Load(path);
    m_view.OnForward();
    m_view.OnForward();
    for (auto* button : m_view.Form()->findChildren<QAbstractButton*>())
        EXPECT_FALSE(button->isChecked());
    EXPECT_EQ(m_view.Form()->findChildren<QAbstractButton*>().size(), 7);
}

TEST_F(ViewTest, DirectivesReachTheViewWithTheQuestionsAndGoWithTheNextLoad) {
    std::vector<QString> lines = ThreeQuestions();
    lines.insert(lines.begin() + 2, QStringLiteral("#! GRADE 5 2"));
    lines.insert(lines.begin(), {QStringLiteral("#! journal \"Журнал\""), QStringLiteral("#! TIME 20")});
    Load(m_files.Write("directed.kvil", lines));
    // To the parser they are comments: the same questions as without them.
    EXPECT_EQ(m_view.Session().QuestionCount(), 3u);
    EXPECT_TRUE(m_feedback.m_events.empty());
    CTestSettings expected;
    expected.journal = "Журнал";
    expected.timeMinutes = 20;
    expected.grades = {{"5", 2}};
    EXPECT_EQ(m_view.Session().Settings(), expected);
    Load(m_files.Write("three.kvil", ThreeQuestions()));
    EXPECT_EQ(m_view.Session().Settings(), CTestSettings{});
}

TEST_F(ViewTest, ShowsATestAsWrittenInEachEncoding) {
    // "Сколько будет 2 × 3?" / "шесть — верно", as a teacher's editor may have saved them (cp1251
    // has no ×).
    struct CCase {
        const char* name;
        std::string bytes;
        QString question;
    };
    const std::string utf8 = "@QUESTION RADIO\n@TEXT \"Сколько будет 2 × 3?\"\n@CASE 1 \"шесть — верно\"\n";
    const std::string cp1251 =
        "@QUESTION RADIO\n@TEXT \"\xD1\xEA\xEE\xEB\xFC\xEA\xEE \xE1\xF3\xE4\xE5\xF2 2 x 3?\"\n"
        "@CASE 1 \"\xF8\xE5\xF1\xF2\xFC \x97 \xE2\xE5\xF0\xED\xEE\"\n";
    const CCase cases[] = {
        {"utf-8", utf8, QStringLiteral("СКОЛЬКО БУДЕТ 2 × 3?")},
        {"utf-8 with its mark", "\xEF\xBB\xBF" + utf8, QStringLiteral("СКОЛЬКО БУДЕТ 2 × 3?")},
        {"cp1251", cp1251, QStringLiteral("СКОЛЬКО БУДЕТ 2 X 3?")},
        {"cp1251 declared", "# coding: windows-1251\n" + cp1251, QStringLiteral("СКОЛЬКО БУДЕТ 2 X 3?")},
    };
    for (const CCase& c : cases) {
        SCOPED_TRACE(c.name);
        Load(m_files.Write("encoded.kvil", c.bytes));
        ASSERT_EQ(m_view.Session().QuestionCount(), 1u);
        EXPECT_EQ(qobject_cast<QLabel*>(Control(m_view, 0, 0))->text(), c.question);
        EXPECT_EQ(qobject_cast<QAbstractButton*>(Control(m_view, 0, 1))->text(),
                  QStringLiteral("ШЕСТЬ — ВЕРНО"));
        EXPECT_TRUE(m_feedback.m_events.empty());
    }
}

TEST_F(ViewTest, NewDocumentLeavesTheViewEmpty) {
    Load(m_files.Write("three.kvil", ThreeQuestions()));
    QPointer<QWidget> old = Control(m_view, 0, 0);
    m_view.OnForward();
    Load(QString());
    EXPECT_TRUE(old.isNull());
    EXPECT_TRUE((m_view.Session().QuestionCount() == 0));
    EXPECT_EQ(m_view.Session().Current(), 0);
    EXPECT_EQ(ItemWidgetsOnForm(m_view), 0);
    EXPECT_TRUE(m_feedback.m_events.empty());
}

TEST_F(ViewTest, FileOfNoQuestionsMakesNoControls) {
    Load(m_files.Write("empty.kvil", {"# nothing", "", "   "}));
    EXPECT_TRUE((m_view.Session().QuestionCount() == 0));
    EXPECT_EQ(ItemWidgetsOnForm(m_view), 0);
    EXPECT_TRUE(m_feedback.m_events.empty());
}

TEST_F(ViewTest, ParseErrorIsReportedOnceAndThePartReadIsShownAndUsable) {
    std::vector<QString> lines = ThreeQuestions();
    lines.insert(lines.begin() + 12, QStringLiteral("@ОТВЕТ 0 \"x\""));  // line 13, in question three
    lines.push_back(QStringLiteral("this line is never read"));
    Load(m_files.Write("faulty.kvil", lines));

    EXPECT_EQ(m_feedback.m_events,
              (std::vector<std::string>{"tone", "message:Команда не опознана ,строка 13"}));
    ASSERT_EQ(m_view.Session().QuestionCount(), 3u);
    EXPECT_EQ(m_view.Session().Question(2).GetItemCount(), 1);
    EXPECT_TRUE(OnlyQuestionShown(m_view, 0));
    m_view.OnForward();
    m_view.OnForward();
    EXPECT_TRUE(OnlyQuestionShown(m_view, 2));
    QTest::mouseClick(Control(m_view, 2, 0), Qt::LeftButton);
    EXPECT_EQ(m_view.Session().CountPoints(2).points, 1);
}

// A question taller than the form can grow is refused on its own line, as the checker refuses it;
// what was read before the error stays usable, as after any error.
TEST_F(ViewTest, QuestionOfMoreThanTheMostRowsIsAnErrorOnItsLine) {
    std::vector<QString> lines{QStringLiteral("@QUESTION RADIO"), QStringLiteral("@CASE 1 \"а\""),
                               QStringLiteral("@QUESTION CHECK")};
    for (int i = 0; i < 10001; ++i)
        lines.push_back(QStringLiteral("@ITEM 1 0 \"б\""));
    Load(m_files.Write("long.kvil", lines));
    EXPECT_EQ(m_feedback.m_events,
              (std::vector<std::string>{"tone", "message:В вопросе больше 10000 строк ,строка 3"}));
    ASSERT_EQ(m_view.Session().QuestionCount(), 2u);
    EXPECT_EQ(m_view.Session().Question(1).GetItemCount(), 10000);
}

TEST_F(ViewTest, ErrorBeforeAnyQuestionLeavesNothingToShow) {
    Load(m_files.Write("bad.kvil", {"", "Просто текст"}));
    EXPECT_EQ(m_feedback.m_events,
              (std::vector<std::string>{"tone", "message:Ошибка в файле описания теста ,строка 2"}));
    EXPECT_TRUE((m_view.Session().QuestionCount() == 0));
    EXPECT_EQ(States(m_view), (CCommandStates{false, false, true}));
}

TEST_F(ViewTest, UnreadableFileIsReportedWithoutToneAndLeavesTheViewEmpty) {
    Load(m_files.Write("three.kvil", ThreeQuestions()));
    Load(m_files.Missing());
    ASSERT_EQ(m_feedback.m_events.size(), 1u);
    const std::string& event = m_feedback.m_events[0];
    EXPECT_EQ(event.rfind("message:", 0), 0u) << event;
    EXPECT_NE(event.find(m_files.Missing().toStdString()), std::string::npos) << event;
    EXPECT_TRUE((m_view.Session().QuestionCount() == 0));
    EXPECT_EQ(ItemWidgetsOnForm(m_view), 0);
}

TEST_F(ViewTest, ItemOfAnUnknownKindIsReportedAndItsRowLeftEmpty) {
    auto test = std::make_shared<CLoadedTest>();
    auto question = std::make_unique<CQuestion>();
    question->AddItem("A", ITEM_RADIO, 1, 0);
    question->AddItem("?", kUnknownKind, 5, 5);
    question->AddItem("B", ITEM_CHECK, 2, -3);
    test->questions.push_back(std::move(question));
    m_document.m_test = test;
    Load(QStringLiteral("made-by-hand.kvil"));

    EXPECT_EQ(m_feedback.m_events, (std::vector<std::string>{"tone", "message:Недопустимый тип запроса"}));
    EXPECT_NE(m_view.Control(0, 0), nullptr);
    EXPECT_EQ(m_view.Control(0, 1), nullptr);
    QWidget* check = Control(m_view, 0, 2);
    ASSERT_NE(qobject_cast<QCheckBox*>(check), nullptr);
    EXPECT_EQ(check->mapTo(m_view.Form(), QPoint(0, 0)), QPoint(25, 55));
    EXPECT_TRUE(check->isVisible());
    // The answer of item k is kept as item k's.
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(m_view.Session().ItemState(0, 2), 1);
    EXPECT_EQ(m_view.Session().CountPoints(0).points, 2);
}

TEST_F(ViewTest, ScoringFaultsReachTheSameReport) {
    const QString path = m_files.Write("one.kvil", {"@QUESTION RADIO", "@CASE 1 \"a\""});
    const std::shared_ptr<CLoadedTest> test = LoadedFrom(path);
    m_document.m_test = test;
    Load(path);
    test->questions[0]->SetKind(0, static_cast<CItemKind>(9));
    const CScore score = m_view.Session().CountPoints(0);
    EXPECT_EQ(score.points, 0);
    EXPECT_EQ(score.faults, (std::vector<CMessage>{"Недопустимый тип запроса при подсчете"}));
    // Scoring shows nothing itself; finishing reports the fault, then sounds the report's tone.
    EXPECT_TRUE(m_feedback.m_events.empty());
    m_feedback.m_onExec = [](QDialog&) { return int(QDialog::Accepted); };
    m_view.OnEndTest();
    EXPECT_EQ(m_feedback.m_events,
              (std::vector<std::string>{"exec:CConfirmEndTest", "exec:CFioIdentDlg", "tone",
                                        "message:Недопустимый тип запроса при подсчете", "tone",
                                        "exec:CResultDlg"}));
}

class ViewFrame : public ::testing::TestWithParam<bool> {};

// The frame is shown or, as at start-up with a file named, not yet shown.
TEST_P(ViewFrame, InitialUpdateShrinksTheFrameToTheFormButNeverGrowsIt) {
    const bool shown = GetParam();
    CRecordingFeedback feedback;
    CFakeDocument document;
    CTestFiles files;
    document.m_path = files.Write("one.kvil", {"@QUESTION RADIO", "@CASE 1 \"a\""});
    QMainWindow frame;
    auto* view = new CKvilView(feedback);
    view->SetDocument(&document);
    frame.setCentralWidget(view);
    const QSize form = view->Form()->size();
    // The viewport as it is once the frame is on the screen and its layout has settled.
    const auto viewport = [&] {
        frame.show();
        QApplication::processEvents();
        return view->viewport()->size();
    };

    frame.resize(form + QSize(400, 50));
    if (shown)
        frame.show();
    view->OnInitialUpdate();
    EXPECT_LT(frame.width(), form.width() + 400);
    EXPECT_EQ(viewport(), form);

    // Narrower than the form: the width stays, the height shrinks to the form's.
    const int width = form.width() / 2;
    frame.resize(width, form.height() + 300);
    view->OnInitialUpdate();
    EXPECT_EQ(frame.width(), width);
    EXPECT_LT(frame.height(), form.height() + 300);
    EXPECT_EQ(viewport().height(), form.height());

    // Smaller in both: nothing changes.
    frame.resize(width, form.height() / 2);
    view->OnInitialUpdate();
    EXPECT_EQ(frame.size(), QSize(width, form.height() / 2));
    EXPECT_TRUE(feedback.m_events.empty());
}

INSTANTIATE_TEST_SUITE_P(ShownOrNot, ViewFrame, ::testing::Bool());

}  // namespace

namespace {

TEST_F(ViewTest, ATextTooLongToShowShowsItsStartAndTheQuestionKeepsItWhole) {
    const struct {
        const char* name;
        std::size_t length;
        std::string cp866;  // one character of the text
        QString shown;  // the same in capitals
    } cases[] = {
        {"exactly the limit", 10000, "\xa6", QStringLiteral("Ж")},
        {"one more", 10001, "\xa6", QStringLiteral("Ж")},
        {"200 MB", 200'000'000, "a", QStringLiteral("A")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text;
        text.reserve(c.length * c.cp866.size());
        for (std::size_t i = 0; i < c.length; ++i)
            text += c.cp866;
        // The same text as the question's line and as its first answer.
        const std::string bytes =
            "@QUESTION RADIO\r\n@TEXT \"" + text + "\"\r\n@CASE 1 \"" + text + "\"\r\n@CASE 0 \"b\"\r\n";
        text = {};
        Load(m_files.Write("long.kvil", bytes));
        ASSERT_EQ(m_view.Session().QuestionCount(), 1u);
        EXPECT_EQ(CountCharacters(m_view.Session().Question(0).Text(0)), c.length);
        const QString expected = c.length <= kMaxShownCharacters
            ? c.shown.repeated(static_cast<qsizetype>(c.length))
            : c.shown.repeated(kMaxShownCharacters) + QStringLiteral("…");
        auto* label = qobject_cast<QLabel*>(Control(m_view, 0, 0));
        auto* answer = qobject_cast<QAbstractButton*>(Control(m_view, 0, 1));
        ASSERT_TRUE(label && answer);
        EXPECT_EQ(label->text(), expected);
        EXPECT_EQ(answer->text(), expected);
        for (QWidget* widget : {static_cast<QWidget*>(label), static_cast<QWidget*>(answer)}) {
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            ASSERT_NE(accessible, nullptr);
            EXPECT_EQ(accessible->text(QAccessible::Name), expected);
        }
        // Painted for real: a text too long for the layout must not bring the window down.
        EXPECT_FALSE(m_view.grab().isNull());
        answer->click();
        EXPECT_EQ(m_view.Session().CountPoints(0).points, 1);
        EXPECT_TRUE(m_feedback.m_events.empty());
    }
}

}  // namespace
