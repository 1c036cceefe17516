// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A result file: one finishing as the journal folder keeps it. UTF-8 without a mark, LF, lines of
// tab-separated cells. Named "YYYYMMDD-HHMMSS-SURNAME-XXXXXX.tsv"; written once, never replaced.
// Version 2, the one written: the header, the pupil's row, the best row ("maximum"), the answers
// row ("answers") and, optionally, a last "signature" line over every byte before it. Version 1
// (the header, the pupil's row, the best row; no answers) is still read. The README describes
// every line and cell.
#include <cstdint>
#include <climits>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Message.h"

#include "Directives.h"
#include "Question.h"
#include "SafeWrite.h"

// What a check of a result's signature found; a result without signature stays Unchecked.
enum class CSignatureState {
    Unchecked,  // no signature, or no password to check it with
    Good,  // "подпись верна"
    Bad,  // "подпись неверна": set apart, never in the figures
};

// The answer cells of a result, kept as one text: a journal holds thousands of results, and a
// string of its own per cell would take several times the cell.
class CAnswerCells {
public:
    CAnswerCells() = default;
    CAnswerCells(std::initializer_list<std::string_view> cells) {
        for (const std::string_view cell : cells)
            push_back(cell);
    }
    CAnswerCells(const std::vector<std::string>& cells) {
        for (const std::string& cell : cells)
            push_back(cell);
    }
    // The `count` cells from `first` on, made at once in a text of their exact size.
    CAnswerCells(const std::string_view* first, std::size_t count) {
        std::size_t text = 0;
        for (std::size_t i = 0; i < count; ++i)
            text += first[i].size();
        m_data.reserve((count + 1) * sizeof(std::uint32_t) + text);
        m_data.assign((count + 1) * sizeof(std::uint32_t), '\0');
        SetWord(0, static_cast<std::uint32_t>(count));
        std::uint32_t end = 0;
        for (std::size_t i = 0; i < count; ++i) {
            end += static_cast<std::uint32_t>(first[i].size());
            SetWord(i + 1, end);
            m_data.append(first[i]);
        }
    }
    std::size_t size() const { return m_data.empty() ? 0 : Word(0); }
    bool empty() const { return size() == 0; }
    std::string_view operator[](std::size_t i) const {
        const std::size_t text = (size() + 1) * sizeof(std::uint32_t);
        const std::uint32_t begin = i > 0 ? Word(i) : 0;
        return std::string_view(m_data).substr(text + begin, Word(i + 1) - begin);
    }
    void push_back(std::string_view cell) {
        const std::size_t count = size();
        if (m_data.empty())
            m_data.assign(sizeof(std::uint32_t), '\0');
        const std::uint32_t end = static_cast<std::uint32_t>((count > 0 ? Word(count) : 0) + cell.size());
        m_data.append(cell);
        m_data.insert((count + 1) * sizeof(std::uint32_t), reinterpret_cast<const char*>(&end), sizeof end);
        SetWord(0, static_cast<std::uint32_t>(count + 1));
    }
    void emplace_back(std::string_view cell) { push_back(cell); }
    void clear() { m_data.clear(); }
    void shrink_to_fit() { m_data.shrink_to_fit(); }
    bool operator==(const CAnswerCells&) const = default;
    friend bool operator==(const CAnswerCells& cells, const std::vector<std::string>& list) {
        if (cells.size() != list.size())
            return false;
        for (std::size_t i = 0; i < list.size(); ++i)
            if (cells[i] != list[i])
                return false;
        return true;
    }

private:
    // Word `i` of the start of m_data: 0 the number of cells, 1… where each ends in the text after them.
    std::uint32_t Word(std::size_t i) const {
        std::uint32_t word = 0;
        std::memcpy(&word, m_data.data() + i * sizeof word, sizeof word);
        return word;
    }
    void SetWord(std::size_t i, std::uint32_t word) { std::memcpy(m_data.data() + i * sizeof word, &word, sizeof word); }

    std::string m_data;  // the number of cells, where each ends, then their texts one after another
};

