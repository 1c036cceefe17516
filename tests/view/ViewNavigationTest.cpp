// SPDX-License-Identifier: GPL-3.0-or-later
// Moving between the questions, the enabling of the three commands, and what the pupil's
// answers do while moving.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include "ViewTestSupport.h"

namespace {

struct CPositionCase {
    const char* name;
    int questions;  // -1: no test loaded (a new document)
    int forwards;  // forward steps taken after the load
    CCommandStates states;
};
// Test output names the case, not its bytes.
void PrintTo(const CPositionCase& c, std::ostream* os) { *os << c.name; }

class PositionTest : public ViewTest, public ::testing::WithParamInterface<CPositionCase> {};

std::vector<QString> Questions(int count) {
    std::vector<QString> lines{QStringLiteral("# вопросы")};
    for (int i = 0; i < count; ++i) {
        lines.push_back(QStringLiteral("@QUESTION RADIO"));
        lines.push_back(QStringLiteral("@CASE 1 \"%1\"").arg(i));
    }
    return lines;
}

TEST_P(PositionTest, CommandsFollowThePosition) {
    const CPositionCase& c = GetParam();
    Load(c.questions < 0 ? QString() : m_files.Write("t.kvil", Questions(c.questions)));
    for (int i = 0; i < c.forwards; ++i)
        m_view.OnForward();
    EXPECT_EQ(m_view.Session().Current(), c.forwards);
    EXPECT_EQ(States(m_view), c.states);
    if (c.questions > 0) {
        EXPECT_TRUE(OnlyQuestionShown(m_view, c.forwards));
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, PositionTest,
                         ::testing::Values(CPositionCase{"NoTest", -1, 0, {false, false, false}},
                                           CPositionCase{"NoQuestions", 0, 0, {false, false, true}},
                                           CPositionCase{"OneQuestion", 1, 0, {false, false, true}},
                                           CPositionCase{"FirstOfThree", 3, 0, {true, false, true}},
                                           CPositionCase{"SecondOfThree", 3, 1, {true, true, true}},
                                           CPositionCase{"LastOfThree", 3, 2, {false, true, true}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CommandState, EnablingReachesTheBoundAction) {
    QAction action;
    for (const bool enabled : {false, true, false}) {
        CCmdUI cmdUI(&action);
        cmdUI.Enable(enabled);
        EXPECT_EQ(cmdUI.IsEnabled(), enabled);
        EXPECT_EQ(action.isEnabled(), enabled);
    }
    CCmdUI unbound;
    unbound.Enable(false);
    EXPECT_FALSE(unbound.IsEnabled());
}

TEST_F(ViewTest, BackFromTheThirdShowsTheSecondWithBothDirectionsOpen) {
    Load(m_files.Write("t.kvil", ThreeQuestions()));
    m_view.OnForward();
    m_view.OnForward();
    m_view.OnBack();
    EXPECT_EQ(m_view.Session().Current(), 1);
    EXPECT_TRUE(OnlyQuestionShown(m_view, 1));
    EXPECT_EQ(States(m_view), (CCommandStates{true, true, true}));
}

TEST_F(ViewTest, UnguardedStepsPastEitherEndDoNotClamp) {
    Load(m_files.Write("t.kvil", ThreeQuestions()));
    // Past the last question: nothing changes on the screen, forward closes, back returns.
    m_view.OnForward();
    m_view.OnForward();
    m_view.OnForward();
    EXPECT_EQ(m_view.Session().Current(), 3);
    EXPECT_TRUE(OnlyQuestionShown(m_view, 2));
    EXPECT_EQ(States(m_view), (CCommandStates{false, true, true}));
    m_view.OnBack();
    EXPECT_TRUE(OnlyQuestionShown(m_view, 2));

    // Before the first: everything hidden, back closes, forward shows the first again.
    m_view.OnBack();
    m_view.OnBack();
    m_view.OnBack();
    EXPECT_EQ(m_view.Session().Current(), -1);
    EXPECT_TRUE(OnlyQuestionShown(m_view, -1));
    EXPECT_EQ(States(m_view), (CCommandStates{true, false, true}));
    m_view.OnForward();
    EXPECT_TRUE(OnlyQuestionShown(m_view, 0));
}

TEST_F(ViewTest, EveryQuestionOfALongTestIsShownAloneOnTheWayThereAndBack) {
    const int count = 30;
    Load(m_files.Write("long.kvil", Questions(count)));
    ASSERT_EQ(m_view.Session().QuestionCount(), static_cast<std::size_t>(count));
    std::vector<int> path;
    for (int i = 1; i < count; ++i)
        path.push_back(+1);
    for (int i = 1; i < count; ++i)
        path.push_back(-1);
    for (const int step : path) {
        step > 0 ? m_view.OnForward() : m_view.OnBack();
        SCOPED_TRACE(m_view.Session().Current());
        ASSERT_TRUE(OnlyQuestionShown(m_view, m_view.Session().Current()));
        // However many questions have been shown, the form itself holds the one shown and one
        // place where the others wait: a step does not cost more the further the pupil has gone.
        EXPECT_LE(m_view.Form()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly).size(), 2);
    }
    // A jump to any question shows just that one as well.
    for (const int target : {17, 3, 29, 0}) {
        m_view.JumpTo(target);
        EXPECT_TRUE(OnlyQuestionShown(m_view, target)) << target;
    }
}

TEST_F(ViewTest, QuestionWithoutItemsShowsNothing) {
    Load(m_files.Write(
        "t.kvil",
        {"@QUESTION RADIO", "@CASE 1 \"a\"", "@QUESTION CHECK", "@QUESTION RADIO", "@CASE 1 \"b\""}));
    ASSERT_EQ(m_view.Session().QuestionCount(), 3u);
    m_view.OnForward();
    EXPECT_TRUE(OnlyQuestionShown(m_view, -1));
    m_view.OnForward();
    EXPECT_TRUE(OnlyQuestionShown(m_view, 2));
}

TEST_F(ViewTest, ChoosingARadioAnswerClearsOnlyTheOtherAnswersOfTheQuestionShown) {
    Load(m_files.Write("t.kvil", ThreeQuestions()));
    m_view.OnForward();
    m_view.OnForward();
    QTest::mouseClick(Control(m_view, 2, 1), Qt::LeftButton);  // "НЕТ" of question three
    m_view.OnBack();
    m_view.OnBack();

    QTest::mouseClick(Control(m_view, 0, 1), Qt::LeftButton);  // ЛОНДОН
    QTest::mouseClick(Control(m_view, 0, 2), Qt::LeftButton);  // ПАРИЖ
    EXPECT_EQ(Answers(m_view), (std::vector<std::vector<int>>{{0, 0, 1, 0, 0}, {0, 0}, {0, 1}}));
    QTest::mouseClick(Control(m_view, 0, 4), Qt::LeftButton);  // РИМ, after a text line
    EXPECT_EQ(Answers(m_view), (std::vector<std::vector<int>>{{0, 0, 0, 0, 1}, {0, 0}, {0, 1}}));
    QTest::mouseClick(Control(m_view, 0, 4), Qt::LeftButton);  // a chosen answer stays chosen
    QTest::mouseClick(Control(m_view, 0, 0), Qt::LeftButton);  // a text line does nothing
    EXPECT_EQ(Answers(m_view), (std::vector<std::vector<int>>{{0, 0, 0, 0, 1}, {0, 0}, {0, 1}}));
}

TEST_F(ViewTest, AnswersKeepTheirStateWhileTheirQuestionIsHidden) {
    Load(m_files.Write("t.kvil", ThreeQuestions()));
    QTest::mouseClick(Control(m_view, 0, 2), Qt::LeftButton);
    m_view.OnForward();
    QTest::mouseClick(Control(m_view, 1, 0), Qt::LeftButton);
    QTest::mouseClick(Control(m_view, 1, 1), Qt::LeftButton);
    QTest::mouseClick(Control(m_view, 1, 1), Qt::LeftButton);  // a check box toggles back
    m_view.OnForward();
    m_view.OnBack();
    m_view.OnBack();
    const std::vector<std::vector<int>> expected{{0, 0, 1, 0, 0}, {1, 0}, {0, 0}};
    EXPECT_EQ(Answers(m_view), expected);
    // The controls show what the session holds, the page of a question not shown too.
    EXPECT_EQ(ShownAnswers(m_view), expected);
    EXPECT_EQ(m_view.Session().CountPoints(0).points, 1);
    EXPECT_EQ(m_view.Session().CountPoints(1).points, 1);
}

TEST_F(ViewTest, EveryChangeOfAnAnswerIsNotedOnce) {
    Load(m_files.Write("t.kvil", ThreeQuestions()));
    QSignalSpy changed(&m_view, &CKvilView::AnswerChanged);
    EXPECT_FALSE(m_view.HasChangedAnswers());
    m_view.OnForward();
    m_view.OnBack();
    EXPECT_FALSE(m_view.HasChangedAnswers());

    struct Step {
        int question, item, changes;
    } steps[] = {
        {0, 1, 1},  // a first choice
        {0, 1, 1},  // the same answer again changes nothing
        {0, 2, 2},  // another choice: the old one clears, one change more
        {0, 0, 2},  // a text line
        {1, 0, 3},  // check
        {1, 0, 4},  // uncheck
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << step.question << "/" << step.item);
        m_view.JumpTo(step.question);
        QTest::mouseClick(Control(m_view, step.question, step.item), Qt::LeftButton);
        EXPECT_EQ(changed.count(), step.changes);
    }
    EXPECT_TRUE(m_view.HasChangedAnswers());
}

// An '&' marks the next character as a mnemonic, live only on the question shown: an answer's
// mnemonic chooses it; a text line's takes the focus to the answer after it in the tab order
// (round to the first answer after the last one), choosing a radio answer but not toggling a
// check box.
TEST_F(ViewTest, MnemonicsActOnTheQuestionShownOnly) {
    Load(m_files.Write("t.kvil",
                       {
                           "@QUESTION RADIO",
                           "@TEXT \"&Вопрос\"",
                           "@CASE 1 \"&Да\"",
                           "@CASE 0 \"&Нет\"",
                           "@TEXT \"&Конец\"",
                           "@QUESTION CHECK",
                           "@ITEM 1 0 \"&Волга\"",
                           "@TEXT \"&Текст\"",
                           "@QUESTION RADIO",
                           "@TEXT \"&Один\"",
                       }));
    ASSERT_EQ(m_view.Session().QuestionCount(), 3u);
    m_view.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
    const struct {
        int question;
        char16_t letter;
        int focused;  // item with the focus afterwards
        bool click;  // the focused answer is clicked
        std::vector<std::vector<int>> states;  // the answers of the first two questions
    } steps[] = {
        {0, u'Д', 1, true, {{0, 1, 0, 0}, {0, 0}}},
        {0, u'Н', 2, true, {{0, 0, 1, 0}, {0, 0}}},
        {0, u'К', 1, true, {{0, 1, 0, 0}, {0, 0}}},  // after the last answer: the first
        {0, u'Н', 2, true, {{0, 0, 1, 0}, {0, 0}}},
        {0, u'В', 1, true, {{0, 1, 0, 0}, {0, 0}}},  // ВОПРОС, not ВОЛГА of the hidden question
        {1, u'Т', 0, false, {{0, 1, 0, 0}, {0, 0}}},
        {1, u'В', 0, true, {{0, 1, 0, 0}, {1, 0}}},
        {1, u'Н', 0, false, {{0, 1, 0, 0}, {1, 0}}},  // НЕТ is hidden
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(testing::Message()
                     << step.question << " Alt+" << QString(QChar(step.letter)).toStdString());
        m_view.JumpTo(step.question);
        QTest::sendKeyEvent(QTest::KeyAction::Click, &m_view, Qt::Key(step.letter),
                            QString(QChar(step.letter)), Qt::AltModifier);
        auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        ASSERT_EQ(focused, Control(m_view, step.question, step.focused));
        // A mnemonic clicks its button after showing it pressed for a moment.
        EXPECT_EQ(focused->isDown(), step.click);
        EXPECT_TRUE(QTest::qWaitFor([focused] { return !focused->isDown(); }));
        auto states = Answers(m_view);
        states.pop_back();
        EXPECT_EQ(states, step.states);
    }
    // A text line with no answer to lead to shows its text without the '&' and leads nowhere.
    auto* alone = qobject_cast<QLabel*>(Control(m_view, 2, 0));
    ASSERT_NE(alone, nullptr);
    EXPECT_EQ(alone->text(), QStringLiteral("ОДИН"));
    EXPECT_EQ(alone->buddy(), nullptr);
}

class KeyboardTest : public ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        Load(m_files.Write("t.kvil", ThreeQuestions()));
        m_view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&m_view));
    }
};

