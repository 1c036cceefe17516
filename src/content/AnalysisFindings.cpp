#include "AnalysisFindings.h"

#include <cmath>
#include <optional>

namespace {

constexpr std::string_view kQuestion = "вопрос ";
constexpr std::string_view kAnswer = ", ответ ";
constexpr std::string_view kFacility = "лёгкость ";
constexpr std::string_view kPercent = " %";
constexpr std::string_view kDiscrimination = "различение ";
constexpr std::string_view kEfficiency = "эффективность ";
constexpr std::string_view kDash = " — ";
constexpr std::string_view kNobodyChose = ": никто не выбрал";
constexpr std::string_view kChosenMore = ": выбрали ";
constexpr std::string_view kMoreThanBest = ", больше, чем лучший ответ ";
constexpr std::string_view kBestChosen = " (выбрали ";

std::string Whole(double value) { return std::to_string(static_cast<long long>(std::llround(value))); }

std::string QuestionFinding(std::size_t q, const CQuestionAnalysis& analysis) {
    std::string text = std::string(kQuestion) + std::to_string(q + 1) + ": ";
    std::vector<std::string> figures;
    if (analysis.facility)
        figures.push_back(std::string(kFacility) + Whole(*analysis.facility) + std::string(kPercent));
    if (analysis.discrimination)
        figures.push_back(std::string(kDiscrimination) + Whole(*analysis.discrimination));
    if (analysis.revision.inefficient && analysis.efficiency)
        figures.push_back(std::string(kEfficiency) + Whole(*analysis.efficiency));
    for (std::size_t i = 0; i < figures.size(); ++i)
        text += (i ? ", " : "") + figures[i];
    return text + std::string(kDash) + RevisionText(analysis.revision);
}

}  // namespace

std::vector<const CResultRecord*> ResultsOfVersion(const std::vector<CJournalTest>& tests, std::string_view digest) {
    std::vector<const CResultRecord*> results;
    if (digest.empty())
        return results;
    for (const CJournalTest& test : tests)
        if (test.digest == digest)
            for (const CResultRecord& result : test.results)
                results.push_back(&result);
    return results;
}

std::vector<std::size_t> AnswerCounts(const CQuestionList& questions) {
    std::vector<std::size_t> counts;
    for (const auto& question : questions) {
        std::size_t count = 0;
        for (const CItemKind kind : question->m_kinds)
            count += IsAnswerKind(kind) ? 1 : 0;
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
        for (std::size_t i = 0; i < question.m_kinds.size(); ++i)
            if (IsAnswerKind(question.m_kinds[i]))
                points.push_back(question.m_pointsChecked[i]);
        for (std::size_t k = 0; k < points.size(); ++k)
            if (!best || points[k] > points[*best])
                best = k;
        const std::string answerStart = std::string(kQuestion) + std::to_string(q + 1) + std::string(kAnswer);
        for (std::size_t k = 0; k < points.size() && k < figures.answers.size(); ++k) {
            const std::size_t count = figures.answers[k].count;
            std::string text = answerStart + std::to_string(k + 1);
            if (count == 0) {
                findings.push_back({question.m_line, text + std::string(kNobodyChose)});
            } else if (best && k != *best && count > figures.answers[*best].count) {
                text += std::string(kChosenMore) + std::to_string(count) + std::string(kMoreThanBest) +
                    std::to_string(*best + 1) + std::string(kBestChosen) +
                    std::to_string(figures.answers[*best].count) + ")";
                findings.push_back({question.m_line, text});
            }
        }
    }
    return findings;
}
