// SPDX-License-Identifier: GPL-3.0-or-later
#include "ItemAnalysis.h"

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <map>

#include "Codepage.h"
#include "TestParser.h"

namespace {

constexpr CTextId kLikelyText = KVIL_TRANSLATE_NOOP("ItemAnalysis", "вероятно");
constexpr CTextId kPossiblyText = KVIL_TRANSLATE_NOOP("ItemAnalysis", "возможно");
constexpr CTextId kInefficientText = KVIL_TRANSLATE_NOOP("ItemAnalysis", "различение слабое");
constexpr CTextId kTooEasyText = KVIL_TRANSLATE_NOOP("ItemAnalysis", "почти все отвечают верно");
constexpr CTextId kTooHardText = KVIL_TRANSLATE_NOOP("ItemAnalysis", "почти никто не отвечает верно");
// One more mark after those before it.
constexpr CTextId kMarkAfter = KVIL_TRANSLATE_NOOP("ItemAnalysis", "%1, %2");

// Sums in a wider type: exact for the points of any sound file, no overflow for hostile ones.
using CSum = long double;

CSum Mean(const std::vector<CSum>& values) {
    CSum sum = 0;
    for (const CSum v : values)
        sum += v;
    return sum / static_cast<CSum>(values.size());
}

// The sample covariance of two lists of one length (at least 2).
CSum Covariance(const std::vector<CSum>& a, const std::vector<CSum>& b) {
    const CSum ma = Mean(a), mb = Mean(b);
    CSum sum = 0;
    for (std::size_t k = 0; k < a.size(); ++k)
        sum += (a[k] - ma) * (b[k] - mb);
    return sum / static_cast<CSum>(a.size() - 1);
}

// The values of a list with how often each comes, in ascending order. Points take few values, so
// this is much cheaper than sorting the list.
std::vector<std::pair<CSum, std::size_t>> Histogram(const std::vector<CSum>& values) {
    // A short sorted list while the values are few; sorted whole once they are not.
    constexpr std::size_t kFewValues = 256;
    std::vector<std::pair<CSum, std::size_t>> counts;
    for (const CSum v : values) {
        const auto at = std::lower_bound(counts.begin(), counts.end(), v,
                                         [](const auto& count, CSum value) { return count.first < value; });
        if (at != counts.end() && at->first == v) {
            ++at->second;
            continue;
        }
        if (counts.size() == kFewValues) {
            std::vector<CSum> sorted = values;
            std::sort(sorted.begin(), sorted.end());
            counts.clear();
            for (const CSum s : sorted) {
                if (counts.empty() || counts.back().first != s)
                    counts.emplace_back(s, 0);
                ++counts.back().second;
            }
            return counts;
        }
        counts.insert(at, {v, 1});
    }
    return counts;
}

// The covariance of the sorted `a` beside the sorted `b`: the highest any pairing of them gives.
CSum SortedCovariance(const std::vector<CSum>& a, const std::vector<CSum>& b) {
    const auto ha = Histogram(a), hb = Histogram(b);
    const CSum ma = Mean(a), mb = Mean(b);
    CSum sum = 0;
    std::size_t i = 0, j = 0, leftA = ha.empty() ? 0 : ha[0].second, leftB = hb.empty() ? 0 : hb[0].second;
    while (i < ha.size() && j < hb.size()) {
        const std::size_t pairs = std::min(leftA, leftB);
        sum += static_cast<CSum>(pairs) * (ha[i].first - ma) * (hb[j].first - mb);
        leftA -= pairs;
        leftB -= pairs;
        if (leftA == 0 && ++i < ha.size())
            leftA = ha[i].second;
        if (leftB == 0 && ++j < hb.size())
            leftB = hb[j].second;
    }
    return sum / static_cast<CSum>(a.size() - 1);
}

// Whether every value is the same: a variance of exactly 0, which rounding would not tell.
bool AllEqual(const std::vector<CSum>& values) {
    return std::adjacent_find(values.begin(), values.end(), std::not_equal_to<>()) == values.end();
}

void AddTyped(CQuestionAnalysis& analysis, std::map<std::string, std::size_t>& groups, const std::string& text,
              std::int64_t points) {
    ++analysis.typedAnswers;
    const auto [at, added] = groups.emplace(TypedGroupKey(text), analysis.typed.size());
    if (added) {
        analysis.typed.push_back({text, 1, points, points});
        return;
    }
    CTypedGroup& group = analysis.typed[at->second];
    ++group.count;
    group.minPoints = std::min(group.minPoints, points);
    group.maxPoints = std::max(group.maxPoints, points);
}

// What one pass over the results gathers of a question.
struct CColumn {
    std::vector<CSum> x, rest;
    std::map<std::string, std::size_t> groups;  // typed texts by TypedGroupKey: their place in `typed`
    bool bestKnown = false;
};

void AddResult(CQuestionAnalysis& analysis, CColumn& column, std::size_t q, const CResultRecord& result) {
    const std::int64_t points = result.points[q];
    column.x.push_back(points);
    column.rest.push_back(static_cast<CSum>(result.total) - points);
    if (q < result.best.size()) {
        analysis.best = column.bestKnown ? std::max(analysis.best, result.best[q]) : result.best[q];
        column.bestKnown = true;
    }
    const std::optional<CAnswerCell> cell = ReadAnswerCell(result.Answer(q));
    if (!cell)
        return;
    switch (cell->kind) {
    case CAnswerCell::CKind::Unknown:
        return;
    case CAnswerCell::CKind::Chosen:
        ++analysis.answered;
        if (cell->chosen.empty())
            ++analysis.choseNothing;
        for (const int number : cell->chosen) {
            // No question has more answers than rows: a higher number (a damaged or made-up file)
            // names no answer, and must not make the table that long.
            if (static_cast<std::size_t>(number) > kMaxQuestionRows)
                continue;
            if (static_cast<std::size_t>(number) > analysis.answers.size())
                analysis.answers.resize(number);
            ++analysis.answers[number - 1].count;
        }
        return;
    case CAnswerCell::CKind::Typed:
        AddTyped(analysis, column.groups, cell->typed, points);
        return;
    }
}

void Finish(CQuestionAnalysis& analysis, CColumn& column) {
    std::vector<CSum>& x = column.x;
    std::vector<CSum>& rest = column.rest;
    for (CAnswerShare& answer : analysis.answers)
        answer.share = analysis.answered ? static_cast<double>(answer.count) / analysis.answered : 0.0;
    std::stable_sort(analysis.typed.begin(), analysis.typed.end(),
                     [](const CTypedGroup& a, const CTypedGroup& b) { return a.count > b.count; });

    analysis.pupils = x.size();
    if (x.empty())
        return;
    if (analysis.best > 0)
        analysis.facility = static_cast<double>(100 * Mean(x) / analysis.best);
    if (x.size() < 2)
        return;
    analysis.deviation = static_cast<double>(std::sqrt(Covariance(x, x)));
    if (AllEqual(x) || AllEqual(rest))
        return;
    const CSum covariance = Covariance(x, rest);
    analysis.discrimination =
        static_cast<double>(100 * covariance / std::sqrt(Covariance(x, x) * Covariance(rest, rest)));
    // Cov_max: the lowest x_i beside the lowest rest, and so on up.
    analysis.efficiency = static_cast<double>(100 * covariance / SortedCovariance(x, rest));
}

CRevision Revise(const CQuestionAnalysis& analysis) {
    CRevision revision;
    if (const auto& di = analysis.discrimination) {
        revision.likely = *di < kLikelyRevision;
        revision.possibly = !revision.likely && *di < kPossiblyRevision;
    }
    if (const auto& de = analysis.efficiency)
        revision.inefficient = *de < kInefficient;
    if (const auto& f = analysis.facility) {
        revision.tooEasy = *f > kTooEasy;
        revision.tooHard = *f < kTooHard;
    }
    return revision;
}

void AnalyseTest(CTestAnalysis& analysis, const std::vector<const CResultRecord*>& results,
                 const std::vector<std::size_t>& partOf) {
    // Each part: the questions in it that anyone was given (without `partOf`, one question each).
    std::vector<std::vector<std::size_t>> parts;
    std::vector<std::size_t> partIndex;  // part id -> index in `parts`
    for (std::size_t q = 0; q < analysis.questions.size(); ++q) {
        if (analysis.questions[q].pupils == 0)
            continue;
        if (q >= partOf.size()) {
            parts.push_back({q});
            continue;
        }
        if (partIndex.size() <= partOf[q])
            partIndex.resize(partOf[q] + 1, SIZE_MAX);
        if (partIndex[partOf[q]] == SIZE_MAX) {
            partIndex[partOf[q]] = parts.size();
            parts.emplace_back();
        }
        parts[partIndex[partOf[q]]].push_back(q);
    }
    std::vector<std::vector<CSum>> points(parts.size());
    std::vector<CSum> totals;
    for (const CResultRecord* result : results) {
        const auto given = [&](std::size_t q) { return q < result->points.size() && result->Given(q); };
        const bool whole = std::all_of(parts.begin(), parts.end(), [&](const std::vector<std::size_t>& part) {
            return std::any_of(part.begin(), part.end(), given);
        });
        if (!whole)
            continue;
        CSum total = 0;
        for (std::size_t p = 0; p < parts.size(); ++p) {
            CSum sum = 0;
            for (const std::size_t q : parts[p])
                if (given(q))
                    sum += result->points[q];
            points[p].push_back(sum);
            total += sum;
        }
        totals.push_back(total);
    }
    if (totals.size() < kAlphaPupils || parts.size() < kAlphaParts || AllEqual(totals))
        return;
    CSum variances = 0;
    for (const std::vector<CSum>& part : points)
        variances += Covariance(part, part);
    const CSum totalVariance = Covariance(totals, totals);
    const CSum count = static_cast<CSum>(parts.size());
    const CSum alpha = 100 * count / (count - 1) * (1 - variances / totalVariance);
    analysis.alpha = static_cast<double>(alpha);
    analysis.errorRatio = static_cast<double>(100 * std::sqrt(1 - alpha / 100));
    analysis.standardError = static_cast<double>(*analysis.errorRatio / 100 * std::sqrt(totalVariance));
}

}  // namespace

