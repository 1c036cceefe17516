// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The items of a question without its controls: what a test or a fuzz target keeps of each
// question that a streaming load hands out and does not keep.
#include <memory>

#include "Question.h"

inline std::unique_ptr<CQuestion> CopyItems(const CQuestion& question) {
    auto copy = std::make_unique<CQuestion>();
    for (int i = 0; i < question.GetItemCount(); ++i)
        copy->AddItem(question.Text(i), question.Kind(i), question.PointsChecked(i),
                      question.PointsUnchecked(i));
    return copy;
}

// The items without their texts: what a streaming load hands out, to compare with a whole load.
inline CQuestionList CopyWithoutTexts(const CQuestionList& questions) {
    CQuestionList copies;
    for (const auto& question : questions) {
        copies.push_back(std::make_unique<CQuestion>());
        for (int i = 0; i < question->GetItemCount(); ++i)
            copies.back()->AddItem({}, question->Kind(i), question->PointsChecked(i),
                                   question->PointsUnchecked(i));
    }
    return copies;
}
