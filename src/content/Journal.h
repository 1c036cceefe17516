// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The teacher's side of a journal folder: every result file read, grouped per test, the figures of
// each question, and the class table as text (tab-separated) or CSV.
#include <cstdint>
#include <map>
#include <optional>
#include <string_view>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ItemAnalysis.h"
#include "ResultFile.h"
#include "SafeWrite.h"

struct CSkippedFile {
    std::string name;  // the file's name in the folder
    CMessage reason;  // why it is skipped, or the system's text when it cannot be read
    bool operator==(const CSkippedFile&) const = default;
};

struct CJournalFolder {
    std::vector<CResultRecord> results;  // in the order of their names
    std::vector<CSkippedFile> skipped;  // in the order of their names
    // With a signature checker: the files whose signature is wrong (reason "подпись неверна"), set
    // apart from the results and never in the figures; a signed file that is no result file is one.
    std::vector<CSkippedFile> forged;
    bool signedResults = false;  // some file carries a signature (a result of a sealed test)
};

class CSignatureChecker;

// Reads every result file of `folder` (regular files only, a link is skipped and never followed, so
// that each result counts once; hidden names, like those of a write in progress, and folders are
// passed over). Each record gets its file's owner. False with `error` set (the system's text) when the
// folder itself cannot be read.
bool ReadJournalFolder(const std::string& folder, CJournalFolder& journal, std::string& error);

// A result as a journal folder holds it: shared, never changed once read, with its file's name.
struct CNamedResult {
    std::string file;
    std::shared_ptr<const CResultRecord> record;
};

// What one Read of a folder changed among its results: a file replaced, or a result whose
// signature was checked, is one removed and one added.
struct CJournalChanges {
    std::vector<CNamedResult> added;  // in the order of names
    std::vector<CNamedResult> removed;
};

// A journal folder read again and again, as a window that follows it does: each Read lists the
// folder and reads only the files that are new or changed since the last Read, so a folder of
// thousands of results follows every new one at once. ReadJournalFolder is the first Read.
class CJournalFolderReader {
public:
    explicit CJournalFolderReader(std::string folder);

    // False with `error` set when the folder itself cannot be read; what was read before stays.
    // Looks at every name of the folder (a file rewritten in place is found too).
    bool Read(std::string& error);
    // The same, looking only at the names not seen before, those that now stand for another file
    // (a new inode: renamed in, replaced) and those that held no result: what a watch that is told
    // of a change in the folder reads. A file rewritten in place keeps its old reading.
    bool ReadNew(std::string& error);
    // Whether the last Read found a file that came, went or changed.
    bool Changed() const { return m_changed; }
    // How many files (not folders) the last Read looked into.
    std::size_t FilesRead() const { return m_filesRead; }
    // How many names the last Read looked up (stat) in the folder.
    std::size_t NamesLookedAt() const { return m_looked; }
    // The results that the last Read added and removed.
    const CJournalChanges& Changes() const { return m_changes; }
    // Every result, in the order of names.
    std::vector<CNamedResult> Results() const;
    // Made from the results on first use after a change: a copy of every result.
    const CJournalFolder& Folder() const;
    CJournalFolder TakeFolder();
    const std::vector<CSkippedFile>& Skipped() const { return m_journal.skipped; }
    const std::vector<CSkippedFile>& Forged() const { return m_journal.forged; }
    bool SignedResults() const { return m_journal.signedResults; }
    // Checks every signature from the next Read on with `checker` (the test's password): results
    // get Good or Bad, the bad ones go to `forged`. Without one, signatures stay Unchecked.
    void SetSignatureChecker(std::shared_ptr<CSignatureChecker> checker);

private:
    // What a file was when last read: a changed file is one whose identity, size or times differ.
    // (A file rewritten in place at the same size within one tick of the file system's clock would
    // pass for unchanged; result files are only ever created, and replaced by a rename.)
    struct CEntry {
        std::uint64_t device = 0, inode = 0;
        std::int64_t size = 0, modified = 0, changed = 0;  // times in nanoseconds
        bool known = false;  // false when the file could not be looked at: it is read every time
        bool passedOver = false;  // a folder
        std::shared_ptr<const CResultRecord> record;
        std::unique_ptr<CMessage> reason;  // why it is skipped; none for a result
        std::string covered;  // with a signature: the bytes it covers
        bool signatureLine = false;  // no result file, but its last line is a signature's
        bool checked = false;  // the signature was checked with the checker set
    };
    bool ReadFolder(std::string& error, bool everyName);
    // The account name of `uid`, looked up once per Read.
    const std::string& OwnerName(unsigned uid);

