#include "Journal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <dirent.h>
#include <map>
#include <system_error>

#include "SafeRead.h"

namespace {

// A result file of a test of thousands of questions still fits many times over.
constexpr std::size_t kMaxResultFileSize = 4 << 20;

constexpr std::string_view kTestLine = "ТЕСТ: ";
constexpr std::string_view kQuestionsLine = ", вопросов: ";
constexpr const char* kLeadColumns[] = {"время", "фамилия", "имя", "класс", "буква"};
constexpr const char* kClosingColumns[] = {"итого", "максимум", "оценка"};
constexpr std::string_view kAverageRow = "среднее";
constexpr std::string_view kBestShareRow = "доля лучших";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// "2026-12-24T09:07:05+03:00" as the table shows it: "2026-12-24 09:07:05", the local time of the
// computer that wrote it.
std::string ShownTime(const std::string& finished) {
    std::string shown = finished.substr(0, 19);
    if (shown.size() > 10 && shown[10] == 'T')
        shown[10] = ' ';
    return shown;
}

// Cells a spreadsheet reads as numbers: whole numbers, figures with a decimal comma, percentages.
bool IsFigure(std::string_view cell) {
    std::size_t i = cell.substr(0, 1) == "-" ? 1 : 0;
    const std::size_t digits = i;
    while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9')
        ++i;
    if (i == digits)
        return false;
    if (i < cell.size() && cell[i] == ',') {
        const std::size_t decimals = ++i;
        while (i < cell.size() && cell[i] >= '0' && cell[i] <= '9')
            ++i;
        if (i == decimals)
            return false;
    }
    if (i < cell.size() && cell[i] == '%')
        ++i;
    return i == cell.size();
}

// A cell is quoted when it holds a text: always where a pupil typed it (`text`), elsewhere unless
// it is a figure.
void AppendCsvCell(std::string& out, std::string_view cell, bool text) {
    if (cell.empty() || (!text && IsFigure(cell))) {
        out.append(cell);
        return;
    }
    out += '"';
    for (const char c : cell) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

std::optional<CResultRecord> ReadResultFile(const std::string& path, std::string& reason) {
    std::string bytes;
    const CReadCheck check = ReadRegularFile(path, kMaxResultFileSize, bytes, CLinkRule::OwnFileOnly);
    if (!check.Ok()) {
        reason = check.reason;
        return std::nullopt;
    }
    return ParseResultFile(bytes, reason);
}

bool ReadJournalFolder(const std::string& folder, CJournalFolder& journal, std::string& error) {
    journal = {};
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) {
        error = std::generic_category().message(errno);
        return false;
    }
    std::vector<std::string> names;
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.')
            names.emplace_back(entry->d_name);
        errno = 0;
    }
    const int readError = errno;
    ::closedir(dir);
    if (readError != 0) {
        error = std::generic_category().message(readError);
        return false;
    }
    std::sort(names.begin(), names.end());
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    for (const std::string& name : names) {
        std::string bytes;
        const CReadCheck check =
            ReadRegularFile(prefix + name, kMaxResultFileSize, bytes, CLinkRule::OwnFileOnly);
        if (check.error == EISDIR)
            continue;
        std::string reason = check.reason;
        std::optional<CResultRecord> record;
        if (check.Ok())
            record = ParseResultFile(bytes, reason);
        if (record)
            journal.results.push_back(std::move(*record));
        else
            journal.skipped.push_back({name, reason});
    }
    return true;
}

std::vector<CJournalTest> GroupByTest(std::vector<CResultRecord> results) {
    std::stable_sort(results.begin(), results.end(), [](const CResultRecord& a, const CResultRecord& b) {
        return a.finishedAt < b.finishedAt;
    });
    std::map<std::pair<std::string, std::size_t>, std::size_t> index;
    std::vector<CJournalTest> tests;
    for (CResultRecord& record : results) {
        const auto key = std::make_pair(record.test, record.points.size());
        auto [at, added] = index.emplace(key, tests.size());
        if (added)
            tests.push_back({record.test, record.points.size(), {}});
        tests[at->second].results.push_back(std::move(record));
    }
    std::stable_sort(tests.begin(), tests.end(), [](const CJournalTest& a, const CJournalTest& b) {
        return a.results.back().finishedAt > b.results.back().finishedAt;
    });
    return tests;
}

