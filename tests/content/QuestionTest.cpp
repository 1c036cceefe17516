#include "Question.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// A control whose state the test sets; it counts how often it is asked and notes its deletion.
class CFakeControl : public CItemControl {
public:
    CFakeControl(int state, int id, std::vector<int>* deleted)
        : m_state(state), m_id(id), m_deleted(deleted) {}
    ~CFakeControl() override {
        if (m_deleted)
            m_deleted->push_back(m_id);
    }
    int GetState() const override {
        ++m_asked;
        return m_state;
    }
    int m_state;
    int m_id;
    std::vector<int>* m_deleted;
    mutable int m_asked = 0;
};

struct CItemSpec {
    int kind;
    int checked;
    int unchecked;
    int state;  // what the control reports
};

// A question with one fake control per item.
std::unique_ptr<CQuestion> MakeQuestion(const std::vector<CItemSpec>& items) {
    auto question = std::make_unique<CQuestion>();
    for (const auto& item : items) {
        question->AddItem("T", item.kind, item.checked, item.unchecked);
        question->m_controls.push_back(std::make_unique<CFakeControl>(item.state, 0, nullptr));
    }
    return question;
}

constexpr int kChecked = 1;
constexpr int kIndeterminate = 2;
constexpr int kPushed = 4;

struct CScoreCase {
    const char* name;
    std::vector<CItemSpec> items;
    int expected;
};

