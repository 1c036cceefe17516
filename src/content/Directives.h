#pragma once
// Placeholder until the directive reader lands: what the directives of a test ask for.
#include <string>
#include <vector>

struct CGradeStep {
    std::string mark;
    int minimum = 0;
    bool operator==(const CGradeStep&) const = default;
};

struct CTestSettings {
    std::string journal;
    std::vector<CGradeStep> grades;
    bool navigation = false;
    bool shuffleAnswers = false;
    bool shuffleQuestions = false;  // implies shuffleAnswers
    int timeMinutes = 0;  // 0: no limit
    bool operator==(const CTestSettings&) const = default;
};

struct CDirectives {
    CTestSettings settings;
};