    std::map<unsigned, std::string> m_owners;

    void CheckSignature(CEntry& entry);

    std::string m_folder;
    std::shared_ptr<CSignatureChecker> m_checker;
    std::map<std::string, CEntry> m_entries;  // by name, in the order of names
    mutable CJournalFolder m_journal;  // its results are made only when asked for
    mutable bool m_resultsMade = true;
    CJournalChanges m_changes;
    bool m_changed = false;
    std::size_t m_filesRead = 0;
    std::size_t m_looked = 0;
};

// Whether `folder` lies on a network file system (NFS, SMB, a FUSE mount and their kin), where
// a watch is told nothing of what other computers write.
bool IsNetworkFolder(const std::string& folder);

// One file of the folder; nothing, with `reason`, when it is skipped. A file larger than a result
// file can reasonably be is not read.
std::optional<CResultRecord> ReadResultFile(const std::string& path, CMessage& reason);

// Which try of each pupil counts in the figures: the best (the highest total, the earlier of equal
// ones), the first, the last, or every try.
enum class CTryChoice { Best, First, Last, All };

// The results of one version of a test: the same test file name, number of questions and digest.
// Results without a digest (older files) form a block of their own, of unknown version.
struct CJournalTest {
    std::string test;
    std::size_t questions = 0;
    std::vector<CResultRecord> results;  // in time order
    std::string digest;  // empty: the version is not known
    CTryChoice choice = CTryChoice::Best;  // which tries the figures count
    // The part of α each question belongs to (PartsOf the test's pools), where the test file of
    // this version is known (JournalPools.h); empty: each question its own, over the pupils given
    // every question.
    std::vector<std::size_t> partOf;
};

// "best", "first", "last", "all"; nothing for another word.
std::optional<CTryChoice> TryChoiceByName(std::string_view name);
// What the figures count, as the table says it: "в итогах: лучшая попытка каждого ученика".
std::string_view TryChoiceText(CTryChoice choice);

// Groups `results` per test, the newest test first (the one whose last finishing is the latest).
// Numbers each pupil's tries of a test (the same surname, name, class and letter, and the same
// digest; a result without a surname and a name is a pupil of its own) in time order, and marks
// the tries that `choice` counts.
std::vector<CJournalTest> GroupByTest(std::vector<CResultRecord> results, CTryChoice choice = CTryChoice::Best);
// The number of a try among its pupil's tries of a test, how many there are, and whether the
// figures count it.
struct CTryMark {
    std::size_t number = 0;
    std::size_t count = 0;
    bool counted = true;
    bool operator==(const CTryMark&) const = default;
};
// The marks of `results` (one test's, in time order) as GroupByTest numbers them.
std::vector<CTryMark> MarkTries(const std::vector<const CResultRecord*>& results, CTryChoice choice);
// Whether some pupil of `test` has more than one try.
bool HasRepeatedTries(const CJournalTest& test);

// The figures of one test's results, for its two closing rows, over the tries counted. A question counts over the results
// it was given in (a draw gives each pupil some of the questions): its average and its share of
// best scores are theirs, 0 when it was given in none (the rows then leave its cells empty). The
// totals count every result.
struct CJournalFigures {
    std::vector<double> averages;  // average points of each question over the results it was given in
    double totalAverage = 0;
    std::size_t counted = 0;  // the results counted: one per pupil unless every try counts
    std::vector<double> bestShares;  // per question, the share (0..1) of those results with its best score
    std::vector<std::size_t>
        givenTo;  // per question, in how many results it was given; empty without results
    double totalMedian = 0;  // the middle total, or the mean of the two middle ones
    // How many results have each grade (none without a scale), the highest mark first: marks that
    // are numbers by their value, then other marks by their text, "-" last.
    std::vector<std::pair<std::string, std::size_t>> grades;
};
CJournalFigures ComputeFigures(const CJournalTest& test);
// The same over the results `counted` (the tries the figures count) of a test of `questions` questions.
CJournalFigures ComputeFigures(const std::vector<const CResultRecord*>& counted, std::size_t questions);

