// SPDX-License-Identifier: GPL-3.0-or-later
// The journal folder followed by a window: each Read reads only what came or changed, and always
// gives what reading the folder afresh gives. The median and the count of grades of a test.
#include "Journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "TempFolder.h"

namespace fs = std::filesystem;

static void PrintTo(const CSkippedFile& s, std::ostream* os) { *os << s.name << ": " << s.reason; }

namespace {

CResultRecord Result(const char* finished, const char* surname, std::int64_t total, const char* grade) {
    CResultRecord record;
    record.finished = finished;
    record.finishedAt = ParseIsoTime(finished).value_or(0);
    record.test = "geo.kvil";
    record.surname = surname;
    record.name = "Имя";
    record.className = "7";
    record.letter = "А";
    record.computer = "pc";
    record.points = {total};
    record.best = {9};
    record.total = total;
    record.maximum = 9;
    record.grade = grade;
    return record;
}

class JournalFolderReaderTest : public ::testing::Test {
protected:
    void Put(const std::string& name, const std::string& bytes) { m_temp.Write(name, bytes); }
    void Put(const std::string& name, const CResultRecord& record) { Put(name, ResultFileBytes(record)); }
    // What reading the folder afresh gives, which a reader that follows it must give too.
    void ExpectSameAsAFreshRead(const CJournalFolderReader& reader) {
        CJournalFolder fresh;
        std::string error;
        ASSERT_TRUE(ReadJournalFolder(m_folder.string(), fresh, error)) << error;
        EXPECT_EQ(reader.Folder().results, fresh.results);
        EXPECT_EQ(reader.Folder().skipped, fresh.skipped);
    }

