#pragma once
// The teacher's side of a journal folder: every result file read, grouped per test, the figures of
// each question, and the class table as text (tab-separated) or CSV.
#include <cstdint>
#include <string>
#include <vector>

#include "ResultFile.h"

struct CSkippedFile {
    std::string name;  // the file's name in the folder
    std::string reason;  // Russian, or the system's text when it cannot be read
    bool operator==(const CSkippedFile&) const = default;
};

struct CJournalFolder {
    std::vector<CResultRecord> results;  // in the order of their names
    std::vector<CSkippedFile> skipped;  // in the order of their names
};

// Reads every result file of `folder` (regular files only; hidden names, like those of a write in
// progress, and folders are passed over). False with `error` set (the system's text) when the
// folder itself cannot be read.
bool ReadJournalFolder(const std::string& folder, CJournalFolder& journal, std::string& error);
// One file of the folder; nothing, with `reason`, when it is skipped. A file larger than a result
// file can reasonably be is not read.
std::optional<CResultRecord> ReadResultFile(const std::string& path, std::string& reason);

// The results of one test: the same test file name and number of questions.
struct CJournalTest {
    std::string test;
    std::size_t questions = 0;
    std::vector<CResultRecord> results;  // in time order
};

// Groups `results` per test, the newest test first (the one whose last finishing is the latest).
std::vector<CJournalTest> GroupByTest(std::vector<CResultRecord> results);

// The figures of one test's results, for its two closing rows.
struct CJournalFigures {
    std::vector<double> averages;  // average points of each question
    double totalAverage = 0;
    std::vector<double> bestShares;  // per question, the share (0..1) of results with its best score
};
CJournalFigures ComputeFigures(const CJournalTest& test);

enum class CJournalFormat {
    Text,  // cells between tabs, LF
    Csv,  // UTF-8 with a byte order mark, ';' between cells, CR LF, texts quoted
};

// The cells of a test's block, row by row: "ТЕСТ: NAME, вопросов: N", the header, one row per result,
// "среднее" and "доля лучших".
std::vector<std::vector<std::string>> JournalBlockCells(const CJournalTest& test);
// The tables of `tests` in `format`, an empty line between two blocks; what `kvil --journal` prints.
std::string FormatJournal(const std::vector<CJournalTest>& tests, CJournalFormat format);
// A figure as the table shows it: at most two decimals, a decimal comma ("3,5", "2", "-0,33").
std::string FormatFigure(double value);
// A share as the table shows it: a whole percentage ("40%").
std::string FormatShare(double share);
