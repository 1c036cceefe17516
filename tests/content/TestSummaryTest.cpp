// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSummary.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

struct CItemSpec {
    CItemKind kind;
    int checked;
    int unchecked;
};

struct CSummaryCase {
    const char* name;
    std::vector<std::vector<CItemSpec>> questions;
    CTestSummary expected;
};

TEST(SummarizeTest, GivesTheRangeOfTotals) {
    const CSummaryCase cases[] = {
        {"no questions", {}, {0, 0, 0, 0}},
        {"empty question", {{}}, {1, 0, 0, 0}},
        {"text lines only", {{{ITEM_TEXT, 0, 0}, {ITEM_TEXT, 0, 0}}}, {1, 0, 0, 0}},
        {"one right radio answer",
         {{{ITEM_TEXT, 0, 0}, {ITEM_RADIO, 1, 0}, {ITEM_RADIO, 0, 0}}},
         {1, 2, 0, 1}},
        {"radio answers of both signs",
         {{{ITEM_RADIO, -1, 0}, {ITEM_RADIO, 3, 0}, {ITEM_RADIO, 2, 0}}},
         {1, 3, -1, 3}},
        {"negative radio answers only", {{{ITEM_RADIO, -1, 0}, {ITEM_RADIO, -3, 0}}}, {1, 2, -3, 0}},
        {"positive radio answers only", {{{ITEM_RADIO, 2, 0}, {ITEM_RADIO, 5, 0}}}, {1, 2, 0, 5}},
        {"check answers",
         {{{ITEM_CHECK, 1, 0}, {ITEM_CHECK, -1, 0}, {ITEM_CHECK, 1, -1}, {ITEM_CHECK, 0, 2}}},
         {1, 4, -2, 4}},
        {"radio and check in one question", {{{ITEM_RADIO, 2, 0}, {ITEM_CHECK, 1, -1}}}, {1, 2, -1, 3}},
        // A typed text earns one answer's points or none, as a radio choice; pictures count nothing.
        {"typed answers", {{{ITEM_PICTURE, 0, 0}, {ITEM_ANSWER, 2, 0}, {ITEM_ANSWER, 1, 0}, {ITEM_ANSWER, -1, 0}}},
         {1, 3, -1, 2}},
        {"typed answers without points", {{{ITEM_ANSWER, -2, 0}, {ITEM_ANSWER, 0, 0}}}, {1, 2, -2, 0}},
        {"summed over questions",
         {{{ITEM_RADIO, 1, 0}}, {{ITEM_CHECK, 1, 0}, {ITEM_CHECK, -1, 0}}, {}},
         {3, 3, -1, 2}},
        {"no 32-bit overflow",
         {{{ITEM_CHECK, INT_MAX, INT_MIN}, {ITEM_CHECK, INT_MAX, INT_MIN}}, {{ITEM_RADIO, INT_MAX, 0}}},
         {2, 3, 2LL * INT_MIN, 3LL * INT_MAX}},
        {"unknown kinds count for nothing", {{{static_cast<CItemKind>(7), 5, -5}}}, {1, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CQuestionList questions;
        for (const auto& items : c.questions) {
            auto& question = questions.emplace_back(std::make_unique<CQuestion>());
            for (const auto& item : items)
                question->AddItem("", item.kind, item.checked, item.unchecked);
        }
        const CTestSummary summary = Summarize(questions);
        EXPECT_EQ(summary.questions, c.expected.questions);
        EXPECT_EQ(summary.answers, c.expected.answers);
        EXPECT_EQ(summary.minPoints, c.expected.minPoints);
        EXPECT_EQ(summary.maxPoints, c.expected.maxPoints);
    }
}

}  // namespace
