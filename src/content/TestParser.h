#pragma once
// The parser of test description files: one line at a time, stopping at the first error.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Directives.h"
#include "LineStore.h"
#include "Question.h"
#include "TestReader.h"
#include "Warnings.h"

struct CParseError {
    long long line = 0;  // 1-based line number in the file (a file may hold more lines than int counts)
    std::string message;  // e.g. "Команда не опознана"
    std::string note;  // what was expected, when that helps; empty otherwise
    // The message as the box shows it: the message directly followed by " ,строка N".
    std::string Text() const;
    bool operator==(const CParseError&) const = default;
};

// A question is shown whole on one form: up to this many items (one row each, more where a text
// wraps). A question of more is an error on its "@QUESTION" line.
constexpr std::size_t kMaxQuestionRows = 10000;
// A question of more items than this is allowed, with a warning: the pupil scrolls a long way.
constexpr std::size_t kManyQuestionRows = 1000;

class CTestParser {
public:
    // Questions are appended to `questions` (which the caller has emptied), warnings to `warnings`.
    CTestParser(CQuestionList& questions, CWarnings& warnings);
    // Parses the next line (UTF-8); false once an error has ended the parse (later lines are ignored).
    bool ParseLine(std::string_view line);
    // The same for a line as ReadRawLines gives it, not yet decoded; only the texts that are kept
    // get decoded, which saves a pass over every line.
    bool ParseLine(std::string_view line, CEncoding encoding);
    // Whether a line that begins with `start` is an error whatever follows: its first character
    // other than a blank is neither the '@' of a command nor the '#' of a comment.
    static bool IsFaultyWhateverFollows(std::string_view start);
    // Appends the question in progress and adds the warnings about the whole test (once, however
    // often it is called); returns the error that ended the parse, if any.
    std::optional<CParseError> Finish();
private:
    // `store(text, out)` puts the text of an item, as found between its quotes, into `out` as it
    // is kept: UTF-8, in capitals; `show(bytes)` decodes bytes of the line as written.
    template <typename Store, typename Show> bool Parse(std::string_view line, Store store, Show show);
    // Warnings of the present line, each looked for only where a cheap test says it may be (and
    // kept out of the way of the parse, which seldom needs them).
    // WarnOfLettersAfter returns where the command word ends together with the letters written
    // right after it.
    template <typename Show>
    [[gnu::cold]] std::size_t WarnOfLettersAfter(std::string_view work, std::string_view command, Show show);
    template <typename Show>
    [[gnu::cold]] void WarnOfQuestionWord(std::string_view rest, bool radio, bool check, Show show);
    // The number at `at`; `next` is where the number after it was found, if any.
    template <typename Show>
    [[gnu::cold]] void WarnOfNumber(std::string_view line, std::size_t at, std::size_t next, Show show);
    // `stored`: the text as kept.
    [[gnu::cold]] void WarnOfQuotes(const std::string& stored);
    void BeginQuestion(CQuestionType type);
    // `complete`: no error cut the question short, so its warnings are known.
    void AppendInProgress(bool complete);
    bool AddItem(std::string text, CItemKind kind, int pointsChecked, int pointsUnchecked);
    // Records the error of the present line (or of `line`) with what was expected; returns false.
    bool Fail(std::string_view message, std::string_view note);
    bool FailAt(long long line, std::string_view message, std::string_view note);

    CQuestionList& m_questions;
    CWarnings& m_warnings;
    bool m_inProgress = false;  // a question has begun; its items so far are in m_items
    CQuestion m_items;
    long long m_questionLine = 0;  // the line that began the question in progress
    CQuestionType m_type = CQuestionType::Radio;  // the word that began the question in progress
    unsigned m_kindsSeen = 0;  // KindBit(kind) for each kind of item of the question in progress
    bool m_radioPoints = false;  // the question in progress has a radio answer that gives points
    long long m_questionCount = 0;  // questions begun so far
    bool m_finished = false;
    long long m_lineIndex = 0;  // lines parsed so far
    std::optional<CParseError> m_error;
    std::string m_work;  // the working copy, reused between lines
    std::vector<char> m_decoded;  // room for decoding texts, reused between lines
};

// Parses a whole list of lines; its warnings go to `warnings` when given.
std::optional<CParseError> ParseTest(const std::vector<std::string>& lines, CQuestionList& questions,
                                     CWarnings* warnings = nullptr);

struct CLoadResult {
    CEncoding encoding = CEncoding::Cp866;
    std::optional<CParseError> error;
    std::vector<CWarning> warnings;  // in line order
    CDirectives directives;  // of the lines read (a parse error ends the reading)
};

// Detects, reads and parses `source`, stopping the reading at the first parse error.
// Keeps the lines read in `lines` when given; a faulty line too long for the read buffer is kept
// as the start that showed the fault, the rest of it is never read. Throws CReadError when reading
// fails.
CLoadResult LoadTest(CByteSource& source, CQuestionList& questions,
                     std::vector<std::string>* lines = nullptr);
// The same, keeping the lines read in a compact store; the texts are decoded as they are kept,
// the other lines not at all (the fastest way to load a whole test).
CLoadResult LoadTest(CByteSource& source, CQuestionList& questions, CLineStore& lines);
// The same, handing each question to `question` as soon as it is complete and keeping none, so
// that a test of any size needs little memory (for figures that need no whole test).
CLoadResult LoadTest(CByteSource& source, const std::function<void(const CQuestion&)>& question);
