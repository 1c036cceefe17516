// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <ctime>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

#include "Codepage.h"
#include "SchoolClasses.h"
#include "TestSummary.h"

namespace {

// Why a file is skipped, as `kvil --journal` reports it.
constexpr CTextId kNotResultFile = KVIL_TRANSLATE_NOOP("ResultFile", "не файл результата");
constexpr CTextId kDamaged = KVIL_TRANSLATE_NOOP("ResultFile", "повреждён: %1");
constexpr CTextId kNotUtf8 = KVIL_TRANSLATE_NOOP("ResultFile", "не UTF-8");
constexpr CTextId kNotThreeLines = KVIL_TRANSLATE_NOOP("ResultFile", "ожидаются три строки, каждая с LF в конце");
constexpr CTextId kNotFourLines = KVIL_TRANSLATE_NOOP("ResultFile", "ожидаются четыре строки и, может быть, строка signature, каждая с LF в конце");
constexpr CTextId kBadHeader = KVIL_TRANSLATE_NOOP("ResultFile", "заголовок не тот");
constexpr CTextId kCellCount = KVIL_TRANSLATE_NOOP("ResultFile", "в строке %1 не столько ячеек, сколько в заголовке");
constexpr CTextId kBadTime = KVIL_TRANSLATE_NOOP("ResultFile", "время окончания не в виде 2026-12-24T09:07:05+03:00");
constexpr CTextId kBadShownTime = KVIL_TRANSLATE_NOOP("ResultFile", "время показа не в виде 2026-12-24T09:07:05+03:00");
constexpr CTextId kNotNumber = KVIL_TRANSLATE_NOOP("ResultFile", "в столбце %1 не целое число");
constexpr CTextId kOtherVersion = KVIL_TRANSLATE_NOOP("ResultFile", "файл результата версии «%1»: читаются версии 1 и 2");
constexpr CTextId kBadDigest = KVIL_TRANSLATE_NOOP("ResultFile", "в столбце digest не шестнадцатеричные цифры");
constexpr CTextId kBadResumed = KVIL_TRANSLATE_NOOP("ResultFile", "в столбце resumed не 0 и не 1");
constexpr CTextId kTotalMismatch = KVIL_TRANSLATE_NOOP("ResultFile", "total не равен сумме баллов");
constexpr CTextId kSumTooLarge = KVIL_TRANSLATE_NOOP("ResultFile", "сумма баллов не умещается в 64 бита");
constexpr CTextId kPointsOutOfRange = KVIL_TRANSLATE_NOOP("ResultFile", "в столбце %1 баллы вне пределов, которые даёт тест");
constexpr CTextId kMaximumOutOfRange = KVIL_TRANSLATE_NOOP("ResultFile", "maximum больше, чем могут дать все вопросы");
constexpr CTextId kTooManyQuestions = KVIL_TRANSLATE_NOOP("ResultFile", "вопросов больше %1: такой файл не читается");
constexpr CTextId kBadBestRow = KVIL_TRANSLATE_NOOP("ResultFile", "строка maximum не та");
constexpr CTextId kBadAnswersRow = KVIL_TRANSLATE_NOOP("ResultFile", "строка answers не та");
constexpr CTextId kBadAnswer = KVIL_TRANSLATE_NOOP("ResultFile", "в столбце %1 строки answers не ответ");
constexpr CTextId kAnswerNotGiven = KVIL_TRANSLATE_NOOP("ResultFile", "в столбце %1 ответ на вопрос, который не задавался");
constexpr CTextId kBadSignature = KVIL_TRANSLATE_NOOP("ResultFile", "строка signature не та");

// The header's columns before the questions: version 1 has the first eight, version 2 all.
constexpr const char* kFixedColumns[] = {"finished", "test",           "surname", "name",    "class",
                                         "letter",   "computer",       "elapsed", "version", "digest",
                                         "shown",    "identification", "resumed"};
constexpr std::size_t kFixedCount = std::size(kFixedColumns);
constexpr std::size_t kFixedCountV1 = 8;
constexpr std::size_t kVersionColumn = 8;
constexpr const char* kClosingColumns[] = {"total", "maximum", "grade"};
constexpr std::string_view kBestRow = "maximum";
constexpr std::string_view kAnswersRow = "answers";
constexpr std::string_view kSignatureLine = "signature\t";
// A signature line's cells hold a keyed hash and its parameters: a few hundred characters.
constexpr std::size_t kMaxSignatureLength = 4096;
constexpr std::size_t kSurnameLimit = 32;
constexpr int kNameAttempts = 20;

CMessage Damaged(CTextId why, std::string_view value = {}) {
    return CMessage(kDamaged, {CMessage(why, {CMessage::Value(std::string(value))})});
}

CMessage TooManyQuestions() { return CMessage(kTooManyQuestions, {CMessage::Value(std::to_string(kMaxResultQuestions))}); }

void AppendNumber(std::string& out, std::int64_t value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

std::optional<std::int64_t> ToInt64(std::string_view text) {
    std::int64_t value = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (text.empty() || error != std::errc() || end != last)
        return std::nullopt;
    return value;
}

// `sum` + `value`, or nothing when it does not fit.
std::optional<std::int64_t> CheckedAdd(std::int64_t sum, std::int64_t value) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(sum, value, &result))
        return std::nullopt;
    return result;
}

