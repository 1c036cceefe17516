// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnalysisFindings.h"

#include <cmath>
#include <optional>

namespace {

constexpr CTextId kQuestionFinding = KVIL_TRANSLATE_NOOP("AnalysisFindings", "вопрос %1: %2 — %3");
constexpr CTextId kFacility = KVIL_TRANSLATE_NOOP("AnalysisFindings", "лёгкость %1 %");
constexpr CTextId kDiscrimination = KVIL_TRANSLATE_NOOP("AnalysisFindings", "различение %1");
constexpr CTextId kEfficiency = KVIL_TRANSLATE_NOOP("AnalysisFindings", "эффективность %1");
// One more figure after those before it.
constexpr CTextId kFigureAfter = KVIL_TRANSLATE_NOOP("AnalysisFindings", "%1, %2");
constexpr CTextId kNobodyChose = KVIL_TRANSLATE_NOOP("AnalysisFindings", "вопрос %1, ответ %2: никто не выбрал");
constexpr CTextId kChosenMore =
    KVIL_TRANSLATE_NOOP("AnalysisFindings", "вопрос %1, ответ %2: выбрали %3, больше, чем лучший ответ %4 (выбрали %5)");

std::string Whole(double value) { return std::to_string(static_cast<long long>(std::llround(value))); }

CMessage QuestionFinding(std::size_t q, const CQuestionAnalysis& analysis) {
    std::vector<CMessage> figures;
    if (analysis.facility)
        figures.push_back(CMessage(kFacility, {Whole(*analysis.facility)}));
    if (analysis.discrimination)
        figures.push_back(CMessage(kDiscrimination, {Whole(*analysis.discrimination)}));
    if (analysis.revision.inefficient && analysis.efficiency)
        figures.push_back(CMessage(kEfficiency, {Whole(*analysis.efficiency)}));
    CMessage joined;
    for (const CMessage& figure : figures)
        joined = joined.Empty() ? figure : CMessage(kFigureAfter, {joined, figure});
    return CMessage(kQuestionFinding, {std::to_string(q + 1), joined, RevisionText(analysis.revision)});
}

}  // namespace

std::vector<const CResultRecord*> ResultsOfVersion(const std::vector<CJournalTest>& tests, std::string_view digest) {
    std::vector<const CResultRecord*> results;
    if (digest.empty())
        return results;
    for (const CJournalTest& test : tests)
        if (test.digest == digest)
            for (const CResultRecord* result : CountedResults(test.results))
                results.push_back(result);
    return results;
}

std::vector<std::size_t> AnswerCounts(const CQuestionList& questions) {
    std::vector<std::size_t> counts;
    for (const auto& question : questions) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < question->ItemCount(); ++i)
            count += IsAnswerKind(question->Kind(i)) ? 1 : 0;
        counts.push_back(count);
    }
    return counts;
}

std::vector<CAnalysisFinding> AnalysisFindings(const CQuestionList& questions, const CTestAnalysis& analysis) {
    std::vector<CAnalysisFinding> findings;
    for (std::size_t q = 0; q < questions.size() && q < analysis.questions.size(); ++q) {
        const CQuestion& question = *questions[q];
        const CQuestionAnalysis& figures = analysis.questions[q];
        if (figures.revision.Any())
            findings.push_back({question.m_line, QuestionFinding(q, figures)});
        if (figures.answered == 0)
            continue;
        // The best answer: the one that gives the most points when chosen, the first of equals.
        std::optional<std::size_t> best;
        std::vector<int> points;
        for (std::size_t i = 0; i < question.ItemCount(); ++i)
            if (IsAnswerKind(question.Kind(i)))
                points.push_back(question.PointsChecked(i));
        for (std::size_t k = 0; k < points.size(); ++k)
            if (!best || points[k] > points[*best])
                best = k;
        const std::string number = std::to_string(q + 1);
        for (std::size_t k = 0; k < points.size() && k < figures.answers.size(); ++k) {
            const std::size_t count = figures.answers[k].count;
            if (count == 0) {
                findings.push_back({question.m_line, CMessage(kNobodyChose, {number, std::to_string(k + 1)})});
            } else if (best && k != *best && count > figures.answers[*best].count) {
                findings.push_back({question.m_line,
                                    CMessage(kChosenMore, {number, std::to_string(k + 1), std::to_string(count),
                                                           std::to_string(*best + 1),
                                                           std::to_string(figures.answers[*best].count)})});
            }
        }
    }
    return findings;
}