CJournalFigures ComputeFigures(const CJournalTest& test) {
    CJournalFigures figures;
    figures.averages.assign(test.questions, 0.0);
    figures.bestShares.assign(test.questions, 0.0);
    if (test.results.empty())
        return figures;
    std::vector<std::int64_t> sums(test.questions, 0), best(test.questions, 0);
    std::int64_t totals = 0;
    for (const CResultRecord& record : test.results) {
        for (std::size_t q = 0; q < test.questions && q < record.points.size(); ++q) {
            sums[q] += record.points[q];
            // Each result is measured by its own best row, so an edited test is still judged fairly.
            if (q < record.best.size() && record.points[q] >= record.best[q])
                ++best[q];
        }
        totals += record.total;
    }
    const auto count = static_cast<double>(test.results.size());
    for (std::size_t q = 0; q < test.questions; ++q) {
        figures.averages[q] = static_cast<double>(sums[q]) / count;
        figures.bestShares[q] = static_cast<double>(best[q]) / count;
    }
    figures.totalAverage = static_cast<double>(totals) / count;
    return figures;
}

std::string FormatFigure(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 2).ptr;
    std::string text(buffer, end);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0')
            text.pop_back();
        if (text.back() == '.')
            text.pop_back();
    }
    if (text == "-0")
        text = "0";
    std::replace(text.begin(), text.end(), '.', ',');
    return text;
}

std::string FormatShare(double share) { return std::to_string(std::llround(share * 100.0)) + "%"; }

std::vector<std::vector<std::string>> JournalBlockCells(const CJournalTest& test) {
    std::vector<std::vector<std::string>> rows;
    rows.push_back(
        {std::string(kTestLine) + test.test + std::string(kQuestionsLine) + std::to_string(test.questions)});
    std::vector<std::string>& header = rows.emplace_back(std::begin(kLeadColumns), std::end(kLeadColumns));
    for (std::size_t q = 0; q < test.questions; ++q)
        header.push_back(std::to_string(q + 1));
    header.insert(header.end(), std::begin(kClosingColumns), std::end(kClosingColumns));

    for (const CResultRecord& record : test.results) {
        std::vector<std::string>& row = rows.emplace_back();
        row = {ShownTime(record.finished), record.surname, record.name, record.className, record.letter};
        for (std::size_t q = 0; q < test.questions; ++q)
            row.push_back(q < record.points.size() ? std::to_string(record.points[q]) : std::string());
        row.push_back(std::to_string(record.total));
        row.push_back(std::to_string(record.maximum));
        row.push_back(record.grade);
    }

    const CJournalFigures figures = ComputeFigures(test);
    std::vector<std::string>& average = rows.emplace_back(std::size(kLeadColumns), std::string());
    average[0] = kAverageRow;
    for (const double value : figures.averages)
        average.push_back(FormatFigure(value));
    average.push_back(FormatFigure(figures.totalAverage));
    average.resize(header.size());
    std::vector<std::string>& shares = rows.emplace_back(std::size(kLeadColumns), std::string());
    shares[0] = kBestShareRow;
    for (const double share : figures.bestShares)
        shares.push_back(FormatShare(share));
    shares.resize(header.size());
    return rows;
}

std::string FormatJournal(const std::vector<CJournalTest>& tests, CJournalFormat format) {
    const bool csv = format == CJournalFormat::Csv;
    const std::string_view end = csv ? "\r\n" : "\n";
    std::string out;
    if (csv)
        out.append(kByteOrderMark);
    for (std::size_t t = 0; t < tests.size(); ++t) {
        if (t > 0)
            out.append(end);
        const std::vector<std::vector<std::string>> rows = JournalBlockCells(tests[t]);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const std::vector<std::string>& row = rows[r];
            // The rows of results, between the header and the two rows of figures.
            const bool result = r >= 2 && r + 2 < rows.size();
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (c > 0)
                    out += csv ? ';' : '\t';
                // What the pupil typed is a text, whatever it looks like.
                const bool text = result && (c == 1 || c == 2);
                if (csv)
                    AppendCsvCell(out, row[c], text);
                else
                    out.append(row[c]);
            }
            out.append(end);
        }
    }
    return out;
}
