// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The parser of test description files: one line at a time, stopping at the first error.
#include <array>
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
    CMessage message;  // e.g. "Команда не опознана"
    CMessage note;  // what was expected, when that helps; empty otherwise
    // The message as the box shows it: the message directly followed by " ,строка N".
    CMessage Text() const;
    bool operator==(const CParseError&) const = default;
};

// A question is shown whole on one form: up to this many items (one row each, more where a text
// wraps). A question of more is an error on its "@QUESTION" line.
constexpr std::size_t kMaxQuestionRows = 10000;
// A question of more items than this is allowed, with a warning: the pupil scrolls a long way.
constexpr std::size_t kManyQuestionRows = 1000;

// An encoding the loader may still decide on, and the warnings the test has when it is decided.
struct CParseCandidate {
    CEncoding encoding = CEncoding::Cp866;
    CWarnings* warnings = nullptr;
};

// An item's text as written between its quotes, `written` in `encoding`, as it is kept: UTF-8, in
// capitals (as written when not `upper`), ill-formed UTF-8 as U+FFFD. `scratch` is room reused
// between calls.
void StoreText(std::string_view written, CEncoding encoding, std::string& out, std::vector<char>& scratch,
               bool upper = true);

// Makes the texts of a question that the parser kept as written (ParseRawLine) what is shown,
// as StoreText makes each, in the question's own block.
void StoreTexts(CQuestion& question, CEncoding encoding, bool upper, std::vector<char>& scratch);

class CTestParser {
public:
    // Lines given decoded (ParseLine): questions are appended to `questions` (which the caller has
    // emptied), warnings to `warnings`.
    CTestParser(CQuestionList& questions, CWarnings& warnings);
    // Lines given undecoded (ParseRawLine) while the encoding may be still unknown: what depends
    // on it goes to each of `candidates` as if it were that encoding. The texts are kept as
    // written (StoreText makes them what is shown once the encoding is known) or, without
    // `keepTexts`, not at all.
    CTestParser(CQuestionList& questions, std::vector<CParseCandidate> candidates, bool keepTexts);
    // The encodings still possible: fewer as the reading goes on.
    void SetCandidates(std::vector<CParseCandidate> candidates);
    // Parses the next line (UTF-8); false once an error has ended the parse (later lines are ignored).
    bool ParseLine(std::string_view line);
    // The same for a line as ReadRawLines gives it, not decoded.
    bool ParseRawLine(std::string_view line);
    // Whether a line that begins with `start` is an error whatever follows: its first character
    // other than a blank is neither the '@' of a command nor the '#' of a comment.
    static bool IsFaultyWhateverFollows(std::string_view start);
    // Appends the question in progress and adds the warnings about the whole test (once, however
    // often it is called); returns the error that ended the parse, if any.
    std::optional<CParseError> Finish();

