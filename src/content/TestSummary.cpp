#include "TestSummary.h"

#include <algorithm>

void AddToSummary(CTestSummary& summary, const CQuestion& question) {
    ++summary.questions;
    std::int64_t radioLowest = 0, radioHighest = 0;  // choosing no radio answer gives 0
    for (std::size_t i = 0; i < question.m_kinds.size(); ++i) {
        const std::int64_t checked = question.m_pointsChecked[i];
        const std::int64_t unchecked = question.m_pointsUnchecked[i];
        switch (question.m_kinds[i]) {
        case CItemKind::Text:
        case CItemKind::Picture:
            break;
        case CItemKind::Answer:  // the typed text earns one answer's points, or none, as a radio choice
        case CItemKind::Radio:
            ++summary.answers;
            radioLowest = std::min(radioLowest, checked);
            radioHighest = std::max(radioHighest, checked);
            break;
        case CItemKind::Check:
            ++summary.answers;
            summary.minPoints += std::min(checked, unchecked);
            summary.maxPoints += std::max(checked, unchecked);
            break;
        }
    }
    summary.minPoints += radioLowest;
    summary.maxPoints += radioHighest;
}

CTestSummary Summarize(const CQuestionList& questions) {
    CTestSummary summary;
    for (const auto& question : questions)
        AddToSummary(summary, *question);
    return summary;
}