// One finishing. The texts are as stored: escaped (see EscapeTypedText) when the record is made.
struct CResultRecord {
    std::string finished;  // local time with its offset: "2026-12-24T09:07:05+03:00"
    std::int64_t finishedAt = 0;  // the same moment in seconds since 1970-01-01 UTC
    std::string test;  // the test file's name
    std::string surname;
    std::string name;
    std::string className;  // "1".."11", or empty when no class was chosen
    std::string letter;  // "А".."Е", or empty
    std::string computer;  // the host name
    std::int64_t elapsed = 0;  // seconds the try took, as the finishing counted them
    std::string digest;  // the test's digest in lower-case hex; empty when not known (version 1)
    std::string shown;  // when the test was shown, as `finished`; empty when not known
    std::optional<std::int64_t> shownAt;  // the same moment in seconds since 1970-01-01 UTC
    std::optional<std::int64_t> identification;  // seconds spent in the identification dialog
    bool resumed = false;  // the try went on after an interruption
    std::vector<std::int64_t> points;  // per question, in file order; 0 for a question not given
    std::vector<bool> given;  // per question whether the pupil was given it; empty: every question
    // Per question its answer cell (ChosenAnswerCell, TypedAnswerCell, kUnknownAnswer; "" for a
    // question not given); empty when no answer is known (every version 1 file).
    CAnswerCells answers;
    std::int64_t total = 0;  // the sum of the points of the questions given
    std::int64_t maximum = 0;  // the highest total a pupil can reach
    std::string grade;  // empty without a scale, "-" below every step
    std::vector<std::int64_t> best;  // per question, the best score it can give
    std::string signature;  // the cells of the signature line after "signature\t"; empty: none
    std::size_t signedSize = 0;  // with a signature: how many bytes of the file it covers
    // Set by the journal's reader, never stored: the number of this try among the pupil's tries of
    // the test (1, 2, … in time order; 0 when not numbered), how many there are, and whether this
    // one counts in the figures.
    std::size_t tryNumber = 0;
    std::size_t tryCount = 0;
    bool counted = true;
    // The account that owns the file it was read from (its name, or its number when it has none);
    // empty when not read from a folder. Not a part of the file.
    std::string owner;
    CSignatureState signatureState = CSignatureState::Unchecked;

    // Whether question `q` (0-based) was given to the pupil.
    bool Given(std::size_t q) const { return q >= given.size() || given[q]; }
    // The answer cell of question `q`: "" when not given, kUnknownAnswer when not known.
    std::string_view Answer(std::size_t q) const;
    bool operator==(const CResultRecord&) const = default;
};

// What the finishing flow knows; MakeResultRecord turns it into a record.
struct CFinishing {
    std::int64_t moment = 0;  // seconds since 1970-01-01 UTC
    std::string test;
    std::string surname;
    std::string name;
    int classIndex = -1;  // 0..10, -1 for none
    int letterIndex = -1;  // 0..5, -1 for none
    std::string computer;
    std::int64_t elapsed = 0;  // seconds from the test being shown to the hand-in
    std::vector<int> points;  // per question, in file order (any value where not given)
    std::vector<std::int64_t> best;
    std::int64_t maximum = 0;
    std::vector<CGradeStep> scale;  // the test's grade scale; empty for none
    std::string digest;  // the loaded test's digest, hex; empty when not known
    std::optional<std::int64_t> shown;  // when the test was shown, seconds since 1970-01-01 UTC
    std::optional<std::int64_t> identification;  // seconds spent in the identification dialog
    bool resumed = false;  // the try was resumed after an interruption
    std::vector<bool> given;  // per question whether it was given (a draw); empty: every question
    std::vector<std::string> answers;  // per question ChosenAnswerCell or TypedAnswerCell; empty: none known
};

// The record of a finishing: the typed texts escaped, the total of the questions given added up,
// the grade from the scale. A digest that is no hex text of at most kMaxDigestLength digits is
// left out, an answer cell that is none of the helpers' is recorded as not known.
CResultRecord MakeResultRecord(const CFinishing& finishing);

// The best score of each question and the highest total, as the checker counts them.
std::vector<std::int64_t> BestPerQuestion(const CQuestionList& questions);
std::int64_t TotalPoints(const std::vector<int>& points);

