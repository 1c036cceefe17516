// SPDX-License-Identifier: GPL-3.0-or-later
#include "Journal.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <dirent.h>
#include <map>
#include <set>
#include <tuple>
#include <sys/stat.h>
#include <system_error>
#include <tuple>

#include "Codepage.h"
#include "SafeRead.h"
#include "SignedResult.h"

#include <fcntl.h>
#ifdef __linux__
#include <sys/vfs.h>
#endif
#include <pwd.h>
#include <unistd.h>

namespace {

// A result file of a test of thousands of questions still fits many times over.
constexpr std::size_t kMaxResultFileSize = 4 << 20;

constexpr std::string_view kTestLine = "ТЕСТ: ";
constexpr std::string_view kQuestionsLine = ", вопросов: ";
constexpr const char* kLeadColumns[] = {"время", "фамилия", "имя", "класс", "буква"};
constexpr const char* kClosingColumns[] = {"итого", "максимум", "оценка"};
constexpr const char* kTryColumn = "попытка";
constexpr std::string_view kTryOf = " из ";
constexpr std::string_view kCountedLine = ", в итогах: ";
constexpr std::string_view kAverageRow = "среднее";
constexpr std::string_view kBestShareRow = "доля лучших";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kOwnerColumn = "владелец";
// After the owner's name when the pupil's results come from several accounts.
constexpr std::string_view kAccountsMark = " (учётных записей у ученика: {})";
constexpr CTextId kLinkSkipped =
    KVIL_TRANSLATE_NOOP("Journal", "символическая ссылка: не читается, чтобы результат считался один раз");
constexpr std::string_view kFolderOfOther = "папка принадлежит другой учётной записи";
constexpr CTextId kBadSignatureReason = KVIL_TRANSLATE_NOOP("Journal", "подпись неверна");
constexpr std::string_view kSignatureStart = "signature\t";
constexpr std::string_view kVersion = ", версия: ";
constexpr std::string_view kUnknownVersion = ", версия неизвестна";
// The digest's start names the version: enough to tell the versions of one test apart.
constexpr std::size_t kVersionDigits = 12;
constexpr std::string_view kFacilityRow = "лёгкость, %";
constexpr std::string_view kDiscriminationRow = "различение";
constexpr std::string_view kEfficiencyRow = "эффективность";
constexpr std::string_view kAnswerRow = "ответ ";
constexpr std::string_view kAlphaCell = "α, %";
constexpr std::string_view kErrorRatioCell = "доля ошибки, %";
constexpr std::string_view kStandardErrorCell = "стандартная ошибка";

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

// Whether a spreadsheet would read a typed text as a value instead: a number, date, time,
// percentage or sum of money starts with a digit, '.', ',', '(' or '$' (after blanks); and the
// words of truth.
bool LooksLikeValue(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return false;
    const char c = text[first];
    if ((c >= '0' && c <= '9') || c == '.' || c == ',' || c == '(' || c == '$')
        return true;
    const std::string upper = UpperCp1251(text.substr(first));
    return upper == "TRUE" || upper == "FALSE" || upper == "ИСТИНА" || upper == "ЛОЖЬ";
}

// A cell is quoted when it holds a text: always where a pupil typed it (`text`), elsewhere unless
// it is a figure. A typed text that a spreadsheet would take for a value gets the same "'" that
// marks a text that would be taken for a formula.
void AppendCsvCell(std::string& out, std::string_view cell, bool text) {
    if (cell.empty() || (!text && IsFigure(cell))) {
        out.append(cell);
        return;
    }
    const std::string safe = CsvSafeText(cell);
    out += '"';
    if (text && safe.front() != '\'' && LooksLikeValue(safe))
        out += '\'';
    for (const char c : safe) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}

// The place of a mark in the count of grades: whole numbers first, the highest first; then other
// marks in the order of their texts (the map's); "-" (below the scale) last.
std::pair<int, std::int64_t> MarkRank(const std::string& mark) {
    if (mark == "-")
        return {2, 0};
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(mark.data(), mark.data() + mark.size(), value);
    if (error == std::errc() && end == mark.data() + mark.size())
        return {0, -value};
    return {1, 0};
}

}  // namespace

