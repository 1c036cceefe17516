// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSummary.h"

#include <algorithm>

namespace {

// How an item of `kind` counts: not at all, as a choice of one, or as a box ticked or not.
enum class CRole : std::uint8_t { None, Choice, Tick };
constexpr CRole RoleOf(CItemKind kind) {
    switch (kind) {
    case CItemKind::Text:
    case CItemKind::Picture:
        return CRole::None;
    case CItemKind::Radio:
    case CItemKind::Answer:  // the typed text earns one answer's points, or none, as a radio choice
        return CRole::Choice;
    case CItemKind::Check:
        return CRole::Tick;
    }
    return CRole::None;
}

}  // namespace

void AddToSummary(CTestSummary& summary, const CQuestion& question) {
    ++summary.questions;
    std::int64_t radioLowest = 0, radioHighest = 0;  // choosing no radio answer gives 0
    for (std::size_t i = 0; i < question.ItemCount(); ++i) {
        const std::int64_t checked = question.PointsChecked(i);
        const std::int64_t unchecked = question.PointsUnchecked(i);
        switch (RoleOf(question.Kind(i))) {
        case CRole::None:
            break;
        case CRole::Choice:
            ++summary.answers;
            radioLowest = std::min(radioLowest, checked);
            radioHighest = std::max(radioHighest, checked);
            break;
        case CRole::Tick:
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
