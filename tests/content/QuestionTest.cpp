// SPDX-License-Identifier: GPL-3.0-or-later
#include "Question.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct CItemSpec {
    CItemKind kind;
    int checked;
    int unchecked;
    int state;  // the answer's state bits
};

struct CScored {
    std::unique_ptr<CQuestion> question;
    CAnswer answer;
};

// A question with the answer given to each of its items.
CScored MakeQuestion(const std::vector<CItemSpec>& items) {
    CScored scored{std::make_unique<CQuestion>(), {}};
    for (const auto& item : items) {
        scored.question->AddItem("T", item.kind, item.checked, item.unchecked);
        scored.answer.items.push_back({static_cast<std::uint8_t>(item.state)});
    }
    return scored;
}

constexpr CItemKind kUnknownKind = static_cast<CItemKind>(200);
constexpr CItemKind kOtherUnknownKind = static_cast<CItemKind>(255);

constexpr int kChecked = 1;
constexpr int kIndeterminate = 2;
constexpr int kPushed = 4;

struct CScoreCase {
    const char* name;
    std::vector<CItemSpec> items;
    int expected;
};

TEST(CountPointsTest, ScoresFromTheStatesOfTheAnswers) {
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
        const auto scored = MakeQuestion(c.items);
        const CScore first = scored.question->CountPoints(scored.answer);
        EXPECT_EQ(first.points, c.expected);
        EXPECT_EQ(scored.question->CountPoints(scored.answer).points, c.expected);
        EXPECT_TRUE(first.faults.empty());
    }
}

TEST(CountPointsTest, GivesAFaultForEachUnknownKindAndGoesOn) {
    const auto scored = MakeQuestion({{ITEM_RADIO, 1, 0, kChecked},
                                      {kUnknownKind, 100, 100, kChecked},
                                      {ITEM_CHECK, 2, 0, kChecked},
                                      {kOtherUnknownKind, 100, 100, 0}});
    const CScore score = scored.question->CountPoints(scored.answer);
    EXPECT_EQ(score.points, 3);
    EXPECT_EQ(score.faults,
              (std::vector<CMessage>{"Недопустимый тип запроса при подсчете",
                                        "Недопустимый тип запроса при подсчете"}));
}

TEST(CountPointsTest, AnItemWithoutAnEntryCountsAsNotChecked) {
    CQuestion question;
    question.AddItem("A", ITEM_RADIO, 5, 0);
    question.AddItem("B", ITEM_CHECK, 1, -3);
    CAnswer answer;
    EXPECT_EQ(question.CountPoints(answer).points, -3);
    answer.items.push_back({kChecked});
    EXPECT_EQ(question.CountPoints(answer).points, 5 - 3);
}

TEST(CQuestionTest, AddItemAppendsToEveryArray) {
    CQuestion question;
    EXPECT_EQ(question.GetItemCount(), 0);
    question.AddItem("ПЕРВЫЙ", ITEM_TEXT, 0, 0);
    question.AddItem("ВТОРОЙ", ITEM_CHECK, 3, -4);
    question.AddItem("", kUnknownKind, 1, 2);  // the kind is not checked when it is added
    EXPECT_EQ(question.GetItemCount(), 3);
    EXPECT_EQ(question.Texts(), (std::vector<std::string>{"ПЕРВЫЙ", "ВТОРОЙ", ""}));
    EXPECT_EQ(question.Kinds(), (std::vector<CItemKind>{ITEM_TEXT, ITEM_CHECK, kUnknownKind}));
    EXPECT_EQ(question.CheckedPoints(), (std::vector<int>{0, 3, 1}));
    EXPECT_EQ(question.UncheckedPoints(), (std::vector<int>{0, -4, 2}));
}

// The items live in one block that grows as they are added and is rewritten in place: every
// item keeps its kind, points and text through growing, replacing a text and rewriting them all.
TEST(CQuestionTest, ItemsKeepTheirValuesThroughGrowingAndRewriting) {
    CQuestion question;
    std::vector<std::string> texts;
    for (int i = 0; i < 300; ++i) {
        texts.push_back(std::string(static_cast<std::size_t>(i % 7), static_cast<char>('a' + i % 26)));
        question.AddItem(texts.back(), i % 2 ? ITEM_CHECK : ITEM_RADIO, i, -i);
    }
    question.SetText(3, "a text longer than the one it replaces");
    texts[3] = "a text longer than the one it replaces";
    question.SetText(299, "");
    texts[299] = "";
    EXPECT_EQ(question.Texts(), texts);
    const struct {
        const char* name;
        std::size_t room;  // reserved for the new texts beyond the old ones
        std::string suffix;
    } cases[] = {
        {"in the room reserved", 300 * 2, "!!"},
        {"longer than the room", 0, std::string(20, '!')},
        {"shorter", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        question.Reserve(question.ItemCount(), question.TextBytes() + c.room);
        question.RewriteTexts([&](std::string_view text, std::string& out) {
            out.assign(text.substr(0, text.empty() ? 0 : 1));
            out += c.suffix;
        });
        for (std::string& text : texts)
            text = text.substr(0, text.empty() ? 0 : 1) + c.suffix;
        EXPECT_EQ(question.Texts(), texts);
    }
    for (std::size_t i = 0; i < question.ItemCount(); ++i) {
        EXPECT_EQ(question.Kind(i), i % 2 ? ITEM_CHECK : ITEM_RADIO);
        EXPECT_EQ(question.PointsChecked(i), static_cast<int>(i));
        EXPECT_EQ(question.PointsUnchecked(i), -static_cast<int>(i));
    }
}

TEST(ItemKindTest, EveryKindHasANameAndItsPlaceAmongTheAnswers) {
    const struct {
        CItemKind kind;
        const char* name;
        bool answer;
    } cases[] = {{ITEM_TEXT, "text", false},       {ITEM_RADIO, "radio", true},   {ITEM_CHECK, "check", true},
                 {ITEM_PICTURE, "picture", false}, {ITEM_ANSWER, "answer", true}};
    for (const auto& c : cases) {
        EXPECT_STREQ(ItemKindName(c.kind), c.name);
        EXPECT_EQ(IsAnswerKind(c.kind), c.answer) << c.name;
    }
    EXPECT_EQ(ItemKindName(kUnknownKind), nullptr);
    EXPECT_FALSE(IsAnswerKind(kUnknownKind));
    EXPECT_STREQ(QuestionTypeName(CQuestionType::Radio), "RADIO");
    EXPECT_STREQ(QuestionTypeName(CQuestionType::Check), "CHECK");
    EXPECT_STREQ(QuestionTypeName(CQuestionType::Word), "WORD");
    EXPECT_STREQ(QuestionTypeName(CQuestionType::Number), "NUMBER");
    EXPECT_FALSE(IsTypedQuestion(CQuestionType::Check));
    EXPECT_TRUE(IsTypedQuestion(CQuestionType::Number));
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