std::optional<CResultRecord> ReadResultFile(const std::string& path, CMessage& reason) {
    std::string bytes;
    const CReadCheck check = ReadRegularFile(path, kMaxResultFileSize, bytes, CLinkRule::OwnFileOnly);
    if (!check.Ok()) {
        reason = CMessage::Value(check.reason);
        return std::nullopt;
    }
    return ParseResultFile(bytes, reason);
}

bool ReadJournalFolder(const std::string& folder, CJournalFolder& journal, std::string& error) {
    CJournalFolderReader reader(folder);
    const bool read = reader.Read(error);
    journal = reader.TakeFolder();
    return read;
}

CJournalFolderReader::CJournalFolderReader(std::string folder) : m_folder(std::move(folder)) {}

bool CJournalFolderReader::Read(std::string& error) { return ReadFolder(error, true); }

bool CJournalFolderReader::ReadNew(std::string& error) { return ReadFolder(error, false); }

bool CJournalFolderReader::ReadFolder(std::string& error, bool everyName) {
    m_changed = false;
    m_filesRead = 0;
    m_looked = 0;
    m_changes = {};
    DIR* dir = ::opendir(m_folder.c_str());
    if (!dir) {
        error = std::generic_category().message(errno);
        return false;
    }
    std::vector<std::pair<std::string, std::uint64_t>> names;  // with the inode the folder lists
    errno = 0;
    while (const dirent* entry = ::readdir(dir)) {
        if (entry->d_name[0] != '.')
            names.emplace_back(entry->d_name, entry->d_ino);
        errno = 0;
    }
    const int readError = errno;
    if (readError != 0) {
        ::closedir(dir);
        error = std::generic_category().message(readError);
        return false;
    }
    std::sort(names.begin(), names.end());
    const std::string prefix = m_folder.empty() || m_folder.back() == '/' ? m_folder : m_folder + '/';
    std::vector<std::string> touched;  // names whose result may be new
    // A forged result is never among the results, so neither among what changed.
    const auto isResult = [](const CEntry& entry) {
        return entry.record && entry.record->signatureState != CSignatureState::Bad;
    };
    const auto forget = [&](const std::string& name, const CEntry& entry) {
        if (isResult(entry))
            m_changes.removed.push_back({name, entry.record});
    };
    // The entries are kept in place and walked beside the names, both in the order of names.
    auto old = m_entries.begin();
    for (const auto& [name, listedInode] : names) {
        while (old != m_entries.end() && old->first < name) {
            forget(old->first, old->second);
            old = m_entries.erase(old);
            m_changed = true;
        }
        const bool known = old != m_entries.end() && old->first == name;
        // The same file under the same name: a watch told of a change need not look at it again.
        if (!everyName && known && old->second.known && old->second.record && old->second.inode == listedInode) {
            ++old;
            continue;
        }
        ++m_looked;
        CEntry entry;
        struct stat info {};
        // The entry itself: a link is never followed, so that a result counts once.
        if (::fstatat(::dirfd(dir), name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
            entry.known = true;
            entry.device = info.st_dev;
            entry.inode = info.st_ino;
            entry.size = info.st_size;
            entry.modified = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
            entry.changed = std::int64_t(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
        }
        if (known && entry.known && old->second.known && old->second.device == entry.device &&
            old->second.inode == entry.inode && old->second.size == entry.size &&
            old->second.modified == entry.modified && old->second.changed == entry.changed) {
            ++old;
            continue;
        }
        m_changed = true;
        std::string bytes;
        const bool link = entry.known && S_ISLNK(info.st_mode);
        const CReadCheck check = link ? CReadCheck{ELOOP, true, std::string(kLinkSkipped.source)}
                                      : ReadRegularFile(prefix + name, kMaxResultFileSize, bytes, CLinkRule::Never);
        entry.passedOver = check.error == EISDIR;
        m_filesRead += entry.passedOver ? 0 : 1;
        CMessage reason = check.error == ELOOP ? CMessage(kLinkSkipped) : CMessage::Value(check.reason);
        if (check.Ok()) {
            std::optional<CResultRecord> record = ParseResultFile(bytes, reason);
            if (record) {
                if (entry.known)
                    record->owner = OwnerName(info.st_uid);
                entry.record = std::make_shared<const CResultRecord>(std::move(*record));
            }
        }
        if (!entry.record)
            entry.reason = std::make_unique<CMessage>(std::move(reason));
        if (entry.record && !entry.record->signature.empty())
            entry.covered = bytes.substr(0, entry.record->signedSize);
        else if (!entry.record && check.Ok()) {
            const std::size_t last = bytes.rfind('\n', bytes.size() >= 2 ? bytes.size() - 2 : 0);
            const std::string_view line =
                std::string_view(bytes).substr(last == std::string::npos ? 0 : last + 1);
            entry.signatureLine = line.substr(0, kSignatureStart.size()) == kSignatureStart;
        }
        touched.push_back(name);
        if (known) {
            forget(old->first, old->second);
            old->second = std::move(entry);
            ++old;
        } else {
            m_entries.emplace_hint(old, name, std::move(entry));
        }
    }
    ::closedir(dir);
    for (; old != m_entries.end(); old = m_entries.erase(old)) {
        forget(old->first, old->second);
        m_changed = true;
    }
    if (m_checker) {
        for (auto& [name, entry] : m_entries) {
            if ((entry.covered.empty() && !entry.signatureLine) || entry.checked)
                continue;
            // A result read before this Read changes: it is removed and added again.
            if (entry.record && !std::binary_search(touched.begin(), touched.end(), name)) {
                forget(name, entry);
                touched.insert(std::upper_bound(touched.begin(), touched.end(), name), name);
            }
            CheckSignature(entry);
            m_changed = true;
        }
    }
    for (const std::string& name : touched) {
        const CEntry& entry = m_entries.at(name);
        if (isResult(entry))
            m_changes.added.push_back({name, entry.record});
    }
    if (m_changed) {
        m_journal = {};
        m_resultsMade = false;
        for (const auto& [name, entry] : m_entries) {
            if (entry.passedOver)
                continue;
            m_journal.signedResults |= !entry.covered.empty() || entry.signatureLine;
            const bool forged = entry.record ? entry.record->signatureState == CSignatureState::Bad
                                             : entry.signatureLine && m_checker;
            if (forged)
                m_journal.forged.push_back({name, CMessage(kBadSignatureReason)});
            else if (!entry.record)
                m_journal.skipped.push_back({name, entry.reason ? *entry.reason : CMessage()});
        }
    }
    return true;
}

std::vector<CNamedResult> CJournalFolderReader::Results() const {
    std::vector<CNamedResult> results;
    for (const auto& [name, entry] : m_entries)
        if (entry.record && entry.record->signatureState != CSignatureState::Bad && !entry.passedOver)
            results.push_back({name, entry.record});
    return results;
}

const CJournalFolder& CJournalFolderReader::Folder() const {
    if (!m_resultsMade) {
        for (const CNamedResult& result : Results())
            m_journal.results.push_back(*result.record);
        m_resultsMade = true;
    }
    return m_journal;
}

CJournalFolder CJournalFolderReader::TakeFolder() {
    Folder();
    m_resultsMade = false;
    CJournalFolder taken = std::move(m_journal);
    m_journal = {};
    m_journal.skipped = taken.skipped;
    m_journal.forged = taken.forged;
    m_journal.signedResults = taken.signedResults;
    return taken;
}

bool IsNetworkFolder(const std::string& folder) {
#ifdef __linux__
    struct statfs info {};
    if (::statfs(folder.c_str(), &info) != 0)
        return false;
    // The magic numbers of the file systems whose files other computers write.
    constexpr unsigned long kNetworkMagic[] = {
        0x6969,  // NFS
        0x517B,  // SMB
        0xFF534D42,  // CIFS
        0xFE534D42,  // SMB2
        0x65735546,  // FUSE (sshfs and its kin)
        0x01021997,  // 9P
        0x00C36400,  // Ceph
        0x73757245,  // Coda
        0x5346414F,  // AFS
        0x564C,  // NCP
        0x47504653,  // GPFS
        0x0BD00BD0,  // Lustre
    };
    const auto magic = static_cast<unsigned long>(static_cast<std::uint32_t>(info.f_type));
    return std::find(std::begin(kNetworkMagic), std::end(kNetworkMagic), magic) != std::end(kNetworkMagic);
#else
    (void)folder;
    return true;
#endif
}

const std::string& CJournalFolderReader::OwnerName(unsigned uid) {
    auto [at, added] = m_owners.emplace(uid, std::string());
    if (!added)
        return at->second;
    std::vector<char> buffer(16384);
    passwd entry {};
    passwd* found = nullptr;
    if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
        at->second = found->pw_name;
    else
        at->second = std::to_string(uid);
    return at->second;
}

void CJournalFolderReader::SetSignatureChecker(std::shared_ptr<CSignatureChecker> checker) {
    m_checker = std::move(checker);
    for (auto& [name, entry] : m_entries)
        entry.checked = false;
}

void CJournalFolderReader::CheckSignature(CEntry& entry) {
    entry.checked = true;
    if (!entry.record)
        return;
    // The record may be shared with a window still showing it: the checked one is a new record.
    auto record = std::make_shared<CResultRecord>(*entry.record);
    record->signatureState =
        m_checker->Verify(entry.covered, record->signature) ? CSignatureState::Good : CSignatureState::Bad;
    entry.record = std::move(record);
}

std::optional<CTryChoice> TryChoiceByName(std::string_view name) {
    if (name == "best")
        return CTryChoice::Best;
    if (name == "first")
        return CTryChoice::First;
    if (name == "last")
        return CTryChoice::Last;
    if (name == "all")
        return CTryChoice::All;
    return std::nullopt;
}

std::string_view TryChoiceText(CTryChoice choice) {
    switch (choice) {
    case CTryChoice::Best:
        return "лучшая попытка каждого ученика";
    case CTryChoice::First:
        return "первая попытка каждого ученика";
    case CTryChoice::Last:
        return "последняя попытка каждого ученика";
    case CTryChoice::All:
        return "все попытки";
    }
    return {};
}

namespace {

// Numbers the tries of each pupil of `test` (its results in time order) and marks those counted.
void NumberTries(CJournalTest& test) {
    const std::vector<CTryMark> marks = MarkTries(AllResults(test.results), test.choice);
    for (std::size_t i = 0; i < marks.size(); ++i) {
        test.results[i].tryNumber = marks[i].number;
        test.results[i].tryCount = marks[i].count;
        test.results[i].counted = marks[i].counted;
    }
}

}  // namespace

std::vector<CTryMark> MarkTries(const std::vector<const CResultRecord*>& results, CTryChoice choice) {
    std::map<std::string, std::vector<std::size_t>> pupils;
    for (std::size_t i = 0; i < results.size(); ++i) {
        const CResultRecord& r = *results[i];
        // Cells are stored escaped, without tabs, so a tab keeps the parts apart.
        std::string key = r.surname + '\t' + r.name + '\t' + r.className + '\t' + r.letter + '\t' + r.digest;
        if (r.surname.empty() && r.name.empty())
            key = "\n" + std::to_string(i);
        pupils[key].push_back(i);
    }
    std::vector<CTryMark> marks(results.size());
    for (const auto& [key, tries] : pupils) {
        std::size_t chosen = tries.front();
        for (std::size_t n = 0; n < tries.size(); ++n) {
            marks[tries[n]].number = n + 1;
            marks[tries[n]].count = tries.size();
            if (choice == CTryChoice::Best && results[tries[n]]->total > results[chosen]->total)
                chosen = tries[n];
        }
        if (choice == CTryChoice::Last)
            chosen = tries.back();
        for (const std::size_t i : tries)
            marks[i].counted = choice == CTryChoice::All || i == chosen;
    }
    return marks;
}

bool HasRepeatedTries(const CJournalTest& test) {
    return std::any_of(test.results.begin(), test.results.end(),
                       [](const CResultRecord& r) { return r.tryCount > 1; });
}

std::vector<CJournalTest> GroupByTest(std::vector<CResultRecord> results, CTryChoice choice) {
    std::stable_sort(results.begin(), results.end(), [](const CResultRecord& a, const CResultRecord& b) {
        return a.finishedAt < b.finishedAt;
    });
    std::map<std::tuple<std::string, std::size_t, std::string>, std::size_t> index;
    std::vector<CJournalTest> tests;
    for (CResultRecord& record : results) {
        const auto key = std::make_tuple(record.test, record.points.size(), record.digest);
        auto [at, added] = index.emplace(key, tests.size());
        if (added)
            tests.push_back({record.test, record.points.size(), {}, record.digest, choice});
        tests[at->second].results.push_back(std::move(record));
    }
    for (CJournalTest& test : tests)
        NumberTries(test);
    std::stable_sort(tests.begin(), tests.end(), [](const CJournalTest& a, const CJournalTest& b) {
        return a.results.back().finishedAt > b.results.back().finishedAt;
    });
    return tests;
}

CJournalFigures ComputeFigures(const CJournalTest& test) {
    return ComputeFigures(CountedResults(test.results), test.questions);
}

CJournalFigures ComputeFigures(const std::vector<const CResultRecord*>& counted, std::size_t questions) {
    CJournalFigures figures;
    figures.averages.assign(questions, 0.0);
    figures.bestShares.assign(questions, 0.0);
    figures.counted = counted.size();
    if (counted.empty())
        return figures;
    figures.givenTo.assign(questions, 0);
    // Sums of 64-bit points in a wider type: exact for any folder of sound files, and no overflow
    // for hostile ones.
    std::vector<long double> sums(questions, 0);
    std::vector<std::size_t> best(questions, 0);
    long double totals = 0;
    for (const CResultRecord* counting : counted) {
        const CResultRecord& record = *counting;
        for (std::size_t q = 0; q < questions && q < record.points.size(); ++q) {
            if (!record.Given(q))
                continue;
            ++figures.givenTo[q];
            sums[q] += record.points[q];
            // Each result is measured by its own best row, so an edited test is still judged fairly.
            if (q < record.best.size() && record.points[q] >= record.best[q])
                ++best[q];
        }
        totals += record.total;
    }
    for (std::size_t q = 0; q < questions; ++q) {
        if (figures.givenTo[q] == 0)
            continue;
        const auto count = static_cast<double>(figures.givenTo[q]);
        figures.averages[q] = static_cast<double>(sums[q]) / count;
        figures.bestShares[q] = static_cast<double>(best[q]) / count;
    }
    figures.totalAverage = static_cast<double>(totals) / static_cast<double>(counted.size());

    std::vector<std::int64_t> sorted;
    std::map<std::string, std::size_t> grades;
    for (const CResultRecord* record : counted) {
        sorted.push_back(record->total);
        if (!record->grade.empty())
            ++grades[record->grade];
    }
    std::sort(sorted.begin(), sorted.end());
    const std::size_t middle = sorted.size() / 2;
    figures.totalMedian = sorted.size() % 2 ? static_cast<double>(sorted[middle])
                                            : (static_cast<double>(sorted[middle - 1]) + sorted[middle]) / 2;
    figures.grades.assign(grades.begin(), grades.end());
    std::stable_sort(figures.grades.begin(), figures.grades.end(),
                     [](const auto& a, const auto& b) { return MarkRank(a.first) < MarkRank(b.first); });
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

std::vector<std::string> JournalHeaderCells(std::size_t questions, bool tries) {
    std::vector<std::string> header(std::begin(kLeadColumns), std::end(kLeadColumns));
    for (std::size_t q = 0; q < questions; ++q)
        header.push_back(std::to_string(q + 1));
    header.insert(header.end(), std::begin(kClosingColumns), std::end(kClosingColumns));
    if (tries)
        header.push_back(kTryColumn);
    header.emplace_back(kOwnerColumn);
    return header;
}

namespace {

std::tuple<const std::string&, const std::string&, const std::string&, const std::string&> PupilOf(
    const CResultRecord& record) {
    return {record.surname, record.name, record.className, record.letter};
}

}  // namespace

std::vector<std::size_t> AccountsPerResult(const CJournalTest& test) { return AccountsPerResult(AllResults(test.results)); }

std::vector<std::size_t> AccountsPerResult(const std::vector<const CResultRecord*>& results) {
    std::map<std::tuple<std::string, std::string, std::string, std::string>, std::set<std::string>> owners;
    for (const CResultRecord* record : results)
        owners[PupilOf(*record)].insert(record->owner);
    std::vector<std::size_t> accounts;
    accounts.reserve(results.size());
    for (const CResultRecord* record : results)
        accounts.push_back(owners[PupilOf(*record)].size());
    return accounts;
}

std::string JournalResultCell(const CResultRecord& record, std::size_t questions, std::size_t column,
                              std::size_t accounts, bool tries, std::size_t tryNumber, std::size_t tryCount) {
    constexpr std::size_t lead = std::size(kLeadColumns);
    switch (column) {
    case 0:
        return ShownTime(record.finished);
    case 1:
        return record.surname;
    case 2:
        return record.name;
    case 3:
        return record.className;
    case 4:
        return record.letter;
    default:
        break;
    }
    if (column < lead + questions) {
        const std::size_t q = column - lead;
        return q < record.points.size() && record.Given(q) ? std::to_string(record.points[q]) : std::string();
    }
    switch (column - lead - questions) {
    case 0:
        return std::to_string(record.total);
    case 1:
        return std::to_string(record.maximum);
    case 2:
        return record.grade;
    default:
        break;
    }
    // The try's number stands before the owner, which closes the row.
    if (tries && column == lead + questions + std::size(kClosingColumns)) {
        if (tryNumber == 0)
            return {};
        if (tryCount > 1)
            return std::to_string(tryNumber) + std::string(kTryOf) + std::to_string(tryCount);
        return std::to_string(tryNumber);
    }
    std::string owner = record.owner;
    if (accounts > 1) {
        const std::size_t slot = kAccountsMark.find("{}");
        owner.append(kAccountsMark.substr(0, slot))
            .append(std::to_string(accounts))
            .append(kAccountsMark.substr(slot + 2));
    }
    return owner;
}

std::vector<std::string> JournalResultCells(const CResultRecord& record, std::size_t questions,
                                            std::size_t accounts, bool tries) {
    const std::size_t columns = std::size(kLeadColumns) + questions + std::size(kClosingColumns) + (tries ? 2 : 1);
    std::vector<std::string> row;
    row.reserve(columns);
    for (std::size_t column = 0; column < columns; ++column)
        row.push_back(
            JournalResultCell(record, questions, column, accounts, tries, record.tryNumber, record.tryCount));
    return row;
}

std::vector<std::vector<std::string>> JournalFigureCells(const CJournalFigures& figures,
                                                         std::size_t questions, bool tries) {
    const std::size_t columns =
        std::size(kLeadColumns) + questions + std::size(kClosingColumns) + 1 + (tries ? 1 : 0);
    std::vector<std::string> average(std::size(kLeadColumns), std::string());
    average[0] = kAverageRow;
    const auto givenToNobody = [&](std::size_t q) {
        return q < figures.givenTo.size() && figures.givenTo[q] == 0;
    };
    for (std::size_t q = 0; q < figures.averages.size(); ++q)
        average.push_back(givenToNobody(q) ? std::string() : FormatFigure(figures.averages[q]));
    average.push_back(FormatFigure(figures.totalAverage));
    average.resize(columns);
    std::vector<std::string> shares(std::size(kLeadColumns), std::string());
    shares[0] = kBestShareRow;
    for (std::size_t q = 0; q < figures.bestShares.size(); ++q)
        shares.push_back(givenToNobody(q) ? std::string() : FormatShare(figures.bestShares[q]));
    shares.resize(columns);
    return {average, shares};
}

std::vector<std::vector<std::string>> JournalBlockCells(const CJournalTest& test) {
    std::vector<std::vector<std::string>> rows;
    // The tries are numbered, and which of them the figures count said, where a pupil has several.
    const bool tries = HasRepeatedTries(test);
    std::string title = std::string(kTestLine) + JournalTestTitle(test);
    if (tries)
        title.append(kCountedLine).append(TryChoiceText(test.choice));
    rows.push_back({title});
    rows.push_back(JournalHeaderCells(test.questions, tries));
    const std::vector<std::size_t> accounts = AccountsPerResult(test);
    for (std::size_t r = 0; r < test.results.size(); ++r)
        rows.push_back(JournalResultCells(test.results[r], test.questions, accounts[r], tries));
    for (std::vector<std::string>& row : JournalFigureCells(ComputeFigures(test), test.questions, tries))
        rows.push_back(std::move(row));
    for (std::vector<std::string>& row :
         JournalAnalysisCells(AnalyseItems(CountedResults(test.results), test.questions, {}, test.partOf), test.questions))
        rows.push_back(std::move(row));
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
            // The rows of results, between the header and the rows of figures.
            const bool result = r >= 2 && r < 2 + tests[t].results.size();
            for (std::size_t c = 0; c < row.size(); ++c) {
                if (c > 0)
                    out += csv ? ';' : '\t';
                // What the pupil typed is a text, whatever it looks like.
                const bool text = result && (c == 1 || c == 2);
                const std::string shown = TerminalSafeText(row[c]);
                if (csv)
                    AppendCsvCell(out, shown, text);
                else
                    out.append(shown);
            }
            out.append(end);
        }
    }
    return out;
}

std::string JournalVersionDigits(const CJournalTest& test) { return test.digest.substr(0, kVersionDigits); }

std::string JournalTestTitle(const CJournalTest& test) {
    std::string title = test.test + std::string(kQuestionsLine) + std::to_string(test.questions);
    if (test.digest.empty())
        return title + std::string(kUnknownVersion);
    return title + std::string(kVersion) + JournalVersionDigits(test);
}

std::vector<std::vector<std::string>> JournalAnalysisCells(const CTestAnalysis& analysis, std::size_t questions) {
    const std::size_t columns = std::size(kLeadColumns) + questions + std::size(kClosingColumns) + 1;
    const auto figureRow = [&](std::string_view name, auto figure) {
        std::vector<std::string> row(std::size(kLeadColumns), std::string());
        row[0] = name;
        for (const CQuestionAnalysis& question : analysis.questions) {
            const std::optional<double> value = figure(question);
            row.push_back(value ? FormatFigure(*value) : std::string());
        }
        row.resize(columns);
        return row;
    };
    std::vector<std::vector<std::string>> rows;
    rows.push_back(figureRow(kFacilityRow, [](const CQuestionAnalysis& q) { return q.facility; }));
    rows.push_back(figureRow(kDiscriminationRow, [](const CQuestionAnalysis& q) { return q.discrimination; }));
    rows.push_back(figureRow(kEfficiencyRow, [](const CQuestionAnalysis& q) { return q.efficiency; }));
    std::size_t answers = 0;
    for (const CQuestionAnalysis& question : analysis.questions)
        if (question.answered > 0)
            answers = std::max(answers, question.answers.size());
    for (std::size_t k = 0; k < answers; ++k) {
        rows.push_back(figureRow(std::string(kAnswerRow) + std::to_string(k + 1), [&](const CQuestionAnalysis& q) {
            return q.answered > 0 && k < q.answers.size() ? std::optional<double>(q.answers[k].count)
                                                         : std::nullopt;
        }));
    }
    const auto cell = [](const std::optional<double>& value) { return value ? FormatFigure(*value) : std::string(); };
    rows.push_back({std::string(kAlphaCell), cell(analysis.alpha), std::string(kErrorRatioCell),
                    cell(analysis.errorRatio), std::string(kStandardErrorCell), cell(analysis.standardError)});
    return rows;
}

std::string TerminalSafeText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const CUtf8Step step = ScanUtf8(s + i, text.size() - i);
        const bool control = !step.valid || step.codePoint < 0x20 || (step.codePoint >= 0x7F && step.codePoint <= 0x9F);
        if (control)
            out += '?';
        else
            out.append(text.substr(i, step.length));
        i += step.length > 0 ? step.length : 1;
    }
    return out;
}