TEST(CountPointsTest, ScoresFromTheStateOfTheControls) {
    const CScoreCase cases[] = {
        {"no items", {}, 0},
        {"text lines only", {{ITEM_TEXT, 5, 7, kChecked}, {ITEM_TEXT, 5, 7, 0}}, 0},
        {"radio checked", {{ITEM_RADIO, 2, 9, kChecked}}, 2},
        {"radio not checked", {{ITEM_RADIO, 2, 9, 0}}, 0},
        {"radio indeterminate", {{ITEM_RADIO, 2, 9, kIndeterminate}}, 2},
        {"radio only pushed", {{ITEM_RADIO, 2, 9, kPushed}}, 0},
        {"radio checked and pushed", {{ITEM_RADIO, 2, 9, kChecked | kPushed}}, 2},
        {"two radios checked both count", {{ITEM_RADIO, 2, 0, kChecked}, {ITEM_RADIO, 3, 0, kChecked}}, 5},
        {"check checked", {{ITEM_CHECK, 1, -1, kChecked}}, 1},
        {"check not checked", {{ITEM_CHECK, 1, -1, 0}}, -1},
        {"check indeterminate", {{ITEM_CHECK, 1, -1, kIndeterminate}}, 1},
        {"leaving a wrong answer rewards", {{ITEM_CHECK, 0, 1, 0}}, 1},
        {"a whole question",
         {{ITEM_TEXT, 0, 0, 0},
          {ITEM_RADIO, 1, 0, 0},
          {ITEM_RADIO, 4, 0, kChecked},
          {ITEM_CHECK, 1, 0, kChecked},
          {ITEM_CHECK, -2, 0, kChecked},
          {ITEM_CHECK, 3, -5, 0}},
         4 + 1 - 2 - 5},
        {"the sum wraps at 32 bits",
         {{ITEM_CHECK, INT_MAX, 0, kChecked}, {ITEM_RADIO, 1, 0, kChecked}},
         INT_MIN},
        {"and wraps back", {{ITEM_CHECK, 0, INT_MIN, 0}, {ITEM_CHECK, 0, -1, 0}}, INT_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto question = MakeQuestion(c.items);
        const CScore first = question->CountPoints();
        EXPECT_EQ(first.points, c.expected);
        EXPECT_EQ(question->CountPoints().points, c.expected);
        EXPECT_TRUE(first.faults.empty());
        for (std::size_t i = 0; i < c.items.size(); ++i) {
            const auto& control = static_cast<const CFakeControl&>(*question->m_controls[i]);
            EXPECT_EQ(control.m_state, c.items[i].state);
            // Text lines are never asked; answers once per scoring.
            EXPECT_EQ(control.m_asked, c.items[i].kind == ITEM_TEXT ? 0 : 2);
        }
    }
}

TEST(CountPointsTest, GivesAFaultForEachUnknownKindAndGoesOn) {
    const auto question = MakeQuestion({{ITEM_RADIO, 1, 0, kChecked},
                                        {3, 100, 100, kChecked},
                                        {ITEM_CHECK, 2, 0, kChecked},
                                        {-1, 100, 100, 0}});
    const CScore score = question->CountPoints();
    EXPECT_EQ(score.points, 3);
    EXPECT_EQ(score.faults,
              (std::vector<std::string>{"Недопустимый тип запроса при подсчете",
                                        "Недопустимый тип запроса при подсчете"}));
}

TEST(CountPointsTest, AnItemWithoutAControlCountsAsNotChecked) {
    CQuestion question;
    question.AddItem("A", ITEM_RADIO, 5, 0);
    question.AddItem("B", ITEM_CHECK, 1, -3);
    EXPECT_EQ(question.CountPoints().points, -3);
    question.m_controls.push_back(std::make_unique<CFakeControl>(kChecked, 0, nullptr));
    EXPECT_EQ(question.CountPoints().points, 5 - 3);
}

TEST(CQuestionTest, AddItemAppendsToEveryArray) {
    CQuestion question;
    EXPECT_EQ(question.GetItemCount(), 0);
    question.AddItem("ПЕРВЫЙ", ITEM_TEXT, 0, 0);
    question.AddItem("ВТОРОЙ", ITEM_CHECK, 3, -4);
    question.AddItem("", 9, 1, 2);  // the kind is not checked when it is added
    EXPECT_EQ(question.GetItemCount(), 3);
    EXPECT_EQ(question.m_texts, (std::vector<std::string>{"ПЕРВЫЙ", "ВТОРОЙ", ""}));
    EXPECT_EQ(question.m_kinds, (std::vector<int>{ITEM_TEXT, ITEM_CHECK, 9}));
    EXPECT_EQ(question.m_pointsChecked, (std::vector<int>{0, 3, 1}));
    EXPECT_EQ(question.m_pointsUnchecked, (std::vector<int>{0, -4, 2}));
    EXPECT_TRUE(question.m_controls.empty());
}

TEST(CQuestionTest, DeletesItsControlsInOrder) {
    std::vector<int> deleted;
    {
        CQuestion question;
        for (int id = 1; id <= 3; ++id) {
            question.AddItem("X", ITEM_CHECK, 0, 0);
            question.m_controls.push_back(std::make_unique<CFakeControl>(0, id, &deleted));
        }
    }
    EXPECT_EQ(deleted, (std::vector<int>{1, 2, 3}));
}

TEST(ShownTextTest, ALongTextShowsItsFirstCharactersAndAnEllipsis) {
    const auto times = [](const std::string& piece, std::size_t count) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i)
            text += piece;
        return text;
    };
    const struct {
        const char* name;
        std::string text;
        std::string shown;
        std::size_t characters;
    } cases[] = {
        {"empty", "", "", 0},
        {"short", "ДА", "ДА", 2},
        {"ASCII at the limit", std::string(10000, 'A'), std::string(10000, 'A'), 10000},
        {"ASCII beyond it", std::string(10001, 'A'), std::string(10000, 'A') + "…", 10001},
        {"Cyrillic at the limit", times("Ж", 10000), times("Ж", 10000), 10000},
        {"Cyrillic beyond it", times("Ж", 10001), times("Ж", 10000) + "…", 10001},
        {"four-byte characters", times("\U0001F600", 10002), times("\U0001F600", 10000) + "…", 10002},
        {"mixed, cut before a two-byte one", std::string(9999, 'A') + "БВ", std::string(9999, 'A') + "Б…",
         10001},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShownText(c.text), c.shown);
        EXPECT_EQ(CountCharacters(c.text), c.characters);
    }
}

}  // namespace