// The answers of a radio question are one stop of the Tab key, moved through with the arrows;
// every check box is a stop of its own.
TEST_F(KeyboardTest, TabReachesTheAnswersAndSpaceChoosesOne) {
    const auto tab = [] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab); };
    const auto press = [](Qt::Key key) { QTest::keyClick(QApplication::focusWidget(), key); };
    m_view.setFocus(Qt::OtherFocusReason);
    tab();
    EXPECT_EQ(QApplication::focusWidget(), Control(m_view, 0, 1));
    press(Qt::Key_Space);
    EXPECT_EQ(Answers(m_view)[0], (std::vector<int>{0, 1, 0, 0, 0}));
    press(Qt::Key_Down);
    EXPECT_EQ(QApplication::focusWidget(), Control(m_view, 0, 2));
    press(Qt::Key_Space);
    EXPECT_EQ(Answers(m_view)[0], (std::vector<int>{0, 0, 1, 0, 0}));
    EXPECT_TRUE(m_view.HasChangedAnswers());

    m_view.OnForward();
    m_view.setFocus(Qt::OtherFocusReason);
    tab();
    EXPECT_EQ(QApplication::focusWidget(), Control(m_view, 1, 0));
    press(Qt::Key_Space);
    tab();
    EXPECT_EQ(QApplication::focusWidget(), Control(m_view, 1, 1));
    press(Qt::Key_Space);
    EXPECT_EQ(Answers(m_view)[1], (std::vector<int>{1, 1}));
}

TEST_F(KeyboardTest, CommandKeysWithoutHandlersChangeNothing) {
    QTest::mouseClick(Control(m_view, 0, 2), Qt::LeftButton);
    m_view.OnForward();
    QTest::mouseClick(Control(m_view, 1, 1), Qt::LeftButton);
    const auto before = Answers(m_view);
    QSignalSpy changed(&m_view, &CKvilView::AnswerChanged);
    for (int item : {0, 1}) {
        QWidget* answer = Control(m_view, 1, item);
        answer->setFocus(Qt::TabFocusReason);
        for (Qt::Key key : {Qt::Key_B, Qt::Key_Space}) {
            SCOPED_TRACE(testing::Message() << "item " << item << " key " << key);
            QTest::keyClick(answer, key, Qt::ControlModifier);
            QTest::keyClick(&m_view, key, Qt::ControlModifier);
            EXPECT_EQ(m_view.Session().Current(), 1);
            EXPECT_TRUE(OnlyQuestionShown(m_view, 1));
            EXPECT_EQ(Answers(m_view), before);
        }
    }
    EXPECT_EQ(changed.count(), 0);
}

}  // namespace
