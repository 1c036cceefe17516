// SPDX-License-Identifier: GPL-3.0-or-later
#include "Shuffle.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "ItemRows.h"

namespace {

std::unique_ptr<CQuestion> MakeQuestion(const std::vector<CItem>& items) {
    auto question = std::make_unique<CQuestion>();
    for (const CItem& item : items)
        question->AddItem(item.text, item.kind, item.checked, item.unchecked);
    return question;
}

struct CShuffleCase {
    const char* name;
    std::vector<CItem> items;
};
void PrintTo(const CShuffleCase& c, std::ostream* os) { *os << c.name; }

class ShuffleAnswersTest : public ::testing::TestWithParam<CShuffleCase> {};

// Over many seeds: every answer is kept with its points, text lines keep their rows, and every
// answer reaches every answer row.
TEST_P(ShuffleAnswersTest, AnswersMoveAmongAnswerRowsWithTheirPoints) {
    const auto& items = GetParam().items;
    std::vector<std::set<std::string>> reached(items.size());
    for (std::uint64_t seed = 0; seed < 200; ++seed) {
        const auto question = MakeQuestion(items);
        CShuffleRandom random(seed);
        const std::vector<std::uint32_t> rows = ShuffledRows(*question, random);
        // The question itself stays as loaded.
        ASSERT_EQ(Items(*question), items);
        ASSERT_EQ(rows.size(), items.size());
        std::vector<CItem> shuffled;
        for (const std::uint32_t item : rows) {
            ASSERT_LT(item, items.size());
            shuffled.push_back(items[item]);
        }
        for (std::size_t k = 0; k < items.size(); ++k) {
            if (items[k].kind == ITEM_TEXT)
                EXPECT_EQ(rows[k], k) << "row " << k;
            else
                EXPECT_NE(shuffled[k].kind, ITEM_TEXT) << "row " << k;
            reached[k].insert(shuffled[k].text);
        }
        std::vector<CItem> before = items, after = shuffled;
        const auto byText = [](const CItem& a, const CItem& b) { return a.text < b.text; };
        std::sort(before.begin(), before.end(), byText);
        std::sort(after.begin(), after.end(), byText);
        EXPECT_EQ(after, before);
    }
    std::size_t answers = 0;
    for (const CItem& item : items)
        answers += item.kind != ITEM_TEXT;
    for (std::size_t k = 0; k < items.size(); ++k)
        EXPECT_EQ(reached[k].size(), items[k].kind == ITEM_TEXT ? 1u : answers) << "row " << k;
}

INSTANTIATE_TEST_SUITE_P(
    Questions, ShuffleAnswersTest,
    ::testing::Values(
        CShuffleCase{"RadioWithTextBetween",
                     {{ITEM_TEXT, "Q", 0, 0},
                      {ITEM_RADIO, "A", 0, 0},
                      {ITEM_RADIO, "B", 1, 0},
                      {ITEM_TEXT, "OR", 0, 0},
                      {ITEM_RADIO, "C", 0, 0}}},
        CShuffleCase{"ChecksWithBothPoints",
                     {{ITEM_CHECK, "A", 1, 0}, {ITEM_CHECK, "B", -1, 2}, {ITEM_CHECK, "C", 3, -3}}},
        CShuffleCase{"MixedKinds",
                     {{ITEM_RADIO, "A", 2, 0}, {ITEM_TEXT, "T", 0, 0}, {ITEM_CHECK, "B", 1, 5}}},
        CShuffleCase{"OneAnswer", {{ITEM_TEXT, "Q", 0, 0}, {ITEM_RADIO, "A", 1, 0}}},
        CShuffleCase{"TextOnly", {{ITEM_TEXT, "Q", 0, 0}, {ITEM_TEXT, "R", 0, 0}}},
        CShuffleCase{"Empty", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A fixed seed gives a fixed order, the same one that reordering the rows in place gave before
// the order was kept apart from the question: repeatable orders stay what teachers have seen.
TEST(ShuffledRows, KnownOrderForASeed) {
    const auto question = MakeQuestion({{ITEM_TEXT, "Q", 0, 0},
                                        {ITEM_RADIO, "A", 1, 0},
                                        {ITEM_RADIO, "B", 0, 0},
                                        {ITEM_TEXT, "OR", 0, 0},
                                        {ITEM_RADIO, "C", 0, 0},
                                        {ITEM_RADIO, "D", 0, 0}});
    for (const std::uint64_t seed : {1u, 7u, 42u}) {
        // The same Fisher-Yates over the answer rows, applied to the texts themselves.
        CShuffleRandom reference(seed);
        std::vector<std::string> texts = question->Texts();
        const std::size_t answerRows[] = {1, 2, 4, 5};
        for (std::size_t i = 4; i > 1; --i)
            std::swap(texts[answerRows[i - 1]], texts[answerRows[reference.Below(i)]]);
        CShuffleRandom random(seed);
        const auto rows = ShuffledRows(*question, random);
        std::vector<std::string> shown;
        for (const std::uint32_t item : rows)
            shown.emplace_back(question->Text(item));
        EXPECT_EQ(shown, texts) << seed;
    }
}

TEST(ShuffledOrder, EveryQuestionOnceAndTheSameOrderForTheSameSeed) {
    for (const std::size_t count : {0u, 1u, 2u, 25u, 1000u}) {
        CShuffleRandom first(42), second(42), other(43);
        const auto order = ShuffledOrder(count, first);
        EXPECT_EQ(ShuffledOrder(count, second), order);
        std::vector<std::size_t> sorted = order;
        std::sort(sorted.begin(), sorted.end());
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(sorted[i], i);
        if (count >= 25) {
            EXPECT_NE(ShuffledOrder(count, other), order) << count;
            EXPECT_FALSE(std::is_sorted(order.begin(), order.end())) << count;
        }
    }
}

// Each of the 6 orders of three questions comes up about equally often.
TEST(ShuffledOrder, OrdersAreEquallyLikely) {
    CShuffleRandom random(1);
    std::map<std::vector<std::size_t>, int> seen;
    constexpr int kRuns = 60000;
    for (int i = 0; i < kRuns; ++i)
        ++seen[ShuffledOrder(3, random)];
    ASSERT_EQ(seen.size(), 6u);
    for (const auto& [order, times] : seen)
        EXPECT_NEAR(times, kRuns / 6, kRuns / 60);
}

// The generator's first outputs for a seed are fixed: a repeatable order does not depend on the
// compiler or the library.
TEST(ShuffleRandom, KnownSequence) {
    CShuffleRandom random(1234567);
    EXPECT_EQ(random.Next(), 6457827717110365317ull);
    EXPECT_EQ(random.Next(), 3203168211198807973ull);
    CShuffleRandom bounded(0);
    for (int i = 0; i < 1000; ++i)
        EXPECT_LT(bounded.Below(3), 3u);
}

TEST(ShuffleSeed, FixedNumberOrFresh) {
    EXPECT_EQ(ShuffleSeed(std::string_view("0")), 0u);
    EXPECT_EQ(ShuffleSeed(std::string_view("12345")), 12345u);
    EXPECT_EQ(ShuffleSeed(std::string_view("18446744073709551615")), UINT64_MAX);
    // Anything else is no fixed seed: two fresh seeds differ (2^-64 chance that they do not).
    for (const char* text : {"", "-1", "12x", " 5", "18446744073709551616"})
        EXPECT_NE(ShuffleSeed(std::string_view(text)), ShuffleSeed(std::string_view(text))) << text;
    EXPECT_NE(ShuffleSeed(std::nullopt), ShuffleSeed(std::nullopt));
}

}  // namespace