bool IsPermissionError(int error) { return error == EACCES || error == EPERM; }

bool InPointsRange(std::int64_t points) { return points >= kMinResultPoints && points <= kMaxResultPoints; }

bool IsDigest(std::string_view text) {
    if (text.size() > kMaxDigestLength)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    return true;
}

// A signature line's cells: one or more, each of visible ASCII characters.
bool IsSignature(std::string_view cells) {
    if (cells.empty() || cells.size() > kMaxSignatureLength || cells.front() == '\t' || cells.back() == '\t')
        return false;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        const char c = cells[i];
        if (c == '\t' ? cells[i - 1] == '\t' : c < 0x21 || c > 0x7E)
            return false;
    }
    return true;
}

std::vector<std::string_view> SplitCells(std::string_view line) {
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t tab = line.find('\t', start);
        cells.push_back(
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
        if (tab == std::string_view::npos)
            return cells;
        start = tab + 1;
    }
}

bool IsValidUtf8(std::string_view bytes) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    for (std::size_t i = 0; i < bytes.size();) {
        const CUtf8Step step = ScanUtf8(s + i, bytes.size() - i);
        if (!step.valid)
            return false;
        i += step.length;
    }
    return true;
}

bool IsNameLetter(char32_t c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
        (c >= 0x0400 && c <= 0x0481) || (c >= 0x048A && c <= 0x04FF);
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The digits of `text` from `at`, `count` of them, or -1.
int Digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size())
        return -1;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return -1;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::string EscapeTypedText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 1);
    if (!text.empty() && (text[0] == '=' || text[0] == '+' || text[0] == '-' || text[0] == '@'))
        out += '\'';
    for (const char c : text)
        out += c == '\t' || c == '\r' || c == '\n' ? ' ' : c;
    return out;
}

std::string LocalIsoTime(std::int64_t moment) {
    const auto time = static_cast<std::time_t>(moment);
    std::tm local{};
    if (static_cast<std::int64_t>(time) != moment || localtime_r(&time, &local) == nullptr)
        return {};
    const long offset = local.tm_gmtoff / 60;
    const long magnitude = offset < 0 ? -offset : offset;
    char buffer[48];
    const int length =
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d%c%02ld:%02ld",
                      local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                      local.tm_sec, offset < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return length > 0 && length < static_cast<int>(sizeof buffer) ? std::string(buffer, length)
                                                                  : std::string();
}