std::string CsvSafeText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (text == "-" || first == std::string_view::npos)
        return std::string(text);
    const char c = text[first];
    if (c != '=' && c != '+' && c != '-' && c != '@')
        return std::string(text);
    return "'" + std::string(text);
}

const std::string_view kPreparedJournalText =
    "Папка журнала {} готова для компьютерного класса (режим 1733):\n"
    "- она принадлежит вам, и только вы видите, какие файлы в ней лежат;\n"
    "- каждая учётная запись может записать в неё свой результат, но не может\n"
    "  ни посмотреть список файлов, ни удалить или переименовать чужой файл;\n"
    "- файл результата создаётся с режимом 0644: вы его читаете, а изменить его\n"
    "  может только тот, кто его записал.\n"
    "Откройте журнал командой kvil --journal или kvil --results под своей учётной записью.\n";

std::string PreparedJournalText(std::string_view folder) {
    const std::size_t slot = kPreparedJournalText.find("{}");
    return std::string(kPreparedJournalText.substr(0, slot))
        .append(folder)
        .append(kPreparedJournalText.substr(slot + 2));
}

CWriteResult PrepareJournalFolder(const std::string& folder) {
    // Made private first, so that nobody meets it half prepared.
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
        return CWriteResult::Failed(errno);
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return CWriteResult::Failed(errno);
    struct stat info {};
    CWriteResult result;
    if (::fstat(fd, &info) != 0)
        result = CWriteResult::Failed(errno);
    else if (info.st_uid != ::geteuid())
        result = {EPERM, std::string(kFolderOfOther)};
    else if (::fchmod(fd, 01733) != 0)
        result = CWriteResult::Failed(errno);
    ::close(fd);
    return result;
}
