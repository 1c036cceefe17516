// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target over the result-file reader: one journal file of a hostile folder. Beyond "no
// crash, no read past an end, no overflow" it checks, and traps otherwise:
// - a record read is whole: as many best scores, marks and answers as questions, the total the sum
//   of the points of the questions given, no points or answer of a question not given, every
//   answer cell one the helpers write, a signature with the bytes it covers;
// - written again, it reads back the same, and writing that gives the same bytes;
// - a refused file says why in valid UTF-8;
// - an answer cell that is read is the one its helper writes for what it read;
// - points and best scores lie in the scoring's range, no more questions than a file may have;
// - every text shown on a terminal or in the window is free of control characters, and every text
//   cell of the CSV is one no spreadsheet takes for a formula;
// - the journal's table and figures of the record are made without fault.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "Codepage.h"
#include "FuzzCheck.h"
#include "FuzzUtf8.h"
#include "Journal.h"
#include "ResultFile.h"

namespace {

void CheckAnswerCell(std::string_view cell) {
    const std::optional<CAnswerCell> answer = ReadAnswerCell(cell);
    if (!answer)
        return;
    switch (answer->kind) {
    case CAnswerCell::CKind::Unknown:
        KVIL_CHECK(cell == kUnknownAnswer);
        break;
    case CAnswerCell::CKind::Chosen:
        KVIL_CHECK(ChosenAnswerCell(answer->chosen) == cell);
        break;
    case CAnswerCell::CKind::Typed:
        KVIL_CHECK(TypedAnswerCell(answer->typed) == cell);
        break;
    }
}

void CheckShown(std::string_view text) {
    const std::string shown = TerminalSafeText(text);
    KVIL_CHECK(IsUtf8(shown));
    for (const unsigned char c : shown)
        KVIL_CHECK(c >= 0x20 && c != 0x7F);
    KVIL_CHECK(shown.find("\xC2\x80") == std::string::npos);
    const std::string safe = CsvSafeText(text);
    const std::size_t first = safe.find_first_not_of(' ');
    if (safe != "-" && first != std::string::npos)
        KVIL_CHECK(std::string_view("=+-@").find(safe[first]) == std::string_view::npos);
}

void CheckWhole(const CResultRecord& record, std::string_view bytes) {
    const std::size_t questions = record.points.size();
    KVIL_CHECK(questions <= kMaxResultQuestions);
    for (std::size_t q = 0; q < questions; ++q) {
        KVIL_CHECK(record.points[q] >= kMinResultPoints && record.points[q] <= kMaxResultPoints);
        KVIL_CHECK(record.best[q] >= kMinResultPoints && record.best[q] <= kMaxResultPoints);
    }
    for (const std::string* text : {&record.test, &record.surname, &record.name, &record.className,
                                    &record.letter, &record.computer, &record.grade})
        CheckShown(*text);
    KVIL_CHECK(record.best.size() == questions);
    KVIL_CHECK(record.given.empty() || record.given.size() == questions);
    KVIL_CHECK(record.answers.empty() || record.answers.size() == questions);
    std::int64_t total = 0;
    for (std::size_t q = 0; q < questions; ++q) {
        if (!record.Given(q)) {
            KVIL_CHECK(record.points[q] == 0);
            KVIL_CHECK(record.Answer(q).empty());
            continue;
        }
        KVIL_CHECK(!__builtin_add_overflow(total, record.points[q], &total));
        KVIL_CHECK(ReadAnswerCell(record.Answer(q)).has_value());
    }
    KVIL_CHECK(total == record.total);
    KVIL_CHECK(record.shown.empty() == !record.shownAt.has_value());
    if (!record.signature.empty()) {
        KVIL_CHECK(record.signedSize < bytes.size());
        KVIL_CHECK(bytes.substr(record.signedSize) == "signature\t" + record.signature + "\n");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckAnswerCell(bytes.substr(0, 64));
    CheckShown(bytes.substr(0, 64));
    CMessage reason;
    const std::optional<CResultRecord> record = ParseResultFile(bytes, reason);
    if (!record) {
        KVIL_CHECK(!reason.Empty() && IsUtf8(reason.Russian()));
        return 0;
    }
    CheckWhole(*record, bytes);

    const std::string written = ResultFileBytes(*record);
    const std::optional<CResultRecord> back = ParseResultFile(written, reason);
    KVIL_CHECK(back.has_value());
    CheckWhole(*back, written);
    // The signature covers other bytes now; everything else is the same.
    CResultRecord a = *record, b = *back;
    a.signedSize = b.signedSize = 0;
    KVIL_CHECK(a == b);
    KVIL_CHECK(ResultFileBytes(*back) == written);

    const CJournalTest test{record->test, record->points.size(), {*record}, {}};
    const CJournalFigures figures = ComputeFigures(test);
    KVIL_CHECK(figures.givenTo.size() == record->points.size());
    KVIL_CHECK(IsUtf8(FormatJournal({test}, CJournalFormat::Csv)));
    return 0;
}
