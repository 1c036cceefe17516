// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The results report shown to the pupil when the test is finished.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Message.h"

// classIndex: 0 for the 1st class .. 10 for the 11th, -1 for none; letterIndex: 0..5 for А..Е, -1 for
// none (a list left without a choice prints empty in the class line); moment: seconds since
// 1970-01-01 UTC, shown in local time. Every line ends with "\r\n". The words are said through
// `translate` (Russian without it); the layout is the same in every language.
std::string BuildResultReport(const std::string& surname, const std::string& firstName, int classIndex,
                              int letterIndex, std::int64_t moment, const std::vector<int>& points,
                              const CTranslate& translate = {});

// The lines a grade scale adds after the total.
struct CReportGrade {
    std::int64_t maximum = 0;  // the highest total a pupil can reach
    std::string grade;  // the mark, or "-" below every step
};
// The same report, followed by "МАКСИМУМ: 39" and "ОЦЕНКА: 5" when `grade` is given.
std::string BuildResultReport(const std::string& surname, const std::string& firstName, int classIndex,
                              int letterIndex, std::int64_t moment, const std::vector<int>& points,
                              const std::optional<CReportGrade>& grade, const CTranslate& translate = {});
// The same report for a try given only some of the questions: `numbers` holds, for each entry of
// `points`, the question's number in the file (from 1), which its line shows; empty: 1, 2, 3 ...
std::string BuildResultReport(const std::string& surname, const std::string& firstName, int classIndex,
                              int letterIndex, std::int64_t moment, const std::vector<int>& points,
                              const std::optional<CReportGrade>& grade, const std::vector<std::size_t>& numbers,
                              const CTranslate& translate = {});