std::optional<std::int64_t> ParseIsoTime(std::string_view text) {
    // YYYY-MM-DDTHH:MM:SS followed by Z or +HH:MM / -HH:MM.
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2);
    if (text.size() < 20 || year < 0 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 ||
        hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 60 || text[4] != '-' ||
        text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':')
        return std::nullopt;
    std::int64_t offset = 0;
    if (text.substr(19) != "Z") {
        const int oh = Digits(text, 20, 2), om = Digits(text, 23, 2);
        if (text.size() != 25 || (text[19] != '+' && text[19] != '-') || text[22] != ':' || oh < 0 ||
            oh > 23 || om < 0 || om > 59)
            return std::nullopt;
        offset = (text[19] == '-' ? -1 : 1) * (oh * 3600 + om * 60);
    }
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
        hour * 3600 + minute * 60 + second - offset;
}

std::vector<std::int64_t> BestPerQuestion(const CQuestionList& questions) {
    std::vector<std::int64_t> best;
    best.reserve(questions.size());
    for (const auto& question : questions) {
        CTestSummary one;
        AddToSummary(one, *question);
        best.push_back(one.maxPoints);
    }
    return best;
}

std::int64_t TotalPoints(const std::vector<int>& points) {
    std::int64_t total = 0;
    for (const int p : points)
        total += p;
    return total;
}

std::string_view CResultRecord::Answer(std::size_t q) const {
    if (!Given(q))
        return {};
    return q < answers.size() ? answers[q] : kUnknownAnswer;
}

std::string ChosenAnswerCell(std::vector<int> numbers) {
    std::sort(numbers.begin(), numbers.end());
    numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
    std::string cell;
    for (const int n : numbers) {
        if (n < 1 || n > kMaxAnswerNumber)
            continue;
        if (!cell.empty())
            cell += ',';
        AppendNumber(cell, n);
    }
    return cell;
}

std::string TypedAnswerCell(std::string_view text) { return kTypedAnswerMark + EscapeTypedText(text); }

std::optional<CAnswerCell> ReadAnswerCell(std::string_view cell) {
    CAnswerCell answer;
    if (cell == kUnknownAnswer)
        return answer;
    if (!cell.empty() && cell[0] == kTypedAnswerMark) {
        answer.kind = CAnswerCell::CKind::Typed;
        answer.typed = cell.substr(1);
        // Only what TypedAnswerCell writes: the text escaped.
        if (EscapeTypedText(answer.typed) != answer.typed)
            return std::nullopt;
        return answer;
    }
    answer.kind = CAnswerCell::CKind::Chosen;
    std::size_t at = 0;
    while (at < cell.size()) {
        std::size_t end = cell.find(',', at);
        if (end == std::string_view::npos)
            end = cell.size();
        const std::string_view digits = cell.substr(at, end - at);
        // At most six digits, none leading zero: the number is one and in range.
        if (digits.empty() || digits.size() > 6 || digits[0] == '0' ||
            digits.find_first_not_of("0123456789") != std::string_view::npos)
            return std::nullopt;
        const int number = static_cast<int>(*ToInt64(digits));
        if (!answer.chosen.empty() && number <= answer.chosen.back())
            return std::nullopt;
        answer.chosen.push_back(number);
        at = end + 1;
        if (end + 1 == cell.size())
            return std::nullopt;  // a comma at the end
    }
    return answer;
}