    CTempFolder m_temp;
    fs::path m_folder = m_temp.Dir();
};

TEST_F(JournalFolderReaderTest, EachReadOpensOnlyTheFilesThatCameOrChanged) {
    Put("a.tsv", Result("2026-12-24T09:00:00+03:00", "Иванов", 5, "4"));
    Put("b.tsv", Result("2026-12-24T09:05:00+03:00", "Петрова", 7, "5"));
    Put("notes.txt", "Заметки учителя\n");
    fs::create_directory(m_folder / "old");
    CJournalFolderReader reader(m_folder.string());
    std::string error;

    struct CStep {
        const char* name;
        std::function<void()> change;
        bool changed;
        std::size_t filesRead;
        std::size_t results;
        std::size_t skipped;
    };
    const CStep steps[] = {
        {"first read", [] {}, true, 3, 2, 1},
        {"nothing new", [] {}, false, 0, 2, 1},
        {"a result lands", [&] { Put("c.tsv", Result("2026-12-24T09:07:00+03:00", "Сидоров", 3, "3")); },
         true, 1, 3, 1},
        {"a damaged file lands", [&] { Put("d.tsv", "finished\ttest\tsurname\tname\n"); }, true, 1, 3, 2},
        {"a file in progress is passed over", [&] { Put(".e.tsv.tmp", "finished\ttest"); }, false, 0, 3, 2},
        {"a result goes", [&] { fs::remove(m_folder / "a.tsv"); }, true, 0, 2, 2},
        {"a file is replaced",
         [&] {
             Put("b.tsv.new", Result("2026-12-24T09:05:00+03:00", "Петрова", 9, "5"));
             fs::rename(m_folder / "b.tsv.new", m_folder / "b.tsv");
         },
         true, 1, 2, 2},
        {"the damaged file is mended",
         [&] {
             fs::remove(m_folder / "d.tsv");
             Put("d.tsv", Result("2026-12-24T09:09:00+03:00", "Кузнецова", 4, "3"));
         },
         true, 1, 3, 1},
    };
    for (const CStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        ASSERT_TRUE(reader.Read(error)) << error;
        EXPECT_EQ(reader.Changed(), step.changed);
        EXPECT_EQ(reader.FilesRead(), step.filesRead);
        EXPECT_EQ(reader.Folder().results.size(), step.results);
        EXPECT_EQ(reader.Folder().skipped.size(), step.skipped);
        ExpectSameAsAFreshRead(reader);
    }
    EXPECT_EQ(reader.Folder().results[0].total, 9);  // the replaced file's new content
}

// What a watch told of a change reads: only the names it has not seen, or that now stand for
// another file; the changes it reports are exactly what came and went.
TEST_F(JournalFolderReaderTest, ReadingTheNewNamesLooksOnlyAtThemAndReportsWhatCameAndWent) {
    Put("a.tsv", Result("2026-12-24T09:00:00+03:00", "Иванов", 5, "4"));
    Put("b.tsv", Result("2026-12-24T09:05:00+03:00", "Петрова", 7, "5"));
    Put("notes.txt", "Заметки учителя\n");
    CJournalFolderReader reader(m_folder.string());
    std::string error;
    ASSERT_TRUE(reader.ReadNew(error)) << error;
    EXPECT_EQ(reader.NamesLookedAt(), 3u);
    EXPECT_EQ(reader.Changes().added.size(), 2u);

    const auto names = [](const std::vector<CNamedResult>& results) {
        std::vector<std::string> files;
        for (const CNamedResult& result : results)
            files.push_back(result.file);
        return files;
    };
    struct CStep {
        const char* name;
        std::function<void()> change;
        bool changed;
        std::size_t looked;  // the new names, and the file that is no result, every time
        std::vector<std::string> added, removed;
    };
    const CStep steps[] = {
        {"an unchanged folder is not read again", [] {}, false, 1, {}, {}},
        {"a result lands", [&] { Put("c.tsv", Result("2026-12-24T09:07:00+03:00", "Сидоров", 3, "3")); }, true, 2,
         {"c.tsv"}, {}},
        {"a result is renamed in",
         [&] {
             Put("d.part", Result("2026-12-24T09:08:00+03:00", "Орлов", 4, "3"));
             fs::rename(m_folder / "d.part", m_folder / "d.tsv");
         },
         true, 2, {"d.tsv"}, {}},
        {"a result is replaced",
         [&] {
             Put("b.new", Result("2026-12-24T09:05:00+03:00", "Петрова", 9, "5"));
             fs::rename(m_folder / "b.new", m_folder / "b.tsv");
         },
         true, 2, {"b.tsv"}, {"b.tsv"}},
        {"a result goes", [&] { fs::remove(m_folder / "a.tsv"); }, true, 1, {}, {"a.tsv"}},
        {"the file that is no result becomes one",
         [&] {
             fs::remove(m_folder / "notes.txt");
             Put("notes.txt", Result("2026-12-24T09:09:00+03:00", "Кузнецова", 4, "3"));
         },
         true, 1, {"notes.txt"}, {}},
        {"then nothing is looked at", [] {}, false, 0, {}, {}},
    };
    for (const CStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        ASSERT_TRUE(reader.ReadNew(error)) << error;
        EXPECT_EQ(reader.Changed(), step.changed);
        EXPECT_EQ(reader.NamesLookedAt(), step.looked);
        EXPECT_EQ(names(reader.Changes().added), step.added);
        EXPECT_EQ(names(reader.Changes().removed), step.removed);
        ExpectSameAsAFreshRead(reader);
    }
    EXPECT_EQ(reader.Folder().results[0].total, 9);  // the replaced file's new content
    // A full read looks at every name again.
    ASSERT_TRUE(reader.Read(error));
    EXPECT_EQ(reader.NamesLookedAt(), 4u);
    EXPECT_FALSE(reader.Changed());
}

TEST(NetworkFolderTest, ALocalFolderIsNoNetworkFolder) {
    const CTempFolder temp;
    EXPECT_FALSE(IsNetworkFolder(temp.Dir()));
}

TEST_F(JournalFolderReaderTest, AFolderThatGoesKeepsWhatWasReadAndComesBack) {
    Put("a.tsv", Result("2026-12-24T09:00:00+03:00", "Иванов", 5, "4"));
    CJournalFolderReader reader(m_folder.string());
    std::string error;
    ASSERT_TRUE(reader.Read(error));
    fs::rename(m_folder, m_folder.string() + ".away");
    EXPECT_FALSE(reader.Read(error));
    EXPECT_EQ(error, "No such file or directory");
    EXPECT_EQ(reader.Folder().results.size(), 1u);
    fs::rename(m_folder.string() + ".away", m_folder);
    ASSERT_TRUE(reader.Read(error));
    EXPECT_FALSE(reader.Changed());
    EXPECT_EQ(reader.Folder().results.size(), 1u);
}

TEST(JournalFiguresTest, MedianOfTheTotalsAndTheCountOfEachGrade) {
    const struct {
        const char* name;
        std::vector<std::pair<std::int64_t, const char*>> results;  // total, grade
        double median;
        std::vector<std::pair<std::string, std::size_t>> grades;
    } cases[] = {
        {"odd count", {{5, "4"}, {1, "2"}, {9, "5"}}, 5, {{"5", 1}, {"4", 1}, {"2", 1}}},
        {"even count: the mean of the middle two",
         {{3, "3"}, {6, "5"}, {3, "3"}, {5, "4"}},
         4,
         {{"5", 1}, {"4", 1}, {"3", 2}}},
        {"one result", {{7, ""}}, 7, {}},
        {"no scale: no grades", {{2, ""}, {3, ""}}, 2.5, {}},
        {"numbers by value, then words, below the scale last",
         {{0, "-"}, {10, "10"}, {8, "9"}, {4, "зачёт"}, {1, "-"}, {6, "незачёт"}, {7, "зачёт"}},
         6,
         {{"10", 1}, {"9", 1}, {"зачёт", 2}, {"незачёт", 1}, {"-", 2}}},
        {"negative totals", {{-3, "2"}, {-1, "2"}}, -2, {{"2", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CJournalTest test{"geo.kvil", 1, {}, {}};
        for (const auto& [total, grade] : c.results)
            test.results.push_back(Result("2026-12-24T09:00:00+03:00", "Иванов", total, grade));
        const CJournalFigures figures = ComputeFigures(test);
        EXPECT_DOUBLE_EQ(figures.totalMedian, c.median);
        EXPECT_EQ(figures.grades, c.grades);
    }
}

TEST(JournalFiguresTest, ABlockIsMadeOfItsPieces) {
    CJournalTest test{"geo.kvil", 1, {}, {}};
    test.results.push_back(Result("2026-12-24T09:00:00+03:00", "Иванов", 5, "4"));
    test.results.push_back(Result("2026-12-24T09:05:00+03:00", "Петрова", 9, "5"));
    const auto block = JournalBlockCells(test);
    // The item analysis closes the block: its three rows of figures (no answers are known) and α.
    const auto analysis = JournalAnalysisCells(AnalyseItems(AllResults(test.results), 1), 1);
    ASSERT_EQ(analysis.size(), 4u);
    ASSERT_EQ(block.size(), 6u + analysis.size());
    EXPECT_TRUE(std::equal(analysis.begin(), analysis.end(), block.begin() + 6));
    EXPECT_EQ(block[1], JournalHeaderCells(1));
    EXPECT_EQ(block[2], JournalResultCells(test.results[0], 1));
    EXPECT_EQ(block[3], JournalResultCells(test.results[1], 1));
    const auto figures = JournalFigureCells(ComputeFigures(test), 1);
    EXPECT_EQ(block[4], figures[0]);
    EXPECT_EQ(block[5], figures[1]);
    EXPECT_EQ(block[4], (std::vector<std::string>{"среднее", "", "", "", "", "7", "7", "", "", ""}));
    EXPECT_EQ(block[5], (std::vector<std::string>{"доля лучших", "", "", "", "", "50%", "", "", "", ""}));
}

}  // namespace