CTestAnalysis AnalyseItems(const std::vector<const CResultRecord*>& results, std::size_t questions,
                           const std::vector<std::size_t>& answerCounts, const std::vector<std::size_t>& partOf) {
    CTestAnalysis analysis;
    analysis.pupils = results.size();
    analysis.questions.resize(questions);
    std::vector<CColumn> columns(questions);
    for (std::size_t q = 0; q < questions && q < answerCounts.size(); ++q)
        analysis.questions[q].answers.assign(answerCounts[q], {});
    // One pass over the results, each read whole while it is at hand.
    for (const CResultRecord* result : results)
        for (std::size_t q = 0; q < questions && q < result->points.size(); ++q)
            if (result->Given(q))
                AddResult(analysis.questions[q], columns[q], q, *result);
    for (std::size_t q = 0; q < questions; ++q) {
        CQuestionAnalysis& question = analysis.questions[q];
        Finish(question, columns[q]);
        question.revision = Revise(question);
    }
    AnalyseTest(analysis, results, partOf);
    return analysis;
}

std::vector<const CResultRecord*> AllResults(const std::vector<CResultRecord>& results) {
    std::vector<const CResultRecord*> all;
    all.reserve(results.size());
    for (const CResultRecord& result : results)
        all.push_back(&result);
    return all;
}

std::vector<const CResultRecord*> CountedResults(const std::vector<CResultRecord>& results) {
    std::vector<const CResultRecord*> counted;
    counted.reserve(results.size());
    for (const CResultRecord& result : results)
        if (result.counted)
            counted.push_back(&result);
    return counted;
}

std::string TypedGroupKey(std::string_view text) {
    std::string key;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t start = text.find_first_not_of(' ', at);
        if (start == std::string_view::npos)
            break;
        std::size_t end = text.find(' ', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (!key.empty())
            key += ' ';
        key.append(text.substr(start, end - start));
        at = end;
    }
    UpperCp1251InPlace(key);
    return key;
}

CMessage RevisionText(const CRevision& revision) {
    CMessage text;
    const auto add = [&](bool mark, CTextId words) {
        if (!mark)
            return;
        text = text.Empty() ? CMessage(words) : CMessage(kMarkAfter, {text, CMessage(words)});
    };
    add(revision.likely, kLikelyText);
    add(revision.possibly, kPossiblyText);
    add(revision.inefficient, kInefficientText);
    add(revision.tooEasy, kTooEasyText);
    add(revision.tooHard, kTooHardText);
    return text;
}