// A question's answer as its cell in the answers row holds it.
struct CAnswerCell {
    enum class CKind {
        Unknown,  // not recorded
        Chosen,  // the numbers of the chosen answers (none: nothing chosen)
        Typed,  // a typed text
    };
    CKind kind = CKind::Unknown;
    std::vector<int> chosen;  // 1-based among the question's answers in file order, ascending
    std::string typed;  // as stored: escaped as EscapeTypedText does
    bool operator==(const CAnswerCell&) const = default;
};
// The cell of an answer not recorded.
constexpr std::string_view kUnknownAnswer = "?";
// Marks a typed text's cell, so that it never reads as numbers.
constexpr char kTypedAnswerMark = ':';
// The highest answer number a cell holds.
constexpr int kMaxAnswerNumber = 999999;
constexpr std::size_t kMaxDigestLength = 128;
// The cell of chosen answers: their numbers (1-based among the question's answers in file order)
// ascending, between commas, each once: "1,3"; "" when none was chosen. Numbers outside
// 1..kMaxAnswerNumber are left out.
std::string ChosenAnswerCell(std::vector<int> numbers);
// The cell of a typed answer: kTypedAnswerMark, then the text escaped as names are: ":Париж".
std::string TypedAnswerCell(std::string_view text);
// The answer a cell stands for; nothing when the cell is no answer cell.
std::optional<CAnswerCell> ReadAnswerCell(std::string_view cell);

// A text someone typed, made safe for a table cell: tab, CR and LF become a space, and a leading
// '=', '+', '-' or '@' gets a "'" before it, so that no spreadsheet takes it for a formula.
std::string EscapeTypedText(std::string_view text);

// "2026-12-24T09:07:05+03:00" for `moment` in local time; empty when it has no local time.
std::string LocalIsoTime(std::int64_t moment);
// The moment of such a text (any offset, or "Z"), or nothing when it is not one.
std::optional<std::int64_t> ParseIsoTime(std::string_view text);

// The lines of the file, version 2; the signature line last when the record has one. Without it,
// these are exactly the bytes a signature covers.
std::string ResultFileBytes(const CResultRecord& record);
// "YYYYMMDD-HHMMSS-SURNAME-XXXXXX.tsv": the local time of the finishing, the surname in letters,
// digits and '_' only (others become '_'; at most 32 characters; "_" when empty) and `random`.
std::string ResultFileName(const CResultRecord& record, std::string_view random);
// Six random characters of a-z and 0-9 (a shared folder may ignore the case of names).
std::string RandomNamePart();

// The most questions a result file that is read may have; a larger one is skipped.
constexpr std::size_t kMaxResultQuestions = 100000;
// Points, and each question's best score, lie in the range the scoring counts in (a test's int).
constexpr std::int64_t kMinResultPoints = INT32_MIN;
constexpr std::int64_t kMaxResultPoints = INT32_MAX;

// A file is a result file, of either version, when its first line starts so.
constexpr std::string_view kResultFileStart = "finished\ttest\tsurname";
// The version written, in the pupil's row under "version".
constexpr std::int64_t kResultFileVersion = 2;

// The record in `bytes` (version 1 or 2), or nothing with `reason` saying why it is not one
// (Russian). A version 1 file gives a record without digest, moments, answers or signature.
std::optional<CResultRecord> ParseResultFile(std::string_view bytes, CMessage& reason);

struct CJournalWrite {
    CWriteResult result;
    std::string name;  // the file written
    // The write was refused in a journal folder that belongs to another account: a folder the
    // teacher has to prepare for a room (PrepareJournalFolder).
    bool foreignFolder = false;
};

// Writes `record` as a new result file into the folder `journal` (relative, as a JOURNAL directive
// gives it) below the folder `base`: the journal and its parts are opened without following a link,
// created with the default mode where missing; a taken name gets another random part. The file is
// 0644 whatever the umask: the teacher reads it, nobody else changes it. `random` gives the random
// parts (RandomNamePart when empty).
CJournalWrite WriteResultFile(const std::string& base, const std::string& journal,
                              const CResultRecord& record, const std::function<std::string()>& random = {});
