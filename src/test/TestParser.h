#pragma once
// The parser of test description files: one line at a time, stopping at the first error.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Question.h"
#include "TestReader.h"

struct CParseError {
    int line = 0;         // 1-based line number in the file
    std::string message;  // e.g. "Команда не опознана"
    // The message as the box shows it: the message directly followed by " ,строка N".
    std::string Text() const;
};

class CTestParser {
public:
    // Questions are appended to `questions` (which the caller has emptied).
    explicit CTestParser(CQuestionList& questions);
    // Parses the next line; false once an error has ended the parse (later lines are ignored).
    bool ParseLine(std::string_view line);
    // Appends the question in progress; returns the error that ended the parse, if any.
    std::optional<CParseError> Finish();
private:
    void BeginQuestion();
    bool AddItem(std::string_view text, int kind, int pointsChecked, int pointsUnchecked);
    bool Fail(std::string_view message);  // records the error of the present line; false

    CQuestionList& m_questions;
    std::unique_ptr<CQuestion> m_inProgress;
    int m_lineIndex = 0;
    std::optional<CParseError> m_error;
    std::string m_work;  // the working copy, reused between lines
};

// Parses a whole list of lines.
std::optional<CParseError> ParseTest(const std::vector<std::string>& lines, CQuestionList& questions);

struct CLoadResult {
    CEncoding encoding = CEncoding::Cp866;
    std::optional<CParseError> error;
};

// Detects, reads and parses `source`, stopping the reading at the first parse error.
// Keeps the lines read in `lines` when given. Throws CReadError when reading fails.
CLoadResult LoadTest(CByteSource& source, CQuestionList& questions,
                     std::vector<std::string>* lines = nullptr);