    // A "@PICTURE" line read: its line and the file name as written (undecoded for raw lines).
    struct CPictureLine {
        long long line = 0;
        std::string written;
    };
    // Every picture read so far, in file order (also when the texts are not kept).
    const std::vector<CPictureLine>& Pictures() const { return m_pictures; }
    // The parse is to end at line `error.line` with `error` (a fault found outside the parser,
    // such as a picture that cannot be shown), as if the parser had found it there.
    void StopAt(CParseError error) { m_stopAt = std::move(error); }
    // Each question, once complete, goes to `each` instead of the list, in the one record that the
    // parser reuses for the next question (valid until the next line is parsed): a parse that keeps
    // no question allocates nothing per question. Without kept texts, it has none.
    void HandOut(std::function<void(const CQuestion&)> each) { m_handOut = std::move(each); }
    // How many "@QUESTION" lines have been parsed so far.
    std::size_t QuestionsBegun() const { return static_cast<std::size_t>(m_questionCount); }
private:
    enum class CTexts { Utf8Lines, AsWritten, None };
    // Bytes of the line as written, decoded for a warning.
    struct CShow {
        CEncoding encoding;
        std::string operator()(std::string_view bytes) const {
            std::string out;
            AppendDecodedLine(bytes, encoding, out);
            return out;
        }
    };
    // Everything that carries syntax is ASCII, so one parse serves every encoding.
    bool Parse(std::string_view line);
    // The text as it would be kept in `encoding`.
    std::string StoredAs(std::string_view written, CEncoding encoding);
    // A warning the same in every encoding.
    void Warn(long long line, CTextId text, std::initializer_list<std::string_view> values = {});
    // Warnings of the present line, each looked for only where a cheap test says it may be (and
    // kept out of the way of the parse, which seldom needs them), into the warnings of one encoding.
    // WarnOfLettersAfter returns where the command word ends together with the letters written
    // right after it.
    [[gnu::cold]] std::size_t WarnOfLettersAfter(std::string_view work, std::string_view command,
                                                 const CShow& show, CWarnings& warnings);
    [[gnu::cold]] void WarnOfQuestionWord(std::string_view rest, bool radio, bool check, const CShow& show,
                                          CWarnings& warnings);
    // The number at `at`; `next` is where the number after it was found, if any.
    [[gnu::cold]] void WarnOfNumber(std::string_view line, std::size_t at, std::size_t next, const CShow& show,
                                    CWarnings& warnings);
    // A wrong key of a "@CASE" or "@ITEM" line: the numbers read at `at` (npos: none) with their
    // `points`, the text's quotes at `open` and `close`, the comment cut at `cutEnd`.
    [[gnu::cold]] void WarnOfKey(std::string_view line, bool isCase, std::array<std::size_t, 2> at,
                                 std::array<int, 2> points, std::size_t open, std::size_t close, std::size_t cutEnd);
    // A complete question whose best cannot be earned, or a RADIO one with more than one best answer.
    void WarnOfBest();
    // `written`: the text between the quotes.
    [[gnu::cold]] void WarnOfQuotes(std::string_view written);
    void BeginQuestion(CQuestionType type);
    // `hashCut`: a '#' cut the line inside quotes.
    bool ParsePicture(std::string_view trimmed, bool hashCut);
    bool ParseAnswer(std::string_view trimmed);
    // The warnings of a complete WORD or NUMBER question.
    void WarnOfTypedQuestion();
    // `complete`: no error cut the question short, so its warnings are known.
    void AppendInProgress(bool complete);
    // Empties the items of the question in progress, keeping their room.
    void ClearItems();
    bool AddItem(std::string_view written, CItemKind kind, int pointsChecked, int pointsUnchecked);
    // The bytes that the texts of `items`, as written, take once decoded in the largest way
    // among the encodings still possible.
    std::size_t DecodedRoom(const CQuestion& items);
    // Records the error of the present line (or of `line`) with what was expected; returns false.
    bool Fail(CTextId message, CTextId note);
    bool FailAt(long long line, CMessage message, CMessage note);

    CQuestionList& m_questions;
    std::vector<CParseCandidate> m_candidates;
    CTexts m_texts;
    bool m_inProgress = false;  // a question has begun; its items so far are in m_items
    CQuestion m_items;
    long long m_questionLine = 0;  // the line that began the question in progress
    CQuestionType m_type = CQuestionType::Radio;  // the word that began the question in progress
    unsigned m_kindsSeen = 0;  // KindBit(kind) for each kind of item of the question in progress
    bool m_radioPoints = false;  // the question in progress has a radio answer that gives points
    bool m_typedPoints = false;  // the same for an "@ANSWER"
    std::vector<long long> m_answerLines;  // the lines of the "@ANSWER"s of the question in progress
    long long m_questionCount = 0;  // questions begun so far
    bool m_finished = false;
    long long m_lineIndex = 0;  // lines parsed so far
    std::optional<CParseError> m_error;
    std::vector<CPictureLine> m_pictures;
    std::optional<CParseError> m_stopAt;
    std::string m_work;  // the working copy, reused between lines
    std::vector<char> m_decoded;  // room for decoding texts, reused between lines
    std::string m_room;  // room for measuring decoded texts, reused
    std::function<void(const CQuestion&)> m_handOut;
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

// The loading of earlier callers, now thin wrappers over LoadTestFrom (TestLoader.h), where they
// are defined.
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
// that a test of any size needs little memory (for figures that need no whole test); the questions
// handed out have no texts (see StreamTest).
CLoadResult LoadTest(CByteSource& source, const std::function<void(const CQuestion&)>& question);
