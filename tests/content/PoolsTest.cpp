// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pools.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "ExamSession.h"
#include "TestLoader.h"

static void PrintTo(const CWarning& w, std::ostream* os) { *os << w.line << ": " << w.message; }
static void PrintTo(const CPool& p, std::ostream* os) {
    *os << "{first " << p.first << ", size " << p.size << ", draw " << p.draw << ", line " << p.line << "}";
}

namespace {

// A test of `lines` (UTF-8), loaded whole and streamed.
CLoadedTest Load(const std::string& text) {
    CStringSource source(text);
    return LoadTestFrom(source);
}

// `count` questions of one radio answer worth `points` each.
std::string Questions(int count, int points = 1) {
    std::string text;
    for (int q = 0; q < count; ++q)
        text += "@QUESTION RADIO\n@CASE " + std::to_string(points) + " \"а\"\n";
    return text;
}

TEST(PoolsTest, ADrawLineStandsWhereItIsAmongTheQuestions) {
    const struct {
        const char* name;
        std::string text;
        std::vector<CPool> pools;
        std::vector<CWarning> warnings;
    } cases[] = {
        {"no pools", Questions(3), {}, {}},
        {"one pool after two questions", Questions(2) + "#! DRAW 2\n" + Questions(5), {{2, 5, 2, 5}}, {}},
        {"a pool ended by DRAW without a number",
         "#! DRAW 1\n" + Questions(3) + "#! DRAW\n" + Questions(2), {{0, 3, 1, 1}}, {}},
        {"two pools one after the other",
         "#! DRAW 1\n" + Questions(2) + "#! DRAW 2\n" + Questions(4), {{0, 2, 1, 1}, {2, 4, 2, 6}}, {}},
        // Written inside a question, the line starts the pool after it: the question had begun.
        {"a DRAW line inside a question",
         "@QUESTION RADIO\n#! DRAW 1\n@CASE 1 \"а\"\n" + Questions(2), {{1, 2, 1, 2}}, {}},
        {"more asked than the pool has",
         Questions(1) + "#! DRAW 5\n" + Questions(3), {{1, 3, 3, 3}},
         {{3, "директива DRAW: в группе вопросов 3, выбрать 5 нельзя; даются все"}}},
        {"a pool without questions", Questions(2) + "#! DRAW 2\n", {{2, 0, 0, 5}},
         {{5, "директива DRAW: в группе вопросов 0, выбрать 2 нельзя; даются все"}}},
        {"nought is ignored", "#! DRAW 0\n" + Questions(2), {},
         {{1, "директива DRAW: нужно целое число вопросов больше 0, например #! DRAW 20; вопросы не выбираются"}}},
        {"a negative count is ignored", "#! DRAW -3\n" + Questions(2), {},
         {{1, "директива DRAW: нужно целое число вопросов больше 0, например #! DRAW 20; вопросы не выбираются"}}},
        {"a word is ignored", "#! DRAW ALL\n" + Questions(2), {},
         {{1, "директива DRAW: нужно целое число вопросов больше 0, например #! DRAW 20; вопросы не выбираются"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CLoadedTest test = Load(c.text);
        EXPECT_EQ(PoolsOf(test.directives, test.questions.size()), c.pools);
        EXPECT_EQ(test.warnings, c.warnings);
        // A streaming load finds the same pools and warnings.
        CStringSource source(c.text);
        std::size_t count = 0;
        const CLoadedTest streamed = StreamTest(source, [&](const CQuestion&) { ++count; });
        EXPECT_EQ(PoolsOf(streamed.directives, count), c.pools);
        EXPECT_EQ(streamed.warnings, c.warnings);
    }
}

TEST(PoolsTest, OnlyATestWithPoolsChangesItsDigest) {
    // A DRAW without a number is a mark as well: it is part of what the test is.
    EXPECT_NE(Load(Questions(3)).digest, Load("#! DRAW\n" + Questions(3)).digest);
    EXPECT_EQ(Load(Questions(3)).digest, Load("# a comment\n" + Questions(3)).digest);
    EXPECT_NE(Load("#! DRAW 1\n" + Questions(3)).digest, Load("#! DRAW 2\n" + Questions(3)).digest);
    EXPECT_NE(Load("#! DRAW 1\n" + Questions(3)).digest, Load(Questions(1) + "#! DRAW 1\n" + Questions(2)).digest);
}

// 6,000 draws of 20 from 60 over the seeds 0 ... 5999: each question is drawn 2,000 times on
// average; the counts pass a chi-square test of uniformity at the 1 % level (59 degrees of
// freedom: 87.17). Pairs drawn together are uniform too (1,769 degrees of freedom: 1,908.9).
TEST(PoolsTest, TheDrawIsUniformOverSeeds) {
    const std::vector<CPool> pools{{0, 60, 20, 1}};
    std::vector<double> counts(60, 0);
    std::map<std::pair<std::size_t, std::size_t>, double> pairs;
    for (std::uint64_t seed = 0; seed < 6000; ++seed) {
        const std::vector<std::size_t> given = GivenQuestions(pools, 60, seed);
        ASSERT_EQ(given.size(), 20u);
        ASSERT_TRUE(std::is_sorted(given.begin(), given.end()));
        ASSERT_EQ(std::set<std::size_t>(given.begin(), given.end()).size(), 20u);
        for (std::size_t i = 0; i < given.size(); ++i) {
            counts.at(given[i]) += 1;
            for (std::size_t j = i + 1; j < given.size(); ++j)
                pairs[{given[i], given[j]}] += 1;
        }
    }
    const double expected = 6000.0 * 20 / 60;
    double chi = 0;
    for (const double count : counts)
        chi += (count - expected) * (count - expected) / expected;
    EXPECT_LT(chi, 87.17);
    // Each pair is drawn together with probability (20 * 19) / (60 * 59).
    const double pairExpected = 6000.0 * 20 * 19 / (60 * 59);
    double pairChi = 0;
    for (std::size_t i = 0; i < 60; ++i)
        for (std::size_t j = i + 1; j < 60; ++j) {
            const double count = pairs.count({i, j}) ? pairs[{i, j}] : 0;
            pairChi += (count - pairExpected) * (count - pairExpected) / pairExpected;
        }
    EXPECT_LT(pairChi, 1908.9);
}

TEST(PoolsTest, TheSameSeedGivesTheSameQuestionsOutsidePoolsAlways) {
    const std::vector<CPool> pools{{2, 5, 2, 1}, {9, 3, 1, 9}};
    const std::vector<std::size_t> given = GivenQuestions(pools, 14, 42);
    EXPECT_EQ(given, GivenQuestions(pools, 14, 42));
    // Fixed: the same on every computer and every run.
    EXPECT_EQ(given, (std::vector<std::size_t>{0, 1, given[2], given[3], 7, 8, given[6], 12, 13}));
    EXPECT_GE(given[2], 2u);
    EXPECT_LT(given[3], 7u);
    EXPECT_LT(given[2], given[3]);
    EXPECT_GE(given[6], 9u);
    EXPECT_LT(given[6], 12u);
    std::set<std::vector<std::size_t>> seen;
    for (std::uint64_t seed = 0; seed < 50; ++seed)
        seen.insert(GivenQuestions(pools, 14, seed));
    EXPECT_GT(seen.size(), 10u);
}

TEST(PoolsTest, APoolIsOnePartOfTheConsistencyAndEveryOtherQuestionItsOwn) {
    EXPECT_EQ(PartsOf({{1, 3, 1, 1}}, 6), (std::vector<std::size_t>{0, 1, 1, 1, 2, 3}));
    EXPECT_EQ(PartsOf({{0, 2, 1, 1}, {2, 2, 1, 4}}, 4), (std::vector<std::size_t>{0, 0, 1, 1}));
    EXPECT_EQ(PartsOf({}, 3), (std::vector<std::size_t>{0, 1, 2}));
}

TEST(PoolsTest, UnevenBestPointsAreFoundPerPool) {
    const std::vector<CPool> pools{{0, 3, 1, 1}, {3, 2, 1, 5}, {5, 2, 1, 8}};
    const std::vector<int> best{2, 2, 2, 1, 3, 4, 4};
    const std::vector<CPoolMaxima> uneven = UnevenPools(pools, best);
    ASSERT_EQ(uneven.size(), 1u);
    EXPECT_EQ(uneven[0].pool, 1u);
    EXPECT_EQ(uneven[0].lowest, 1);
    EXPECT_EQ(uneven[0].highest, 3);
}

TEST(PoolsSessionTest, OnlyTheDrawnQuestionsAreShownCountedAndAnswered) {
    const CLoadedTest test = Load("#! NAVIGATION\n" + Questions(2) + "#! DRAW 3\n" + Questions(10));
    CExamSession session(test.questions, test.directives.settings, 7);
    ASSERT_EQ(session.ShownCount(), 5u);
    EXPECT_EQ(session.QuestionCount(), 12u);
    EXPECT_EQ(session.UnansweredCount(), 5u);
    EXPECT_EQ(session.QuestionAt(5), -1);
    std::vector<std::size_t> shown;
    for (int p = 0; p < 5; ++p)
        shown.push_back(static_cast<std::size_t>(session.QuestionAt(p)));
    // The file's order, the questions before the pool first.
    EXPECT_EQ(shown, GivenQuestions(PoolsOf(test.directives.settings, 12), 12, 7));
    EXPECT_EQ(shown[0], 0u);
    EXPECT_EQ(shown[1], 1u);
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
    std::size_t notGiven = 2;
    while (session.IsGiven(notGiven))
        ++notGiven;
    // A question not given takes no answer.
    EXPECT_FALSE(session.SetItemState(notGiven, 0, 1));
    EXPECT_EQ(session.ItemState(notGiven, 0), 0);
    EXPECT_FALSE(session.HasChangedAnswers());
    EXPECT_TRUE(session.SetItemState(shown[4], 0, 1));
    EXPECT_EQ(session.UnansweredCount(), 4u);
    EXPECT_EQ(session.SkippedNumbers(), (std::vector<std::size_t>{1, 2, 3, 4}));
}

TEST(PoolsSessionTest, ShuffledTheDrawnQuestionsAreAllThereInAnotherOrder) {
    const CLoadedTest plain = Load(Questions(1) + "#! DRAW 20\n" + Questions(60));
    const CLoadedTest shuffled = Load("#! SHUFFLE QUESTIONS\n" + Questions(1) + "#! DRAW 20\n" + Questions(60));
    CExamSession a(plain.questions, plain.directives.settings, 99);
    CExamSession b(shuffled.questions, shuffled.directives.settings, 99);
    ASSERT_EQ(b.ShownCount(), 21u);
    std::vector<std::size_t> inOrder, inShuffle;
    for (int p = 0; p < 21; ++p) {
        inOrder.push_back(static_cast<std::size_t>(a.QuestionAt(p)));
        inShuffle.push_back(static_cast<std::size_t>(b.QuestionAt(p)));
    }
    EXPECT_NE(inOrder, inShuffle);
    std::sort(inShuffle.begin(), inShuffle.end());
    // The same draw: SHUFFLE only reorders it.
    EXPECT_EQ(inOrder, inShuffle);
}

TEST(PoolsSessionTest, AResumedTryKeepsItsDrawAndFlags) {
    const CLoadedTest test = Load("#! NAVIGATION\n#! DRAW 3\n" + Questions(9));
    CExamSession before(test.questions, test.directives.settings, 1234);
    ASSERT_TRUE(before.SetFlaggedAt(2, true));
    ASSERT_TRUE(before.SetFlaggedAt(0, true));
    EXPECT_FALSE(before.SetFlaggedAt(0, true));
    EXPECT_EQ(before.FlaggedNumbers(), (std::vector<std::size_t>{1, 3}));
    before.SetItemState(static_cast<std::size_t>(before.QuestionAt(1)), 0, 1);
    CMessage reason;
    const auto kept = ParseRecovery(RecoveryBytes(before.Snapshot()), reason);
    ASSERT_TRUE(kept) << reason;
    CExamSession after(test.questions, test.directives.settings, kept->seed);
    ASSERT_TRUE(after.Restore(*kept, 0, 0));
    for (int p = 0; p < 3; ++p)
        EXPECT_EQ(after.QuestionAt(p), before.QuestionAt(p)) << p;
    EXPECT_EQ(after.FlaggedNumbers(), (std::vector<std::size_t>{1, 3}));
    EXPECT_EQ(after.UnansweredCount(), 2u);
    // An answer or a flag on a question the try was not given does not fit it.
    std::size_t notGiven = 0;
    while (before.IsGiven(notGiven))
        ++notGiven;
    CTryState foreign = *kept;
    foreign.flagged = {notGiven};
    CExamSession other(test.questions, test.directives.settings, kept->seed);
    EXPECT_FALSE(other.Restore(foreign, 0, 0));
    foreign = *kept;
    foreign.answers = {{notGiven, {{0, 1}}, false, ""}};
    EXPECT_FALSE(other.Restore(foreign, 0, 0));
    EXPECT_FALSE(other.Resumed());
}

}  // namespace
