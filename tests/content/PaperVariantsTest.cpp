// SPDX-License-Identifier: GPL-3.0-or-later
#include "PaperVariants.h"

#include <gtest/gtest.h>

#include <set>

#include "ExamSession.h"
#include "Pools.h"
#include "TestLoader.h"

namespace {

CLoadedTest Load(const std::string& text) {
    CStringSource source(text);
    CLoadedTest loaded = LoadTestFrom(source);
    EXPECT_FALSE(loaded.error) << text;
    return loaded;
}

// A test that draws from pools and shuffles its questions, of every kind of question.
const char* const kDrawnTest =
    "#! SHUFFLE QUESTIONS\n"
    "@QUESTION RADIO\n@TEXT \"р1\"\n@CASE 0 \"а\"\n@CASE 3 \"б\"\n@CASE 1 \"в\"\n"
    "#! DRAW 2\n"
    "@QUESTION CHECK\n@TEXT \"ч1\"\n@ITEM 2 -1 \"а\"\n@ITEM -1 1 \"б\"\n@ITEM 1 0 \"в\"\n@TEXT \"после\"\n"
    "@QUESTION WORD\n@TEXT \"с1\"\n@ANSWER 1 \"*\"\n@ANSWER 3 \"Рим\"\n"
    "@QUESTION NUMBER\n@TEXT \"ч2\"\n@ANSWER 1 0,1 \"2\"\n@ANSWER 4 \"2\"\n@ANSWER 2 \"7\"\n"
    "@QUESTION RADIO\n@CASE -1 \"а\"\n@CASE -2 \"б\"\n"
    "#! DRAW 1\n"
    "@QUESTION WORD\n@TEXT \"с2\"\n@ANSWER 2 \"Нил\"\n@ANSWER 1 \"Амазонка\"\n"
    "@QUESTION CHECK\n@ITEM 1 0 \"а\"\n@ITEM 2 0 \"б\"\n";

TEST(PaperVariantsTest, TheBestAnswerEarnsWhatTheScoringGivesAndNoMore) {
    const struct {
        const char* name;
        std::string question;
        std::vector<std::size_t> items;
        std::optional<std::size_t> typedItem;
        int points;
    } cases[] = {
        {"the highest case", "@QUESTION RADIO\n@TEXT \"т\"\n@CASE 1 \"а\"\n@CASE 3 \"б\"\n@CASE 2 \"в\"\n", {2}, {}, 3},
        {"no case earns anything: none chosen", "@QUESTION RADIO\n@CASE -1 \"а\"\n@CASE 0 \"б\"\n", {}, {}, 0},
        {"items worth more ticked than not", "@QUESTION CHECK\n@ITEM 2 -1 \"а\"\n@ITEM -1 1 \"б\"\n@ITEM 0 0 \"в\"\n",
         {0}, {}, 3},
        {"an earlier answer takes the later one's text", "@QUESTION WORD\n@ANSWER 1 \"*\"\n@ANSWER 3 \"Рим\"\n", {}, 0,
         1},
        {"the answer worth most", "@QUESTION WORD\n@ANSWER 1 \"Рома\"\n@ANSWER 3 \"Рим\"\n", {}, 1, 3},
        {"a tolerance before an exact answer", "@QUESTION NUMBER\n@ANSWER 1 0,5 \"2\"\n@ANSWER 4 \"2\"\n", {}, 0, 1},
        {"no answer earns anything", "@QUESTION WORD\n@ANSWER -1 \"*\"\n", {}, {}, 0},
    };
    for (const auto& c : cases) {
        const CLoadedTest test = Load(c.question);
        ASSERT_EQ(test.questions.size(), 1u) << c.name;
        const CQuestion& question = *test.questions.front();
        const CBestAnswer best = BestAnswer(question);
        EXPECT_EQ(best.items, c.items) << c.name;
        EXPECT_EQ(best.typedItem, c.typedItem) << c.name;
        EXPECT_EQ(best.points, c.points) << c.name;
        EXPECT_EQ(question.CountPoints(best.answer).points, c.points) << c.name;
    }
}

// Every variant of a shuffled and drawn test: its key, answered in the session of that variant,
// scores per question what the key says, and the key's maximum is the most the variant can give.
TEST(PaperVariantsTest, EveryVariantsKeyScoresItsPointsInThatVariant) {
    // Per question of kDrawnTest: the most an answer can earn ("*" takes "Рим"; "2" within 0,1
    // takes the exact "2", so "7" is the best).
    const int kKeyPoints[] = {3, 4, 1, 2, 0, 2, 3};
    const CLoadedTest test = Load(kDrawnTest);
    const CTestSettings settings = VariantSettings(test.directives.settings);
    std::set<std::vector<std::size_t>> drawnOrders;
    for (const std::uint64_t seed : VariantSeeds(2026, 12)) {
        CExamSession session(test.questions, settings, seed);
        long long keyTotal = 0, expected = 0;
        std::vector<std::size_t> order;
        for (std::size_t position = 0; position < session.ShownCount(); ++position) {
            const std::size_t q = static_cast<std::size_t>(session.QuestionAt(static_cast<int>(position)));
            order.push_back(q);
            const CQuestion& question = *test.questions[q];
            const CBestAnswer best = BestAnswer(question);
            for (const std::size_t item : best.items)
                session.SetItemState(q, item, 1);
            if (best.typedItem)
                session.SetTyped(q, std::string(question.Text(*best.typedItem)));
            EXPECT_EQ(session.CountPoints(q).points, best.points) << "seed " << seed << ", question " << q;
            EXPECT_EQ(best.points, kKeyPoints[q]) << "seed " << seed << ", question " << q;
            // Where no earlier answer takes a later one's text, the key reaches the summary's best.
            if (q != 2 && q != 3) {
                EXPECT_EQ(best.points, BestPoints(question)) << "seed " << seed << ", question " << q;
            }
            keyTotal += best.points;
            expected += kKeyPoints[q];
        }
        EXPECT_EQ(session.ShownCount(), 4u);  // the first, outside the pools, then two and one drawn
        EXPECT_EQ(keyTotal, expected) << "seed " << seed;
        drawnOrders.insert(order);
    }
    // Twelve variants do not all draw and order the questions alike.
    EXPECT_GT(drawnOrders.size(), 1u);
}

TEST(PaperVariantsTest, VariantsShuffleAnswersEvenWhenTheTestDoesNot) {
    const CLoadedTest test = Load("#! NAVIGATION\n#! TIME 10\n@QUESTION RADIO\n@TEXT \"вопрос\"\n@CASE 1 \"а\"\n"
                                  "@CASE 0 \"б\"\n@CASE 0 \"в\"\n@CASE 0 \"г\"\n@TEXT \"после\"\n");
    ASSERT_FALSE(test.directives.settings.shuffleAnswers);
    const CTestSettings settings = VariantSettings(test.directives.settings);
    EXPECT_TRUE(settings.shuffleAnswers);
    EXPECT_FALSE(settings.navigation);
    EXPECT_EQ(settings.timeMinutes, 0);
    std::set<std::vector<std::size_t>> orders;
    for (const std::uint64_t seed : VariantSeeds(7, 10)) {
        CExamSession session(test.questions, settings, seed);
        EXPECT_EQ(session.ItemAt(0, 0), 0u);  // the text lines keep their rows
        EXPECT_EQ(session.ItemAt(0, 5), 5u);
        std::vector<std::size_t> rows;
        for (std::size_t row = 0; row < 6; ++row)
            rows.push_back(session.ItemAt(0, row));
        orders.insert(rows);
    }
    EXPECT_GT(orders.size(), 1u);
}

TEST(PaperVariantsTest, TheSameSeedGivesTheSameVariants) {
    EXPECT_EQ(VariantSeeds(99, 5), VariantSeeds(99, 5));
    EXPECT_NE(VariantSeeds(99, 5), VariantSeeds(100, 5));
    const std::vector<std::uint64_t> seeds = VariantSeeds(99, 5);
    EXPECT_EQ(std::set<std::uint64_t>(seeds.begin(), seeds.end()).size(), 5u);
    // A longer run begins as the shorter one does: variant 2 of five is variant 2 of ten.
    const std::vector<std::uint64_t> more = VariantSeeds(99, 10);
    EXPECT_TRUE(std::equal(seeds.begin(), seeds.end(), more.begin()));
}

}  // namespace
