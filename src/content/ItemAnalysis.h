// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which questions work: the item analysis of one test's results. Every figure of it is computed
// here and nowhere else, over the results the caller chooses (one try per pupil, the pupils of a
// filter). x_i is a pupil's points on question i, X the pupil's total; variances are those of a
// sample; points may be negative, so nothing assumes a minimum of 0. A question counts over the
// pupils who were given it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Message.h"
#include "ResultFile.h"

// Why a question may need revising. The bounds themselves pass.
struct CRevision {
    bool likely = false;  // discrimination under kLikelyRevision
    bool possibly = false;  // discrimination from kLikelyRevision up to under kPossiblyRevision
    bool inefficient = false;  // discriminative efficiency under kInefficient
    bool tooEasy = false;  // facility over kTooEasy
    bool tooHard = false;  // facility under kTooHard
    bool Any() const { return likely || possibly || inefficient || tooEasy || tooHard; }
    bool operator==(const CRevision&) const = default;
};
constexpr double kLikelyRevision = 30;
constexpr double kPossiblyRevision = 50;
constexpr double kInefficient = 15;
constexpr double kTooEasy = 95;
constexpr double kTooHard = 5;

// How many pupils chose one answer, and their share of the pupils whose answer is known.
struct CAnswerShare {
    std::size_t count = 0;
    double share = 0;  // 0…1
    bool operator==(const CAnswerShare&) const = default;
};

// Typed texts that the scoring takes for one: the blanks at the ends and between words do not
// count, nor the case of letters.
struct CTypedGroup {
    std::string text;  // as the first pupil of the group typed it (escaped, as stored)
    std::size_t count = 0;
    std::int64_t minPoints = 0, maxPoints = 0;  // the points the group's pupils got
    bool operator==(const CTypedGroup&) const = default;
};

struct CQuestionAnalysis {
    std::size_t pupils = 0;  // given the question
    std::int64_t best = 0;  // the question's best score (the highest of the results' best rows)
    std::optional<double> facility;  // 100 · mean(x_i) / best_i; none when best_i ≤ 0 or no pupil
    std::optional<double> deviation;  // SD(x_i); none under two pupils
    std::optional<double> discrimination;  // 100 · corr(x_i, X − x_i); none when a variance is 0
    std::optional<double> efficiency;  // 100 · Cov(x_i, X − x_i) / Cov_max; none when Cov_max is 0
    // The chosen answers, from the results that record them.
    std::size_t answered = 0;  // pupils whose choice is known
    std::vector<CAnswerShare> answers;  // [k]: answer k + 1 (among the question's answers, file order)
    std::size_t choseNothing = 0;  // of `answered`, those who chose none
    std::size_t typedAnswers = 0;  // pupils whose typed text is known
    std::vector<CTypedGroup> typed;  // the most frequent first, then in the order first typed
    CRevision revision;
};

struct CTestAnalysis {
    std::size_t pupils = 0;
    std::vector<CQuestionAnalysis> questions;
    // Cronbach's α as a per cent over the pupils given every question that any was given, the
    // questions being the parts: 100 · P/(P−1) · (1 − Σ Var(x_i) / Var(X)); none under
    // kAlphaPupils such pupils or kAlphaParts parts, or when Var(X) is 0.
    std::optional<double> alpha;
    std::optional<double> errorRatio;  // 100 · √(1 − α/100)
    std::optional<double> standardError;  // errorRatio / 100 · SD(X)
};
constexpr std::size_t kAlphaPupils = 3;
constexpr std::size_t kAlphaParts = 2;

// The analysis of `questions` questions over `results`. `answerCounts`, when given, is the number
// of answers of each question (from the test file), so that an answer nobody chose is counted too;
// otherwise each question has as many as the highest number chosen.
// `partOf`, when given, is the part of α each question belongs to (PartsOf: a pool of drawn
// questions is one part, its points each pupil's points on the questions of it he was given); α
// then counts the pupils given some question of every part.
CTestAnalysis AnalyseItems(const std::vector<const CResultRecord*>& results, std::size_t questions,
                           const std::vector<std::size_t>& answerCounts = {},
                           const std::vector<std::size_t>& partOf = {});
// Every result of `results`.
std::vector<const CResultRecord*> AllResults(const std::vector<CResultRecord>& results);
// The results the figures count: one try per pupil as the journal's choice of tries says.
std::vector<const CResultRecord*> CountedResults(const std::vector<CResultRecord>& results);

// The key under which a typed text is grouped.
std::string TypedGroupKey(std::string_view text);

// What a revision mark says: "вероятно", "возможно", "различение слабое" (efficiency),
// "почти все отвечают верно" (too easy), "почти никто не отвечает верно" (too hard), joined by
// ", "; empty when there is none.
CMessage RevisionText(const CRevision& revision);
