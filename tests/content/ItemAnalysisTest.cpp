// SPDX-License-Identifier: GPL-3.0-or-later
#include "ItemAnalysis.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "Journal.h"
#include "TestParser.h"

namespace {

constexpr double kNear = 1e-9;

// A result with `points` per question (nothing: not given) and the best row `best`.
CResultRecord Result(const std::vector<std::optional<std::int64_t>>& points, const std::vector<std::int64_t>& best,
                     const std::vector<std::string>& answers = {}) {
    CResultRecord record;
    bool drawn = false;
    for (const auto& p : points) {
        record.points.push_back(p.value_or(0));
        record.given.push_back(p.has_value());
        drawn = drawn || !p;
        record.total += p.value_or(0);
    }
    if (!drawn)
        record.given.clear();
    record.best = best;
    record.answers = answers;
    return record;
}

CTestAnalysis Analyse(const std::vector<CResultRecord>& results, const std::vector<std::size_t>& answerCounts = {}) {
    return AnalyseItems(AllResults(results), results.empty() ? 0 : results.front().points.size(), answerCounts);
}

// One question's figures as computed by hand from the definitions (none: the figure is empty).
struct CExpected {
    std::optional<double> facility, deviation, discrimination, efficiency;
    CRevision revision;
};

void ExpectFigure(const std::optional<double>& actual, const std::optional<double>& expected, const char* what,
                  std::size_t q) {
    ASSERT_EQ(actual.has_value(), expected.has_value()) << what << " of question " << q + 1;
    if (expected) {
        EXPECT_NEAR(*actual, *expected, kNear) << what << " of question " << q + 1;
    }
}

void ExpectQuestions(const CTestAnalysis& analysis, const std::vector<CExpected>& expected) {
    ASSERT_EQ(analysis.questions.size(), expected.size());
    for (std::size_t q = 0; q < expected.size(); ++q) {
        const CQuestionAnalysis& a = analysis.questions[q];
        ExpectFigure(a.facility, expected[q].facility, "facility", q);
        ExpectFigure(a.deviation, expected[q].deviation, "deviation", q);
        ExpectFigure(a.discrimination, expected[q].discrimination, "discrimination", q);
        ExpectFigure(a.efficiency, expected[q].efficiency, "efficiency", q);
        EXPECT_EQ(a.revision, expected[q].revision) << "revision of question " << q + 1;
    }
}

CRevision Marks(bool likely, bool possibly, bool inefficient, bool easy, bool hard) {
    return {likely, possibly, inefficient, easy, hard};
}

// Five pupils, three questions: F = 100·mean/best, SD, DI = 100·r(x, X−x), DE = 100·Cov/Cov_max with
// Cov_max pairing the sorted columns; α = 100·3/2·(1 − (0,8 + 0,3 + 0,3)/1,5) = 33,3…
TEST(ItemAnalysisTest, FiguresOfAHandComputedTable) {
    const std::vector<std::int64_t> best = {2, 1, 1};
    const CTestAnalysis analysis = Analyse({Result({2, 1, 1}, best), Result({1, 1, 0}, best), Result({0, 0, 1}, best),
                                            Result({2, 0, 0}, best), Result({2, 1, 1}, best)});
    ExpectQuestions(analysis, {
                                  {70.0, 0.8944271909999159, 20.04459314343183, 23.076923076923077,
                                   Marks(true, false, false, false, false)},
                                  {60.0, 0.5477225575051661, 45.64354645876384, 50.0,
                                   Marks(false, true, false, false, false)},
                                  {60.0, 0.5477225575051661, 0.0, 0.0, Marks(true, false, true, false, false)},
                              });
    ASSERT_TRUE(analysis.alpha && analysis.errorRatio && analysis.standardError);
    EXPECT_NEAR(*analysis.alpha, 100.0 / 3, kNear);
    EXPECT_NEAR(*analysis.errorRatio, 81.6496580927726, kNear);
    EXPECT_NEAR(*analysis.standardError, 1.0954451150103321, kNear);
    EXPECT_EQ(analysis.pupils, 5u);
    EXPECT_EQ(analysis.questions[0].pupils, 5u);
}

// Negative points: a mean of 0 is a facility of 0, and the spread counts below zero too.
TEST(ItemAnalysisTest, NegativePoints) {
    const std::vector<std::int64_t> best = {1, 1, 2};
    const CTestAnalysis analysis = Analyse({Result({1, -1, 2}, best), Result({-1, -1, 0}, best),
                                            Result({1, 1, 2}, best), Result({-1, 1, 1}, best)});
    ExpectQuestions(analysis, {
                                  {0.0, 1.1547005383792515, 50.709255283711, 60.0,
                                   Marks(false, false, false, false, true)},
                                  {0.0, 1.1547005383792515, 14.002800840280097, 14.285714285714283,
                                   Marks(true, false, true, false, true)},
                                  {62.5, 0.9574271077563381, 85.28028654224417, 100.0, {}},
                              });
    ASSERT_TRUE(analysis.alpha);
    EXPECT_NEAR(*analysis.alpha, 64.0, kNear);
    EXPECT_NEAR(*analysis.errorRatio, 60.0, kNear);
    EXPECT_NEAR(*analysis.standardError, 1.5, kNear);
}

// Everybody right: no spread, so no discrimination; the question is named too easy. α counts it.
TEST(ItemAnalysisTest, AQuestionEverybodyGetsRight) {
    const std::vector<std::int64_t> best = {1, 1};
    const CTestAnalysis analysis =
        Analyse({Result({1, 0}, best), Result({1, 1}, best), Result({1, 0}, best)});
    ExpectQuestions(analysis, {
                                  {100.0, 0.0, std::nullopt, std::nullopt, Marks(false, false, false, true, false)},
                                  {100.0 / 3, 0.5773502691896257, std::nullopt, std::nullopt, {}},
                              });
    ASSERT_TRUE(analysis.alpha);
    EXPECT_NEAR(*analysis.alpha, 0.0, kNear);
    EXPECT_NEAR(*analysis.errorRatio, 100.0, kNear);
    EXPECT_NEAR(*analysis.standardError, 0.5773502691896257, kNear);
}

// A drawn test: nobody is given every question, so α over questions has no pupil; over the pools
// (the first question its own part, the pool of the other three one part) it has all four.
// By hand: parts (2,1) (0,0) (1,1) (2,0); Var 11/12 and 1/3, Var(X) 19/12: α = 2 · (1 − 15/19).
TEST(ItemAnalysisTest, ADrawnTestsConsistencyIsOverItsPools) {
    const std::vector<std::int64_t> best = {2, 1, 1, 1};
    const std::vector<CResultRecord> results = {
        Result({2, 1, std::nullopt, std::nullopt}, best), Result({0, std::nullopt, 0, std::nullopt}, best),
        Result({1, std::nullopt, std::nullopt, 1}, best), Result({2, 0, std::nullopt, std::nullopt}, best)};
    EXPECT_FALSE(Analyse(results).alpha);
    const CTestAnalysis pooled = AnalyseItems(AllResults(results), 4, {}, {0, 1, 1, 1});
    ASSERT_TRUE(pooled.alpha);
    EXPECT_NEAR(*pooled.alpha, 200.0 * (1 - 15.0 / 19), kNear);
    // The questions' own figures do not change with the parts.
    EXPECT_EQ(pooled.questions[1].pupils, 2u);
    EXPECT_EQ(pooled.questions[0].facility, Analyse(results).questions[0].facility);
}

TEST(ItemAnalysisTest, OnePupilHasAFacilityAndNothingElse) {
    const CTestAnalysis analysis = Analyse({Result({1, 0, 2}, {2, 1, 2})});
    ExpectQuestions(analysis, {
                                  {50.0, std::nullopt, std::nullopt, std::nullopt, {}},
                                  {0.0, std::nullopt, std::nullopt, std::nullopt, Marks(false, false, false, false, true)},
                                  {100.0, std::nullopt, std::nullopt, std::nullopt, Marks(false, false, false, true, false)},
                              });
    EXPECT_FALSE(analysis.alpha);
    EXPECT_FALSE(analysis.errorRatio);
    EXPECT_FALSE(analysis.standardError);
}

// Two points always lie on a line: r is ±1; α needs three pupils.
TEST(ItemAnalysisTest, TwoPupils) {
    const std::vector<std::int64_t> best = {1, 1};
    const CTestAnalysis analysis = Analyse({Result({1, 1}, best), Result({0, 0}, best)});
    ExpectQuestions(analysis, {
                                  {50.0, 0.7071067811865476, 100.0, 100.0, {}},
                                  {50.0, 0.7071067811865476, 100.0, 100.0, {}},
                              });
    EXPECT_FALSE(analysis.alpha);
}

// A best score of 0 or less gives no facility; a question given to nobody has no figure at all.
TEST(ItemAnalysisTest, NoFacilityWithoutAPositiveBest) {
    const CTestAnalysis analysis =
        Analyse({Result({0, -1, std::nullopt}, {0, -1, 1}), Result({0, 0, std::nullopt}, {0, -1, 1})});
    EXPECT_FALSE(analysis.questions[0].facility);
    EXPECT_FALSE(analysis.questions[1].facility);
    EXPECT_EQ(analysis.questions[2].pupils, 0u);
    ExpectQuestions(analysis, {{std::nullopt, 0.0, std::nullopt, std::nullopt, {}},
                               {std::nullopt, 0.7071067811865476, std::nullopt, std::nullopt, {}}, {}});
}

// With a draw, a question counts over those given it, and α over those given every question.
TEST(ItemAnalysisTest, AQuestionCountsOverThePupilsGivenIt) {
    const std::vector<std::int64_t> best = {1, 1, 1};
    const CTestAnalysis analysis =
        Analyse({Result({1, 1, std::nullopt}, best), Result({0, std::nullopt, 1}, best), Result({1, 0, 0}, best),
                 Result({0, 0, 1}, best), Result({1, 1, 1}, best)});
    EXPECT_EQ(analysis.questions[0].pupils, 5u);
    EXPECT_EQ(analysis.questions[1].pupils, 4u);
    EXPECT_EQ(analysis.questions[2].pupils, 4u);
    // Question 2 over pupils 1, 3, 4, 5: x = 1 0 0 1, X − x = 1 1 1 2.
    ASSERT_TRUE(analysis.questions[1].facility);
    EXPECT_NEAR(*analysis.questions[1].facility, 50.0, kNear);
    ASSERT_TRUE(analysis.questions[1].discrimination);
    EXPECT_NEAR(*analysis.questions[1].discrimination, 57.735026918962575, kNear);
    // Only pupils 3, 4 and 5 were given all three: X = 1 1 3, Σ Var = 1/3 + 1/3 + 1/3, Var X = 4/3.
    ASSERT_TRUE(analysis.alpha);
    EXPECT_NEAR(*analysis.alpha, 100.0 * 3 / 2 * (1 - 1.0 / (4.0 / 3)), kNear);
}

// The counts of the chosen answers from the answers row; results without it count in the points.
TEST(ItemAnalysisTest, CountsOfTheChosenAnswers) {
    const std::vector<std::int64_t> best = {1, 2};
    std::vector<CResultRecord> results = {
        Result({1, 2}, best, {"2", "1,3"}), Result({0, 1}, best, {"1", "3"}), Result({1, 0}, best, {"2", ""}),
        Result({0, 0}, best, {"?", "?"}), Result({1, 2}, best),  // a version 1 file: points only
    };
    const CTestAnalysis analysis = Analyse(results, {3, 4});
    const CQuestionAnalysis& first = analysis.questions[0];
    EXPECT_EQ(first.pupils, 5u);
    EXPECT_EQ(first.answered, 3u);
    EXPECT_EQ(first.answers,
              (std::vector<CAnswerShare>{{1, 1.0 / 3}, {2, 2.0 / 3}, {0, 0.0}}));
    EXPECT_EQ(first.choseNothing, 0u);
    const CQuestionAnalysis& second = analysis.questions[1];
    EXPECT_EQ(second.answered, 3u);
    EXPECT_EQ(second.answers, (std::vector<CAnswerShare>{{1, 1.0 / 3}, {0, 0.0}, {2, 2.0 / 3}, {0, 0.0}}));
    EXPECT_EQ(second.choseNothing, 1u);
    // Without the test's counts, as many answers as the highest chosen.
    EXPECT_EQ(Analyse(results).questions[1].answers.size(), 3u);
    // A number no question can have (more than its most rows) names no answer.
    std::vector<CResultRecord> damaged = results;
    damaged.push_back(Result({0, 1}, best, {"1", "2," + std::to_string(kMaxQuestionRows + 1) + ",866666"}));
    const CTestAnalysis withDamaged = Analyse(damaged);
    EXPECT_EQ(withDamaged.questions[1].answers.size(), 3u);
    EXPECT_EQ(withDamaged.questions[1].answers[1].count, 1u);
    EXPECT_EQ(withDamaged.questions[1].answered, 4u);
    ASSERT_TRUE(first.facility);
    EXPECT_NEAR(*first.facility, 60.0, kNear);
}

// Typed texts grouped as the scoring compares them, the most frequent first, with their points.
TEST(ItemAnalysisTest, TypedTextsAreGrouped) {
    const std::vector<std::int64_t> best = {2};
    const CTestAnalysis analysis = Analyse({
        Result({0}, best, {":Лондон"}),
        Result({2}, best, {":Париж"}),
        Result({2}, best, {":  париж "}),
        Result({1}, best, {":ПАРИЖ"}),
        Result({0}, best, {":Рим"}),
        Result({0}, best, {":лондон"}),
        Result({0}, best, {":рим  на  Тибре"}),
        Result({0}, best, {":Рим на тибре"}),
        Result({0}, best, {":Рим на тибре"}),
    });
    const CQuestionAnalysis& question = analysis.questions[0];
    EXPECT_EQ(question.typedAnswers, 9u);
    EXPECT_EQ(question.answered, 0u);
    EXPECT_EQ(question.typed, (std::vector<CTypedGroup>{
                                  {"Париж", 3, 1, 2},
                                  {"рим  на  Тибре", 3, 0, 0},
                                  {"Лондон", 2, 0, 0},
                                  {"Рим", 1, 0, 0},
                              }));
}

TEST(ItemAnalysisTest, RevisionTexts) {
    EXPECT_EQ(RevisionText({}), "");
    EXPECT_EQ(RevisionText(Marks(true, false, true, false, false)), "вероятно, различение слабое");
    EXPECT_EQ(RevisionText(Marks(false, true, false, true, false)), "возможно, почти все отвечают верно");
    EXPECT_EQ(RevisionText(Marks(false, false, false, false, true)), "почти никто не отвечает верно");
}

// The bounds themselves pass: a discrimination of exactly 50 has no mark.
TEST(ItemAnalysisTest, BoundsOfTheMarks) {
    const std::vector<std::int64_t> best = {1, 1};
    CTestAnalysis analysis = Analyse({Result({1, 1}, best), Result({0, 0}, best), Result({1, 0}, best)});
    ASSERT_TRUE(analysis.questions[0].discrimination);
    EXPECT_NEAR(*analysis.questions[0].discrimination, 50.0, kNear);
    EXPECT_FALSE(analysis.questions[0].revision.possibly);
    EXPECT_FALSE(analysis.questions[0].revision.likely);
}

}  // namespace

namespace {

// The figures count one try per pupil, as the journal groups them: the best try by default.
TEST(ItemAnalysisTest, EachPupilCountsOnceByTheirCountedTry) {
    const std::vector<std::int64_t> best{1};
    std::vector<CResultRecord> results{Result({0}, best), Result({1}, best), Result({1}, best)};
    const char* surnames[] = {"Иванов", "Иванов", "Петров"};
    for (std::size_t r = 0; r < results.size(); ++r) {
        results[r].test = "t.kvil";
        results[r].surname = surnames[r];
        results[r].finishedAt = static_cast<std::int64_t>(r);
    }
    const std::vector<CJournalTest> tests = GroupByTest(results);
    ASSERT_EQ(tests.size(), 1u);
    const CTestAnalysis counted = AnalyseItems(CountedResults(tests[0].results), 1);
    ASSERT_TRUE(counted.questions[0].facility);
    EXPECT_NEAR(*counted.questions[0].facility, 100.0, kNear);
    const CTestAnalysis all = AnalyseItems(AllResults(tests[0].results), 1);
    EXPECT_NEAR(*all.questions[0].facility, 200.0 / 3, kNear);
}

}  // namespace
