#pragma once
// A test as loaded: what one reading of its file gives. It never changes once loaded.
#include <optional>
#include <string>
#include <vector>

#include "Directives.h"
#include "Question.h"
#include "TestParser.h"
#include "Warnings.h"

struct CLoadedTest {
    CQuestionList questions;
    CDirectives directives;
    std::vector<CWarning> warnings;  // in line order
    CEncoding encoding = CEncoding::Cp866;
    std::optional<CParseError> error;  // the error that ended the reading, if any
    std::string digest;
};
