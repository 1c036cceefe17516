// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The item analysis brought back to the test's lines: what the checker says of a test file given
// the results of its version.
#include <string>
#include <string_view>
#include <vector>

#include "ItemAnalysis.h"
#include "Journal.h"
#include "Question.h"

struct CAnalysisFinding {
    long long line = 0;  // the @QUESTION line of the question it is about
    CMessage text;  // "вопрос 3: лёгкость 97 %, различение 4 — почти все отвечают верно"
    bool operator==(const CAnalysisFinding&) const = default;
};

// The results of the version `digest` among `tests`, whatever name the test file had.
std::vector<const CResultRecord*> ResultsOfVersion(const std::vector<CJournalTest>& tests, std::string_view digest);
// The number of answers of each question (its items of an answering kind).
std::vector<std::size_t> AnswerCounts(const CQuestionList& questions);
// For each question in file order: one finding when it is marked for revision, then one per answer
// that nobody chose or that more pupils chose than its best answer (when the answers are known).
std::vector<CAnalysisFinding> AnalysisFindings(const CQuestionList& questions, const CTestAnalysis& analysis);
