// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Figures of a parsed test for the teacher's checker.
#include <cstdint>

#include "Question.h"

struct CTestSummary {
    std::int64_t questions = 0;
    std::int64_t answers = 0;  // radio and check answers
    std::int64_t minPoints = 0;  // the lowest total a pupil can reach
    std::int64_t maxPoints = 0;  // the highest total a pupil can reach
};

// Per question: the radio answers give min(0, lowest) .. max(0, highest) of their points (one or none
// is chosen), each check answer gives the min .. max of its two values, text lines give 0.
CTestSummary Summarize(const CQuestionList& questions);
// Adds one question to `summary`; Summarize is this over every question.
void AddToSummary(CTestSummary& summary, const CQuestion& question);
