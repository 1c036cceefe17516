#pragma once
// A result file: one finishing as the journal folder keeps it. UTF-8 without a mark, LF, three lines
// of tab-separated cells: the header, the pupil's row, the best row. Named
// "YYYYMMDD-HHMMSS-SURNAME-XXXXXX.tsv"; written once, never replaced.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Directives.h"
#include "Question.h"
#include "SafeWrite.h"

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
    std::int64_t elapsed = 0;  // seconds from loading the test to finishing
    std::vector<std::int64_t> points;  // per question, in file order
    std::int64_t total = 0;
    std::int64_t maximum = 0;  // the highest total a pupil can reach
    std::string grade;  // empty without a scale, "-" below every step
    std::vector<std::int64_t> best;  // per question, the best score it can give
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
    std::int64_t elapsed = 0;
    std::vector<int> points;
    std::vector<std::int64_t> best;
    std::int64_t maximum = 0;
    std::vector<CGradeStep> scale;  // the test's grade scale; empty for none
};

// The record of a finishing: the typed texts escaped, the total added up, the grade from the scale.
CResultRecord MakeResultRecord(const CFinishing& finishing);

// The best score of each question and the highest total, as the checker counts them.
std::vector<std::int64_t> BestPerQuestion(const CQuestionList& questions);
std::int64_t TotalPoints(const std::vector<int>& points);

// A text someone typed, made safe for a table cell: tab, CR and LF become a space, and a leading
// '=', '+', '-' or '@' gets a "'" before it, so that no spreadsheet takes it for a formula.
std::string EscapeTypedText(std::string_view text);

// "2026-12-24T09:07:05+03:00" for `moment` in local time; empty when it has no local time.
std::string LocalIsoTime(std::int64_t moment);
// The moment of such a text (any offset, or "Z"), or nothing when it is not one.
std::optional<std::int64_t> ParseIsoTime(std::string_view text);

// The three lines of the file.
std::string ResultFileBytes(const CResultRecord& record);
// "YYYYMMDD-HHMMSS-SURNAME-XXXXXX.tsv": the local time of the finishing, the surname in letters,
// digits and '_' only (others become '_'; at most 32 characters; "_" when empty) and `random`.
std::string ResultFileName(const CResultRecord& record, std::string_view random);
// Six random characters of a-z and 0-9 (a shared folder may ignore the case of names).
std::string RandomNamePart();

// A file is a result file when its first line starts so.
constexpr std::string_view kResultFileStart = "finished\ttest\tsurname";

// The record in `bytes`, or nothing with `reason` saying why it is not one (Russian).
std::optional<CResultRecord> ParseResultFile(std::string_view bytes, std::string& reason);

struct CJournalWrite {
    CWriteResult result;
    std::string name;  // the file written
};

// Writes `record` as a new result file into the folder `journal` (relative, as a JOURNAL directive
// gives it) below the folder `base`: the journal and its parts are opened without following a link,
// created with the default mode where missing; a taken name gets another random part. `random`
// gives the random parts (RandomNamePart when empty).
CJournalWrite WriteResultFile(const std::string& base, const std::string& journal,
                              const CResultRecord& record, const std::function<std::string()>& random = {});