CResultRecord MakeResultRecord(const CFinishing& finishing) {
    CResultRecord record;
    record.finished = LocalIsoTime(finishing.moment);
    record.finishedAt = finishing.moment;
    record.test = EscapeTypedText(finishing.test);
    record.surname = EscapeTypedText(finishing.surname);
    record.name = EscapeTypedText(finishing.name);
    record.className = RecordedClass(finishing.classIndex);
    record.letter = RecordedLetter(finishing.letterIndex);
    record.computer = EscapeTypedText(finishing.computer);
    record.elapsed = finishing.elapsed;
    if (IsDigest(finishing.digest))
        record.digest = finishing.digest;
    if (finishing.shown) {
        record.shown = LocalIsoTime(*finishing.shown);
        if (!record.shown.empty())
            record.shownAt = finishing.shown;
    }
    record.identification = finishing.identification;
    record.resumed = finishing.resumed;
    const std::size_t questions = finishing.points.size();
    const auto given = [&](std::size_t q) { return q >= finishing.given.size() || finishing.given[q]; };
    bool everyGiven = true, anyAnswer = false;
    for (std::size_t q = 0; q < questions; ++q) {
        record.points.push_back(given(q) ? finishing.points[q] : 0);
        record.total += record.points.back();
        everyGiven = everyGiven && given(q);
        std::string cell;
        if (given(q)) {
            cell = kUnknownAnswer;
            if (q < finishing.answers.size() && ReadAnswerCell(finishing.answers[q]))
                cell = finishing.answers[q];
            anyAnswer = anyAnswer || cell != kUnknownAnswer;
        }
        record.answers.push_back(std::move(cell));
    }
    // The record holds one form of each: no mask when every question was given, no cells when
    // no answer is known.
    if (!everyGiven)
        for (std::size_t q = 0; q < questions; ++q)
            record.given.push_back(given(q));
    if (!anyAnswer)
        record.answers.clear();
    record.maximum = finishing.maximum;
    // The mark is the teacher's text; the "-" below every step is the program's own.
    const std::string grade = GradeFor(finishing.scale, record.total);
    record.grade = grade == "-" ? grade : EscapeTypedText(grade);
    record.best = finishing.best;
    return record;
}

std::string ResultFileBytes(const CResultRecord& record) {
    const std::size_t questions = record.points.size();
    std::string out;
    for (const char* column : kFixedColumns)
        out.append(column).append("\t");
    for (std::size_t q = 0; q < questions; ++q)
        out.append("q").append(std::to_string(q + 1)).append("\t");
    out.append("total\tmaximum\tgrade\n");

    for (const std::string* text : {&record.finished, &record.test, &record.surname, &record.name,
                                    &record.className, &record.letter, &record.computer})
        out.append(*text).append("\t");
    AppendNumber(out, record.elapsed);
    AppendNumber(out.append("\t"), kResultFileVersion);
    out.append("\t").append(record.digest).append("\t").append(record.shown).append("\t");
    if (record.identification)
        AppendNumber(out, *record.identification);
    out.append(record.resumed ? "\t1" : "\t0");
    for (std::size_t q = 0; q < questions; ++q) {
        out.append("\t");
        if (record.Given(q))
            AppendNumber(out, record.points[q]);
    }
    AppendNumber(out.append("\t"), record.total);
    AppendNumber(out.append("\t"), record.maximum);
    out.append("\t").append(record.grade).append("\n");

    out.append(kBestRow).append(kFixedCount - 1, '\t');
    for (std::size_t q = 0; q < questions; ++q)
        AppendNumber(out.append("\t"), q < record.best.size() ? record.best[q] : 0);
    AppendNumber(out.append("\t"), record.maximum);
    out.append("\t\t\n");

    out.append(kAnswersRow).append(kFixedCount - 1, '\t');
    for (std::size_t q = 0; q < questions; ++q)
        out.append("\t").append(record.Answer(q));
    out.append("\t\t\t\n");

    if (!record.signature.empty())
        out.append(kSignatureLine).append(record.signature).append("\n");
    return out;
}

