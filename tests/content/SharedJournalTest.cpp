// SPDX-License-Identifier: GPL-3.0-or-later
// A journal folder as a computer room shares it: hostile files planted in it, a folder prepared by
// the teacher, and pupils of two real accounts writing into it.
#include <gtest/gtest.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Journal.h"
#include "ResultFile.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// A sound record of two questions; the cases make it hostile.
CResultRecord SoundRecord() {
    CFinishing f;
    f.moment = 1267769225;
    f.test = "geo.kvil";
    f.surname = "Иванов";
    f.name = "Пётр";
    f.classIndex = 6;
    f.letterIndex = 1;
    f.computer = "pc";
    f.elapsed = 60;
    f.points = {1, 2};
    f.best = {1, 2};
    f.maximum = 3;
    f.scale = {{"5", 3}};
    return MakeResultRecord(f);
}

// The bytes of `record` with the cell `cell` (0-based) of the pupil's row replaced by `text`.
std::string WithPupilCell(const CResultRecord& record, std::size_t cell, std::string_view text) {
    std::string bytes = ResultFileBytes(record);
    std::size_t at = bytes.find('\n') + 1;
    for (std::size_t i = 0; i < cell; ++i)
        at = bytes.find('\t', at) + 1;
    const std::size_t end = bytes.find_first_of("\t\n", at);
    return bytes.replace(at, end - at, text);
}

std::string WithPoints(std::int64_t points) {
    CResultRecord record = SoundRecord();
    record.points[0] = points;
    record.total = points + record.points[1];
    return ResultFileBytes(record);
}

struct CFolderRead {
    std::vector<CJournalTest> tests;
    std::vector<CSkippedFile> skipped;
    std::string text, csv;
};

CFolderRead ReadFolder(const std::string& folder) {
    CJournalFolder journal;
    std::string error;
    EXPECT_TRUE(ReadJournalFolder(folder, journal, error)) << error;
    CFolderRead read;
    read.skipped = journal.skipped;
    read.tests = GroupByTest(std::move(journal.results));
    read.text = FormatJournal(read.tests, CJournalFormat::Text);
    read.csv = FormatJournal(read.tests, CJournalFormat::Csv);
    return read;
}

