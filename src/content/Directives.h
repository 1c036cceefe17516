// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Directives: comment lines "#! WORD arguments" by which the teacher switches on what a test file
// asks of the program (a journal, a grade scale, navigation aids, shuffling, a time limit, texts
// as written). To the
// parser they are comments; they are read here, beside it, line by line. Each word is one row of
// the directive table in Directives.cpp (its texts and the function that applies it to
// CTestSettings): a new directive is a new row, and a field of CTestSettings when it needs one.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Encoding.h"
#include "Warnings.h"

// One directive the program understood, as written.
struct CDirective {
    long long line = 0;  // 1-based line number in the file
    std::string word;  // upper-case: "JOURNAL", "GRADE", "NAVIGATION", "SHUFFLE", "TIME", "KEEP"
    std::vector<std::string> arguments;  // as written, quotes removed
    std::string written;  // the arguments as they stand on the line (quotes kept), for listings
    bool operator==(const CDirective&) const = default;
};

// One step of a grade scale: a total of `minimum` or more earns `mark` (unless a higher step does).
// Where a "#! DRAW" line stands among the questions: a pool of the questions from `first` on up to
// the next mark (or the end), of which `count` are drawn; a count of 0 ends a pool (the questions
// after it are all given).
struct CDrawMark {
    std::size_t first = 0;  // the questions begun before the line
    int count = 0;
    bool operator==(const CDrawMark&) const = default;
};

struct CGradeStep {
    std::string mark;  // as written: "5", "зачёт"
    int minimum = 0;
    bool operator==(const CGradeStep&) const = default;
};

// What the directives of a test ask for; the defaults are a test without directives.
struct CTestSettings {
    // The journal folder, relative to the test file's folder, its parts joined by '/' without empty
    // or "." parts ("a/b"); empty: no journal.
    std::string journal;
    std::vector<CGradeStep> grades;  // in file order; empty: no scale
    bool navigation = false;
    bool shuffleAnswers = false;
    bool shuffleQuestions = false;  // implies shuffleAnswers
    int timeMinutes = 0;  // 0: no limit
    // The class list (#! PUPILS), relative to the test file's folder as the journal is; empty: none.
    std::string pupils;
    bool keepCase = false;  // the texts are kept and shown as written, not in capitals
    std::vector<CDrawMark> draws;  // in file order; empty: every question is given
    bool operator==(const CTestSettings&) const = default;
};

struct CDirectives {
    CTestSettings settings;
    std::vector<CDirective> understood;  // in file order
    // How many questions had begun before the line being read (the loader tells the reader).
    std::size_t questionsBegun = 0;
};

// The longest time limit, in minutes (one day).
constexpr int kMaxTimeMinutes = 24 * 60;

class CDirectiveReader {
public:
    // Directive lines that are ignored are warned about in `warnings`.
    explicit CDirectiveReader(CWarnings& warnings) : m_warnings(warnings) {}
    // Reads the next line of the file (UTF-8); every line of the file must pass, in order, so
    // that line numbers hold.
    void ReadLine(std::string_view line);
    // The same for a line as ReadRawLines gives it; only directive lines get decoded.
    void ReadLine(std::string_view raw, CEncoding encoding);
    // The same for line `line` of the file (from 1): the lines before it that are no directive
    // lines may be left out.
    void ReadLine(std::string_view raw, CEncoding encoding, long long line) {
        m_lineIndex = line - 1;
        ReadLine(raw, encoding);
    }
    // The questions begun before the next line read: where a DRAW line stands among them.
    void SetQuestionsBegun(std::size_t count) { m_result.questionsBegun = count; }
    const CDirectives& Result() const { return m_result; }
    CDirectives TakeResult() { return std::move(m_result); }

    // Whether `line` (either form) is a directive line: after blanks, "#!", optional blanks and
    // a Latin letter. Other comment lines starting "#!" ("#!!!", "#!/bin") are plain comments.
    static bool IsDirectiveLine(std::string_view line);

private:
    // Applies the directive line `line` through its row of the directive table, or warns why not.
    void Read(std::string_view line);
    void Warn(CTextId text, std::initializer_list<std::string_view> values = {});

    CWarnings& m_warnings;
    long long m_lineIndex = 0;
    CDirectives m_result;
    std::string m_decoded;
};

// What `--check` lists of the directives understood, in file order, each word with its arguments as
// written: "включено: JOURNAL "results", GRADE 5 35"; "" when there are none.
CMessage UnderstoodListing(const CDirectives& directives);

// Warns of a grade scale that cannot work as meant with a test whose highest total is `maximum`: a
// minimum above it, a mark on two lines.
void WarnOfScale(const CDirectives& directives, long long maximum, CWarnings& warnings);

// Reads the directives of a whole list of lines; the warnings about them go to `warnings` when given.
CDirectives ReadDirectives(const std::vector<std::string>& lines, std::vector<CWarning>* warnings = nullptr);

// The grade of `total` on `scale`: the mark of the highest minimum not above the total, "-" when the
// total is below every minimum, "" without a scale.
std::string GradeFor(const std::vector<CGradeStep>& scale, long long total);