std::string ResultFileName(const CResultRecord& record, std::string_view random) {
    // The local time of the finishing, as its row gives it: "2026-12-24T09:07:05" -> "20261224-090705".
    std::string name;
    const std::string_view f = record.finished;
    if (f.size() >= 19)
        name.append(f.substr(0, 4))
            .append(f.substr(5, 2))
            .append(f.substr(8, 2))
            .append("-")
            .append(f.substr(11, 2))
            .append(f.substr(14, 2))
            .append(f.substr(17, 2));
    name += '-';
    // The surname as typed (without the escaping's mark), each character that is no letter, digit
    // or '_' made '_'.
    std::string_view surname = record.surname;
    if (surname.size() > 1 && surname[0] == '\'' &&
        (surname[1] == '=' || surname[1] == '+' || surname[1] == '-' || surname[1] == '@'))
        surname.remove_prefix(1);
    const auto* s = reinterpret_cast<const unsigned char*>(surname.data());
    std::size_t characters = 0;
    for (std::size_t i = 0; i < surname.size() && characters < kSurnameLimit; ++characters) {
        const CUtf8Step step = ScanUtf8(s + i, surname.size() - i);
        if (step.valid && IsNameLetter(step.codePoint))
            name.append(surname.substr(i, step.length));
        else
            name += '_';
        i += step.length;
    }
    if (characters == 0)
        name += '_';
    name.append("-").append(random).append(".tsv");
    return name;
}

std::string RandomNamePart() {
    static constexpr char kAlphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    // Drawn from the system each time: a generator kept in the process would repeat itself in
    // every process forked from it.
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, 35);
    std::string part(6, ' ');
    for (char& c : part)
        c = kAlphabet[pick(device)];
    return part;
}