// Whether `text` holds a control character (C0, DEL, or C1 as UTF-8).
bool HasControl(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c < 0x20 && c != '\t' && c != '\n' && c != '\r') || c == 0x7F)
            return true;
        if (c == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

// Every hostile file of the folder, each beside one sound result: what a reader of the folder
// must show of it (its cell in the CSV, or its reason for being skipped).
TEST(HostileJournalTest, EveryHostileFileIsShownSafelyOrSkippedWithItsReason) {
    const CResultRecord sound = SoundRecord();
    const struct {
        const char* name;
        std::string bytes;
        const char* csvCell;  // the cell the CSV must hold; nullptr for a skipped file
        const char* textCell;  // the cell the console's table must hold
        const char* reason;  // why the file is skipped
    } cases[] = {
        {"a link in the class", WithPupilCell(sound, 4, "=HYPERLINK(\"http://x\";\"7\")"),
         "\"'=HYPERLINK(\"\"http://x\"\";\"\"7\"\")\"", "=HYPERLINK(\"http://x\";\"7\")", nullptr},
        {"a sum in the letter", WithPupilCell(sound, 5, "=1+1"), "\"'=1+1\"", "=1+1", nullptr},
        {"a function in the grade", WithPupilCell(sound, 13 + 2 + 2, "@SUM(1)"), "\"'@SUM(1)\"", "@SUM(1)",
         nullptr},
        {"a formula after blanks in the name", WithPupilCell(sound, 3, "  +A1"), "\"'  +A1\"", "  +A1", nullptr},
        {"a minus in the surname", WithPupilCell(sound, 2, "-2"), "\"'-2\"", "-2", nullptr},
        {"a clearing of the screen in the surname", WithPupilCell(sound, 2, "\x1b[2JX"), "\"?[2JX\"", "?[2JX",
         nullptr},
        {"NUL in the name", WithPupilCell(sound, 3, std::string("a\0b", 3)), "\"a?b\"", "a?b", nullptr},
        {"a C1 control and DEL in the class", WithPupilCell(sound, 4, "7\xC2\x9B\x7F"), "\"7??\"", "7??", nullptr},
        {"points past the scoring's range", WithPoints(std::int64_t(INT32_MAX) + 1), nullptr, nullptr,
         "повреждён: в столбце q1 баллы вне пределов, которые даёт тест"},
        {"points near the 64-bit limit", WithPoints(INT64_MAX - 2), nullptr, nullptr,
         "повреждён: в столбце q1 баллы вне пределов, которые даёт тест"},
        {"more questions than a file may have",
         [] {
             CResultRecord many = SoundRecord();
             many.points.assign(kMaxResultQuestions + 1, 0);
             many.best.assign(kMaxResultQuestions + 1, 0);
             many.total = many.maximum = 0;
             return ResultFileBytes(many);
         }(),
         nullptr, nullptr, "вопросов больше 100000: такой файл не читается"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTempFolder folder;
        folder.Write("a-sound.tsv", ResultFileBytes(sound));
        folder.Write("b-hostile.tsv", c.bytes);
        const CFolderRead read = ReadFolder(folder.Dir());
        EXPECT_FALSE(HasControl(read.text));
        EXPECT_FALSE(HasControl(read.csv));
        // No cell of the CSV starts a formula.
        for (const char* start : {";=", ";+", ";@", ";\"=", ";\"+", ";\"@", ";\"-", ";\"  +"})
            EXPECT_EQ(read.csv.find(start), std::string::npos) << start;
        if (c.reason) {
            EXPECT_EQ(read.skipped, (std::vector<CSkippedFile>{{"b-hostile.tsv", c.reason}}));
            ASSERT_EQ(read.tests.size(), 1u);
            EXPECT_EQ(read.tests[0].results.size(), 1u);
            continue;
        }
        EXPECT_TRUE(read.skipped.empty());
        EXPECT_NE(read.csv.find(";" + std::string(c.csvCell) + ";"), std::string::npos) << read.csv;
        EXPECT_NE(read.text.find("\t" + std::string(c.textCell) + "\t"), std::string::npos) << read.text;
    }
}

TEST(HostileJournalTest, TerminalSafeTextReplacesEveryControlCharacter) {
    const struct {
        std::string text, shown;
    } cases[] = {
        {"Иванов", "Иванов"},
        {"\x1b[2J\x1b[Hfake line\n", "?[2J?[Hfake line?"},
        {std::string("a\0b", 3), "a?b"},
        {"tab\there\r", "tab?here?"},
        {"del\x7f", "del?"},
        {"csi\xC2\x9B" "31m", "csi?31m"},
        {"nbsp\xC2\xA0ok", "nbsp\xC2\xA0ok"},
        {"bad\xFF\xFEutf", "bad??utf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TerminalSafeText(c.text), c.shown) << c.text;
}

TEST(HostileJournalTest, CsvSafeTextGuardsEveryFormulaStart) {
    const struct {
        const char* text;
        const char* safe;
    } cases[] = {
        {"=1+1", "'=1+1"}, {"+7", "'+7"}, {"-x", "'-x"}, {"@SUM(1)", "'@SUM(1)"}, {"  =A1", "'  =A1"},
        {"'=1", "'=1"},    {"-", "-"},    {"7", "7"},    {"Иванов", "Иванов"},  {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CsvSafeText(c.text), c.safe) << c.text;
}

// A link to a result counts that result once: the link is skipped, never followed, whoever owns
// what it leads to; a link to a folder is no folder.
TEST(HostileJournalTest, LinksAreNeverFollowed) {
    CTempFolder folder;
    folder.Write("a.tsv", ResultFileBytes(SoundRecord()));
    fs::create_symlink("a.tsv", fs::path(folder.Dir()) / "b-link.tsv");
    CTempFolder outside;
    outside.Write("elsewhere.tsv", ResultFileBytes(SoundRecord()));
    fs::create_symlink(outside.Path("elsewhere.tsv"), fs::path(folder.Dir()) / "c-out.tsv");
    const CFolderRead read = ReadFolder(folder.Dir());
    ASSERT_EQ(read.tests.size(), 1u);
    EXPECT_EQ(read.tests[0].results.size(), 1u);
    const std::string reason = "символическая ссылка: не читается, чтобы результат считался один раз";
    EXPECT_EQ(read.skipped, (std::vector<CSkippedFile>{{"b-link.tsv", reason}, {"c-out.tsv", reason}}));
}

// Results of one pupil from several accounts are marked; each file shows its owner.
TEST(HostileJournalTest, APupilWrittenByTwoAccountsIsMarked) {
    CJournalTest test{"geo.kvil", 2, {SoundRecord(), SoundRecord(), SoundRecord()}};
    test.results[0].owner = "pupil1";
    test.results[1].owner = "pupil2";
    test.results[2].owner = "pupil3";
    test.results[2].surname = "Петрова";
    EXPECT_EQ(AccountsPerResult(test), (std::vector<std::size_t>{2, 2, 1}));
    const auto block = JournalBlockCells(test);
    EXPECT_EQ(block[1].back(), "владелец");
    EXPECT_EQ(block[2].back(), "pupil1 (учётных записей у ученика: 2)");
    EXPECT_EQ(block[3].back(), "pupil2 (учётных записей у ученика: 2)");
    EXPECT_EQ(block[4].back(), "pupil3");
}

mode_t ModeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

// Sets the umask for the scope.
class CUmask {
public:
    explicit CUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~CUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

TEST(SharedJournalTest, PreparingMakesTheFolderOfARoomWhateverItWas) {
    const CUmask mask(077);
    CTempFolder base;
    // Missing, or made earlier by the teacher with another mode: 1733 either way.
    EXPECT_TRUE(PrepareJournalFolder(base.Path("new")).Ok());
    EXPECT_EQ(ModeOf(base.Path("new")), 01733u);
    fs::create_directory(base.Path("old"));
    fs::permissions(base.Path("old"), fs::perms(0755));
    EXPECT_TRUE(PrepareJournalFolder(base.Path("old")).Ok());
    EXPECT_EQ(ModeOf(base.Path("old")), 01733u);
    // A link is not followed, a file is no folder, a missing parent is not made.
    fs::create_symlink(base.Path("new"), base.Path("link"));
    EXPECT_EQ(PrepareJournalFolder(base.Path("link")).error, ENOTDIR);
    base.Write("file", "x");
    EXPECT_EQ(PrepareJournalFolder(base.Path("file")).error, ENOTDIR);
    EXPECT_EQ(PrepareJournalFolder(base.Path("none/res")).error, ENOENT);
    EXPECT_NE(PreparedJournalText("/srv/res").find("/srv/res"), std::string::npos);
}

TEST(SharedJournalTest, AResultFileIs0644WhateverTheUmask) {
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(0777)}) {
        const CUmask scoped(mask);
        CTempFolder base;
        const CJournalWrite written = WriteResultFile(base.Dir(), "res", SoundRecord());
        ASSERT_TRUE(written.result.Ok()) << written.result.reason;
        EXPECT_EQ(ModeOf(base.Path("res/" + written.name)), 0644u) << mask;
    }
}

// Two pupils of their own accounts (uids without a name) and the teacher (the running account).
constexpr uid_t kPupil1 = 64001;
constexpr uid_t kPupil2 = 64002;

// Runs `work` in a child process as `uid`; its exit status.
int RunAs(uid_t uid, const std::function<int()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(uid, uid, uid) != 0 || ::setresuid(uid, uid, uid) != 0)
            ::_exit(100);
        ::_exit(work());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// A shell command as `uid`, by setpriv: its exit status.
int ShellAs(uid_t uid, const std::string& command) {
    const std::string line = "setpriv --reuid=" + std::to_string(uid) + " --regid=" + std::to_string(uid) +
        " --clear-groups sh -c '" + command + "' 2>/dev/null";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

// The pupil's Kvil writing a result into "res" below `base`: 0 when written, else its errno (and
// 200 when the box would send the teacher to prepare the folder).
int WriteAsPupil(uid_t uid, const std::string& base, const std::string& surname, std::string* name) {
    int pipeFds[2];
    if (::pipe(pipeFds) != 0)
        return 102;
    const int status = RunAs(uid, [&] {
        ::close(pipeFds[0]);
        CResultRecord record = SoundRecord();
        record.surname = surname;
        const CJournalWrite written = WriteResultFile(base, "res", record);
        (void)!::write(pipeFds[1], written.name.data(), written.name.size());
        if (written.result.Ok())
            return 0;
        return written.foreignFolder ? 200 : written.result.error;
    });
    ::close(pipeFds[1]);
    char buffer[256];
    const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
    ::close(pipeFds[0]);
    if (name)
        name->assign(buffer, got > 0 ? static_cast<std::size_t>(got) : 0);
    return status;
}

class SharedFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (::geteuid() != 0)
            GTEST_SKIP() << "the shared-folder cases need two accounts: run the tests as root";
        if (std::system("command -v setpriv >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "the shared-folder cases need setpriv (util-linux)";
        // The pupils reach the folder through the base, as through a school's shared disk.
        fs::permissions(m_base.Dir(), fs::perms(0755));
    }
    CTempFolder m_base;
    std::string Res() const { return m_base.Path("res"); }
};

TEST_F(SharedFolderTest, PupilsOfTwoAccountsShareAPreparedFolder) {
    const CUmask mask(077);
    ASSERT_TRUE(PrepareJournalFolder(Res()).Ok());
    std::string first, second;
    ASSERT_EQ(WriteAsPupil(kPupil1, m_base.Dir(), "Первый", &first), 0);
    ASSERT_EQ(WriteAsPupil(kPupil2, m_base.Dir(), "Второй", &second), 0);
    const std::string firstPath = Res() + "/" + first, secondPath = Res() + "/" + second;
    EXPECT_EQ(ModeOf(firstPath), 0644u);
    // Neither deletes, renames nor changes the other's file, nor lists the folder; each still
    // reads a file whose name it knows, as the teacher does.
    for (const auto& [uid, other] : {std::pair{kPupil1, secondPath}, std::pair{kPupil2, firstPath}}) {
        EXPECT_NE(ShellAs(uid, "rm -f " + other), 0);
        EXPECT_NE(ShellAs(uid, "mv " + other + " " + Res() + "/moved.tsv"), 0);
        EXPECT_NE(ShellAs(uid, "echo x >> " + other), 0);
        EXPECT_NE(ShellAs(uid, "ls " + Res()), 0);
        EXPECT_EQ(ShellAs(uid, "test -e " + other), 0);
    }
    // The teacher sees both, each with its owner.
    const CFolderRead read = ReadFolder(Res());
    ASSERT_EQ(read.tests.size(), 1u);
    ASSERT_EQ(read.tests[0].results.size(), 2u);
    std::vector<std::string> owners;
    for (const CResultRecord& record : read.tests[0].results)
        owners.push_back(record.owner);
    std::sort(owners.begin(), owners.end());
    EXPECT_EQ(owners, (std::vector<std::string>{"64001", "64002"}));
}

// Without preparation the first pupil's Kvil makes the folder with its own umask: the second is
// refused, and the box sends the teacher to prepare the folder.
TEST_F(SharedFolderTest, AFolderMadeByAPupilRefusesTheNextAndSaysWhatToDo) {
    const CUmask mask(022);
    ASSERT_EQ(WriteAsPupil(kPupil1, m_base.Dir(), "Первый", nullptr), EACCES);  // the base is root's
    fs::permissions(m_base.Dir(), fs::perms(01777));
    ASSERT_EQ(WriteAsPupil(kPupil1, m_base.Dir(), "Первый", nullptr), 0);
    EXPECT_EQ(ModeOf(Res()), 0755u);
    EXPECT_EQ(WriteAsPupil(kPupil2, m_base.Dir(), "Второй", nullptr), 200);
}

}  // namespace