enum class CJournalFormat {
    Text,  // cells between tabs, LF
    Csv,  // UTF-8 with a byte order mark, ';' between cells, CR LF, texts quoted
};

// Per result of `test`, how many accounts wrote the results of its pupil (surname, name, class and
// letter) in the test: more than one means one of them may be someone else's copy.
std::vector<std::size_t> AccountsPerResult(const CJournalTest& test);
std::vector<std::size_t> AccountsPerResult(const std::vector<const CResultRecord*>& results);

// "NAME, вопросов: N, версия: 0123456789ab" (the digest's start), or "…, версия неизвестна".
std::string JournalTestTitle(const CJournalTest& test);
// The first digits of the test's digest, which name its version; "" when it is not known.
std::string JournalVersionDigits(const CJournalTest& test);

// The cells of a test's block, row by row: "ТЕСТ: " and its title, the header, one row per result
// (an empty cell for a question not given; the file's owner last, marked when the pupil's results
// come from several accounts), "среднее" and "доля лучших", then the item analysis
// of every result (JournalAnalysisCells).
std::vector<std::vector<std::string>> JournalBlockCells(const CJournalTest& test);
// The pieces of a block: the header; the row of one result; the rows "среднее" and "доля лучших"
// of a test's figures. With `tries` (some pupil has several) a column "попытка" before the owner's
// holds the try's number, "2 из 3" when the pupil has more than one; the block's first line then
// ends ", в итогах: " and what the figures count (TryChoiceText).
std::vector<std::string> JournalHeaderCells(std::size_t questions, bool tries = false);
// `accounts`: how many accounts wrote this pupil's results (more than one marks the owner's cell).
std::vector<std::string> JournalResultCells(const CResultRecord& record, std::size_t questions,
                                            std::size_t accounts = 1, bool tries = false);
// One cell of JournalResultCells, `column` counted as in the header; the try's number is `tryNumber`
// of `tryCount`.
std::string JournalResultCell(const CResultRecord& record, std::size_t questions, std::size_t column,
                              std::size_t accounts, bool tries, std::size_t tryNumber, std::size_t tryCount);
std::vector<std::vector<std::string>> JournalFigureCells(const CJournalFigures& figures,
                                                         std::size_t questions, bool tries = false);
// The rows of the item analysis: "лёгкость, %", "различение", "эффективность" under the questions,
// "ответ K" with the count of pupils who chose answer K of each question (when any answer is
// known), then the line of α: "α, %", its value, "доля ошибки, %", "стандартная ошибка" and theirs.
std::vector<std::vector<std::string>> JournalAnalysisCells(const CTestAnalysis& analysis, std::size_t questions);
// The tables of `tests` in `format`, an empty line between two blocks; what `kvil --journal` prints.
// Every cell is shown as TerminalSafeText does; in CSV every text cell is made safe from a spreadsheet
// (CsvSafeText), while the figures Kvil formats itself stay numbers.
std::string FormatJournal(const std::vector<CJournalTest>& tests, CJournalFormat format);
// A figure as the table shows it: at most two decimals, a decimal comma ("3,5", "2", "-0,33").
std::string FormatFigure(double value);
// A share as the table shows it: a whole percentage ("40%").
std::string FormatShare(double share);

// A text from a file, as a terminal or the window shows it: every control character (C0, DEL, C1,
// NUL among them) and every byte that is no UTF-8 becomes '?'.
std::string TerminalSafeText(std::string_view text);
// A text cell as a spreadsheet must read it: a leading '=', '+', '-' or '@' (after blanks) gets a
// "'" before it, whoever wrote the file; "-" alone (the grade below every step) stays.
std::string CsvSafeText(std::string_view text);

// Makes `folder` (created when missing, its parent must exist) a journal folder for a computer
// room: owned by the running account, mode 1733 (every account writes into it, only its owner
// lists it, and nobody removes or renames a file of another). A folder of another account is
// refused (EPERM); a link is never followed.
CWriteResult PrepareJournalFolder(const std::string& folder);
// What a prepared folder means, for the teacher (Russian); "{}" is the folder.
extern const std::string_view kPreparedJournalText;
// The explanation for `folder`.
std::string PreparedJournalText(std::string_view folder);