std::optional<CResultRecord> ParseResultFile(std::string_view bytes, CMessage& reason) {
    if (bytes.substr(0, kResultFileStart.size()) != kResultFileStart) {
        reason = CMessage(kNotResultFile);
        return std::nullopt;
    }
    if (!IsValidUtf8(bytes)) {
        reason = Damaged(kNotUtf8);
        return std::nullopt;
    }
    // Up to one line more than a file of either version has, to tell that there are too many.
    std::vector<std::string_view> lines;
    std::vector<std::size_t> starts;
    std::string_view rest = bytes;
    bool whole = true;
    while (!rest.empty() && lines.size() < 6) {
        const std::size_t end = rest.find('\n');
        if (end == std::string_view::npos) {
            whole = false;
            break;
        }
        starts.push_back(bytes.size() - rest.size());
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    whole = whole && rest.empty();

    // A header of more columns than a test can have is refused before anything is split (its cells
    // are one more than its tabs).
    if (!lines.empty() && static_cast<std::size_t>(std::count(lines[0].begin(), lines[0].end(), '\t')) >=
            kMaxResultQuestions + kFixedCount + std::size(kClosingColumns)) {
        reason = TooManyQuestions();
        return std::nullopt;
    }
    const std::vector<std::string_view> header =
        lines.empty() ? std::vector<std::string_view>() : SplitCells(lines[0]);
    const bool second =
        header.size() > kVersionColumn && header[kVersionColumn] == kFixedColumns[kVersionColumn];
    CResultRecord record;
    if (!second) {
        if (!whole || lines.size() != 3) {
            reason = Damaged(kNotThreeLines);
            return std::nullopt;
        }
    } else {
        if (!whole || lines.size() < 4 || lines.size() > 5 ||
            (lines.size() == 5 && lines[4].substr(0, kSignatureLine.size()) != kSignatureLine)) {
            reason = Damaged(kNotFourLines);
            return std::nullopt;
        }
        // The version decides how the rest reads: a later one is not guessed at.
        const std::vector<std::string_view> row = SplitCells(lines[1]);
        const std::string_view version =
            row.size() > kVersionColumn ? row[kVersionColumn] : std::string_view();
        if (version.empty() || version.size() > 9 ||
            version.find_first_not_of("0123456789") != std::string_view::npos) {
            reason = Damaged(kNotNumber, kFixedColumns[kVersionColumn]);
            return std::nullopt;
        }
        if (version != "2") {
            reason = CMessage(kOtherVersion, {CMessage::Value(std::string(version))});
            return std::nullopt;
        }
        if (lines.size() == 5) {
            record.signature = lines[4].substr(kSignatureLine.size());
            record.signedSize = starts[4];
            if (!IsSignature(record.signature)) {
                reason = Damaged(kBadSignature);
                return std::nullopt;
            }
        }
    }
    const std::size_t fixed = second ? kFixedCount : kFixedCountV1;

    const std::size_t count = header.size();
    bool headerOk = count >= fixed + std::size(kClosingColumns);
    for (std::size_t i = 0; headerOk && i < fixed; ++i)
        headerOk = header[i] == kFixedColumns[i];
    const std::size_t questions = headerOk ? count - fixed - std::size(kClosingColumns) : 0;
    if (questions > kMaxResultQuestions) {
        reason = TooManyQuestions();
        return std::nullopt;
    }
    for (std::size_t q = 0; headerOk && q < questions; ++q)
        headerOk =
            header[fixed + q].substr(0, 1) == "q" && header[fixed + q].substr(1) == std::to_string(q + 1);
    for (std::size_t i = 0; headerOk && i < std::size(kClosingColumns); ++i)
        headerOk = header[fixed + questions + i] == kClosingColumns[i];
    if (!headerOk) {
        reason = Damaged(kBadHeader);
        return std::nullopt;
    }
    const std::vector<std::string_view> row = SplitCells(lines[1]);
    const std::vector<std::string_view> bestRow = SplitCells(lines[2]);
    const std::vector<std::string_view> answersRow =
        second ? SplitCells(lines[3]) : std::vector<std::string_view>();
    for (const auto* cells : {&row, &bestRow, &answersRow}) {
        if (cells == &answersRow && !second)
            continue;
        if (cells->size() != count) {
            reason = Damaged(kCellCount, cells == &row ? "2" : cells == &bestRow ? "3" : "4");
            return std::nullopt;
        }
    }

    auto number = [&](std::size_t column, std::int64_t& out, const std::vector<std::string_view>& cells) {
        const std::optional<std::int64_t> value = ToInt64(cells[column]);
        if (!value)
            reason = Damaged(kNotNumber, header[column]);
        out = value.value_or(0);
        return value.has_value();
    };
    record.finished = row[0];
    const std::optional<std::int64_t> at = ParseIsoTime(row[0]);
    if (!at) {
        reason = Damaged(kBadTime);
        return std::nullopt;
    }
    record.finishedAt = *at;
    record.test = row[1];
    record.surname = row[2];
    record.name = row[3];
    record.className = row[4];
    record.letter = row[5];
    record.computer = row[6];
    if (!number(7, record.elapsed, row))
        return std::nullopt;
    if (second) {
        record.digest = row[9];
        if (!IsDigest(record.digest)) {
            reason = Damaged(kBadDigest);
            return std::nullopt;
        }
        if (!row[10].empty()) {
            record.shown = row[10];
            record.shownAt = ParseIsoTime(row[10]);
            if (!record.shownAt) {
                reason = Damaged(kBadShownTime);
                return std::nullopt;
            }
        }
        if (!row[11].empty()) {
            std::int64_t seconds = 0;
            if (!number(11, seconds, row))
                return std::nullopt;
            record.identification = seconds;
        }
        if (row[12] != "0" && row[12] != "1") {
            reason = Damaged(kBadResumed);
            return std::nullopt;
        }
        record.resumed = row[12] == "1";
    }
    record.points.resize(questions);
    record.best.resize(questions);
    std::int64_t sum = 0, bestSum = 0;
    bool everyGiven = true, anyAnswer = false;
    for (std::size_t q = 0; q < questions; ++q) {
        const std::size_t column = fixed + q;
        // Version 2 leaves the points of a question not given empty.
        const bool given = !second || !row[column].empty();
        everyGiven = everyGiven && given;
        record.given.push_back(given);
        if ((given && !number(column, record.points[q], row)) || !number(column, record.best[q], bestRow))
            return std::nullopt;
        if (!InPointsRange(record.points[q]) || !InPointsRange(record.best[q])) {
            reason = Damaged(kPointsOutOfRange, header[column]);
            return std::nullopt;
        }
        const std::optional<std::int64_t> added = CheckedAdd(sum, record.points[q]);
        const std::optional<std::int64_t> addedBest = CheckedAdd(bestSum, record.best[q]);
        if (!added || !addedBest) {
            reason = Damaged(kSumTooLarge);
            return std::nullopt;
        }
        sum = *added;
        bestSum = *addedBest;
        if (!second)
            continue;
        const std::string_view cell = answersRow[column];
        if (!given && !cell.empty()) {
            reason = Damaged(kAnswerNotGiven, header[column]);
            return std::nullopt;
        }
        if (given && !ReadAnswerCell(cell)) {
            reason = Damaged(kBadAnswer, header[column]);
            return std::nullopt;
        }
        anyAnswer = anyAnswer || (given && cell != kUnknownAnswer);
    }
    // A journal holds thousands of records: what is not needed is let go, not only emptied.
    if (everyGiven)
        record.given = std::vector<bool>();
    else
        record.given.shrink_to_fit();
    // The cells are kept only when some answer is known, in one piece of memory.
    if (anyAnswer)
        record.answers = CAnswerCells(answersRow.data() + fixed, questions);
    std::int64_t bestTotal = 0;
    if (!number(fixed + questions, record.total, row) ||
        !number(fixed + questions + 1, record.maximum, row) || !number(fixed + questions, bestTotal, bestRow))
        return std::nullopt;
    record.grade = row[count - 1];
    if (sum != record.total) {
        reason = Damaged(kTotalMismatch);
        return std::nullopt;
    }
    // A draw gives fewer questions than the test has, so the maximum may be less than the best
    // scores' sum, never more: a figure no test could give does not reach the class's sums.
    if (record.maximum > std::max<std::int64_t>(bestSum, 0) ||
        record.maximum < std::min<std::int64_t>(bestSum, 0)) {
        reason = Damaged(kMaximumOutOfRange);
        return std::nullopt;
    }
    bool bestOk = bestRow[0] == kBestRow && bestTotal == record.maximum;
    for (std::size_t i = 1; bestOk && i < count; ++i)
        bestOk = (i >= fixed && i <= fixed + questions) || bestRow[i].empty();
    if (!bestOk) {
        reason = Damaged(kBadBestRow);
        return std::nullopt;
    }
    bool answersOk = !second || answersRow[0] == kAnswersRow;
    for (std::size_t i = 1; second && answersOk && i < count; ++i)
        answersOk = (i >= fixed && i < fixed + questions) || answersRow[i].empty();
    if (!answersOk) {
        reason = Damaged(kBadAnswersRow);
        return std::nullopt;
    }
    return record;
}

CJournalWrite WriteResultFile(const std::string& base, const std::string& journal,
                              const CResultRecord& record, const std::function<std::string()>& random) {
    CJournalWrite written;
    const int baseFd = ::open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (baseFd < 0) {
        written.result = CWriteResult::Failed(errno);
        return written;
    }
    // The folder is shared by a class: it gets the default mode, as any folder the user makes.
    const int folderFd = OpenFolderBelow(baseFd, journal, true, 0777, written.result);
    if (folderFd < 0) {
        struct stat info {};
        written.foreignFolder = IsPermissionError(written.result.error) &&
            ::fstatat(baseFd, journal.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 && info.st_uid != ::geteuid();
        ::close(baseFd);
        return written;
    }
    ::close(baseFd);
    const std::string bytes = ResultFileBytes(record);
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        written.name = ResultFileName(record, random ? random() : RandomNamePart());
        written.result =
            SafeWriteFile(folderFd, written.name, bytes, CWriteCommit::Create, 0644, CModeRule::Exact);
        if (written.result.error != EEXIST)
            break;
    }
    struct stat info {};
    written.foreignFolder = IsPermissionError(written.result.error) && ::fstat(folderFd, &info) == 0 &&
        info.st_uid != ::geteuid();
    ::close(folderFd);
    return written;
}
