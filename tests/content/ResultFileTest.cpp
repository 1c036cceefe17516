#include "ResultFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <grp.h>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Journal.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Sets the local time zone for the life of the object.
class CTimeZone {
public:
    explicit CTimeZone(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            m_old = old;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~CTimeZone() {
        if (m_old)
            ::setenv("TZ", m_old->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
private:
    std::optional<std::string> m_old;
};

// 2010-03-05 09:07:05 in Moscow (UTC+3, no daylight saving).
constexpr std::int64_t kMoment = 1267769225;

CFinishing Finishing() {
    CFinishing f;
    f.moment = kMoment;
    f.test = "geography.kvil";
    f.surname = "Иванов";
    f.name = "Пётр";
    f.classIndex = 6;
    f.letterIndex = 1;
    f.computer = "class-pc-07";
    f.elapsed = 754;
    f.points = {1, 0, -1};
    f.best = {1, 2, 3};
    f.maximum = 6;
    f.scale = {{"5", 6}, {"4", 0}, {"зачёт", -5}};
    return f;
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(ResultFileTest, ExactBytes) {
    CTimeZone zone("MSK-3");
    EXPECT_EQ(
        ResultFileBytes(MakeResultRecord(Finishing())),
        "finished\ttest\tsurname\tname\tclass\tletter\tcomputer\telapsed\tq1\tq2\tq3\ttotal\tmaximum\tgrade\n"
        "2010-03-05T09:07:05+03:00\tgeography.kvil\tИванов\tПётр\t7\tБ\tclass-pc-07\t754\t1\t0\t-1\t0\t6\t4\n"
        "maximum\t\t\t\t\t\t\t\t1\t2\t3\t6\t\t\n");

    // Without a scale, with no class or letter chosen, and no questions at all.
    CFinishing f = Finishing();
    f.scale.clear();
    f.classIndex = -1;
    f.letterIndex = -1;
    f.points.clear();
    f.best.clear();
    f.maximum = 0;
    f.surname.clear();
    EXPECT_EQ(ResultFileBytes(MakeResultRecord(f)),
              "finished\ttest\tsurname\tname\tclass\tletter\tcomputer\telapsed\ttotal\tmaximum\tgrade\n"
              "2010-03-05T09:07:05+03:00\tgeography.kvil\t\tПётр\t\t\tclass-pc-07\t754\t0\t0\t\n"
              "maximum\t\t\t\t\t\t\t\t0\t\t\n");
}

TEST(ResultFileTest, TypedTextsCannotBreakTheTableNorBecomeFormulas) {
    const struct {
        const char* typed;
        const char* stored;
    } cases[] = {
        {"Иванов", "Иванов"},      {"=2+3", "'=2+3"}, {"+7", "'+7"},  {"-1", "'-1"},
        {"@SUM(1)", "'@SUM(1)"},   {"a=b", "a=b"},    {" =x", " =x"}, {"'=x", "'=x"},
        {"a\tb\rc\nd", "a b c d"}, {"\t=x", " =x"},   {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(EscapeTypedText(c.typed), c.stored);
    }
    CFinishing f = Finishing();
    f.surname = "=HYPERLINK(\"x\")";
    f.name = "a\tb";
    f.test = "@test.kvil";
    f.computer = "-pc";
    f.scale = {{"+", 0}};
    const CResultRecord r = MakeResultRecord(f);
    EXPECT_EQ(r.surname, "'=HYPERLINK(\"x\")");
    EXPECT_EQ(r.name, "a b");
    EXPECT_EQ(r.test, "'@test.kvil");
    EXPECT_EQ(r.computer, "'-pc");
    EXPECT_EQ(r.grade, "'+");
    // Below every step: the program's own mark, as it is.
    f.scale = {{"5", 100}};
    EXPECT_EQ(MakeResultRecord(f).grade, "-");
    // Every line still has its cells.
    std::string reason;
    const auto back = ParseResultFile(ResultFileBytes(r), reason);
    ASSERT_TRUE(back) << reason;
    EXPECT_EQ(*back, r);
}

TEST(ResultFileTest, NameRules) {
    CTimeZone zone("MSK-3");
    const struct {
        const char* surname;
        const char* name;
    } cases[] = {
        {"Иванов", "20100305-090705-Иванов-k3x9q0.tsv"},
        {"Smith_2", "20100305-090705-Smith_2-k3x9q0.tsv"},
        {"Петров-Водкин", "20100305-090705-Петров_Водкин-k3x9q0.tsv"},
        {"ван дер Берг", "20100305-090705-ван_дер_Берг-k3x9q0.tsv"},
        {"../../etc/passwd", "20100305-090705-______etc_passwd-k3x9q0.tsv"},
        {"Ёлкина", "20100305-090705-Ёлкина-k3x9q0.tsv"},
        {"O'Brien", "20100305-090705-O_Brien-k3x9q0.tsv"},
        {"=2+3", "20100305-090705-_2_3-k3x9q0.tsv"},
        {"", "20100305-090705-_-k3x9q0.tsv"},
        {"\xff\xfe", "20100305-090705-__-k3x9q0.tsv"},
        // At most 32 characters (not bytes).
        {"Абвгдеёжзийклмнопрстуфхцчшщъыьэюя", "20100305-090705-Абвгдеёжзийклмнопрстуфхцчшщъыьэю-k3x9q0.tsv"},
        {"abcdefghijklmnopqrstuvwxyz0123456789",
         "20100305-090705-abcdefghijklmnopqrstuvwxyz012345-k3x9q0.tsv"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.surname);
        CFinishing f = Finishing();
        f.surname = c.surname;
        EXPECT_EQ(ResultFileName(MakeResultRecord(f), "k3x9q0"), c.name);
    }
    const std::string random = RandomNamePart();
    ASSERT_EQ(random.size(), 6u);
    for (const char c : random)
        EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) << random;
    EXPECT_NE(RandomNamePart(), RandomNamePart());
}

TEST(ResultFileTest, LocalTimeWithItsOffset) {
    const struct {
        const char* zone;
        std::int64_t moment;
        const char* text;
    } cases[] = {
        {"MSK-3", kMoment, "2010-03-05T09:07:05+03:00"}, {"UTC0", kMoment, "2010-03-05T06:07:05+00:00"},
        {"EST5", kMoment, "2010-03-05T01:07:05-05:00"},  {"IST-5:30", kMoment, "2010-03-05T11:37:05+05:30"},
        {"NST3:30", 0, "1969-12-31T20:30:00-03:30"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.zone);
        CTimeZone zone(c.zone);
        EXPECT_EQ(LocalIsoTime(c.moment), c.text);
        EXPECT_EQ(ParseIsoTime(c.text), c.moment);
    }
    EXPECT_EQ(ParseIsoTime("2010-03-05T06:07:05Z"), kMoment);
    for (const char* bad : {"", "2010-03-05", "2010-03-05 06:07:05+00:00", "2010-13-05T06:07:05+00:00",
                            "2010-03-05T06:07:05+0000", "2010-03-05T06:07:05+00:00x", "2010-03-05T24:00:00Z",
                            "20a0-03-05T06:07:05Z"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ParseIsoTime(bad), std::nullopt);
    }
}

TEST(ResultFileTest, ReadsBackWhatItWrites) {
    CTimeZone zone("MSK-3");
    const CResultRecord record = MakeResultRecord(Finishing());
    std::string reason;
    const auto back = ParseResultFile(ResultFileBytes(record), reason);
    ASSERT_TRUE(back) << reason;
    EXPECT_EQ(*back, record);
}

TEST(ResultFileTest, DamagedFilesSayWhy) {
    const std::string header =
        "finished\ttest\tsurname\tname\tclass\tletter\tcomputer\telapsed\tq1\tq2\ttotal\tmaximum\tgrade\n";
    const std::string row = "2010-03-05T09:07:05+03:00\tt.kvil\tИ\tП\t7\tБ\tpc\t5\t1\t2\t3\t4\t5\n";
    const std::string best = "maximum\t\t\t\t\t\t\t\t2\t2\t4\t\t\n";
    std::string reason;
    ASSERT_TRUE(ParseResultFile(header + row + best, reason)) << reason;
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"empty", "", "не файл результата"},
        {"a test file", "@QUESTION RADIO\n", "не файл результата"},
        {"with a byte order mark", "\xEF\xBB\xBF" + header + row + best, "не файл результата"},
        {"cut short", header + row, "повреждён: ожидаются три строки, каждая с LF в конце"},
        {"no last line end", header + row + best.substr(0, best.size() - 1),
         "повреждён: ожидаются три строки, каждая с LF в конце"},
        {"a fourth line", header + row + best + "\n", "повреждён: ожидаются три строки, каждая с LF в конце"},
        {"not UTF-8", header + "\xff" + row + best, "повреждён: не UTF-8"},
        {"questions out of order",
         "finished\ttest\tsurname\tname\tclass\tletter\tcomputer\telapsed\tq2\tq1\ttotal\tmaximum\tgrade\n" +
             row + best,
         "повреждён: заголовок не тот"},
        {"no grade column",
         "finished\ttest\tsurname\tname\tclass\tletter\tcomputer\telapsed\tq1\ttotal\tmaximum\n",
         "повреждён: ожидаются три строки, каждая с LF в конце"},
        {"header without closing columns",
         "finished\ttest\tsurname\tname\tclass\tletter\tcomputer\telapsed\tq1\tq2\ttotal\tmaximum\n" + row +
             best,
         "повреждён: заголовок не тот"},
        {"a cell missing",
         header + "2010-03-05T09:07:05+03:00\tt.kvil\tИ\tП\t7\tБ\tpc\t5\t1\t2\t3\t4\n" + best,
         "повреждён: в строке 2 не столько ячеек, сколько в заголовке"},
        {"best row short", header + row + "maximum\t\t\t\t\t\t\t\t2\t2\t4\t\n",
         "повреждён: в строке 3 не столько ячеек, сколько в заголовке"},
        {"bad time", header + "2010-03-05 09:07\tt.kvil\tИ\tП\t7\tБ\tpc\t5\t1\t2\t3\t4\t5\n" + best,
         "повреждён: время окончания не в виде 2026-12-24T09:07:05+03:00"},
        {"points not a number",
         header + "2010-03-05T09:07:05+03:00\tt.kvil\tИ\tП\t7\tБ\tpc\t5\t1\tx\t3\t4\t5\n" + best,
         "повреждён: в столбце q2 не целое число"},
        {"elapsed not a number",
         header + "2010-03-05T09:07:05+03:00\tt.kvil\tИ\tП\t7\tБ\tpc\t\t1\t2\t3\t4\t5\n" + best,
         "повреждён: в столбце elapsed не целое число"},
        {"best not a number", header + row + "maximum\t\t\t\t\t\t\t\t2\t2.5\t4\t\t\n",
         "повреждён: в столбце q2 не целое число"},
        {"total changed",
         header + "2010-03-05T09:07:05+03:00\tt.kvil\tИ\tП\t7\tБ\tpc\t5\t1\t2\t4\t4\t5\n" + best,
         "повреждён: total не равен сумме баллов"},
        {"best total differs from maximum", header + row + "maximum\t\t\t\t\t\t\t\t2\t2\t5\t\t\n",
         "повреждён: строка maximum не та"},
        {"best row not named", header + row + "best\t\t\t\t\t\t\t\t2\t2\t4\t\t\n",
         "повреждён: строка maximum не та"},
        {"best row with a name", header + row + "maximum\t\tИ\t\t\t\t\t\t2\t2\t4\t\t\n",
         "повреждён: строка maximum не та"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reason.clear();
        EXPECT_EQ(ParseResultFile(c.bytes, reason), std::nullopt);
        EXPECT_EQ(reason, c.reason);
    }
}

class JournalWriteTest : public ::testing::Test {
protected:
    std::vector<fs::path> Files(const fs::path& folder) {
        std::vector<fs::path> files;
        for (const auto& entry : fs::directory_iterator(folder))
            files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        return files;
    }
    CTempFolder m_folder;
    fs::path m_base = m_folder.Dir();
};

TEST_F(JournalWriteTest, CreatesTheFolderWithTheDefaultModeAndWritesANewFile) {
    CTimeZone zone("MSK-3");
    const mode_t mask = ::umask(022);
    const CResultRecord record = MakeResultRecord(Finishing());
    const CJournalWrite written =
        WriteResultFile(m_base.string(), "results/5a", record, [] { return "abc123"; });
    ::umask(mask);
    ASSERT_TRUE(written.result.Ok()) << written.result.reason;
    EXPECT_EQ(written.name, "20100305-090705-Иванов-abc123.tsv");
    const fs::path file = m_base / "results" / "5a" / written.name;
    EXPECT_EQ(ReadBytes(file), ResultFileBytes(record));
    struct stat status {};
    ASSERT_EQ(::stat((m_base / "results").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0755u);
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    // Nothing else is left behind: no temporary file.
    EXPECT_EQ(Files(m_base / "results" / "5a"), std::vector<fs::path>{file});
}

TEST_F(JournalWriteTest, ATakenNameGetsAnotherRandomPartAndNothingIsReplaced) {
    CTimeZone zone("MSK-3");
    const CResultRecord record = MakeResultRecord(Finishing());
    fs::create_directories(m_base / "results");
    const fs::path taken = m_base / "results" / "20100305-090705-Иванов-aaaaaa.tsv";
    std::ofstream(taken) << "a file of its own";
    int calls = 0;
    const CJournalWrite written = WriteResultFile(
        m_base.string(), "results", record, [&] { return std::string(6, static_cast<char>('a' + calls++)); });
    ASSERT_TRUE(written.result.Ok()) << written.result.reason;
    EXPECT_EQ(written.name, "20100305-090705-Иванов-bbbbbb.tsv");
    EXPECT_EQ(ReadBytes(taken), "a file of its own");
    // Finishing again writes another file.
    const CJournalWrite again = WriteResultFile(m_base.string(), "results", record);
    ASSERT_TRUE(again.result.Ok());
    EXPECT_EQ(Files(m_base / "results").size(), 3u);
}

TEST_F(JournalWriteTest, NoLinkIsFollowedOnTheWay) {
    const CResultRecord record = MakeResultRecord(Finishing());
    const fs::path elsewhere = m_base / "elsewhere";
    fs::create_directories(elsewhere);
    fs::create_directories(m_base / "test");
    fs::create_directory_symlink(elsewhere, m_base / "test" / "results");
    fs::create_directories(m_base / "test" / "a");
    fs::create_directory_symlink(elsewhere, m_base / "test" / "a" / "b");
    std::ofstream(m_base / "test" / "file") << "x";
    const struct {
        const char* journal;
        int error;
    } cases[] = {{"results", ENOTDIR}, {"a/b/c", ENOTDIR}, {"file", ENOTDIR}, {"file/sub", ENOTDIR}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.journal);
        const CJournalWrite written = WriteResultFile((m_base / "test").string(), c.journal, record);
        EXPECT_EQ(written.result.error, c.error);
        EXPECT_FALSE(written.result.reason.empty());
    }
    EXPECT_TRUE(Files(elsewhere).empty());
    EXPECT_EQ(WriteResultFile((m_base / "missing").string(), "results", record).result.error, ENOENT);
}

// A read-only journal folder: the write fails with the system's reason and leaves nothing behind.
// Root ignores modes, so as root the attempt is made by an unprivileged user in a child process.
TEST_F(JournalWriteTest, AReadOnlyFolderIsRefused) {
    const CResultRecord record = MakeResultRecord(Finishing());
    fs::permissions(m_base, fs::perms(0755));
    fs::create_directories(m_base / "results");
    fs::permissions(m_base / "results", fs::perms(0555));
    const auto attempt = [&] { return WriteResultFile(m_base.string(), "results/5a", record).result.error; };
    int error = 0;
    if (::geteuid() == 0) {
        int channel[2];
        ASSERT_EQ(::pipe(channel), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(channel[0]);
            int result = -1;
            if (::setgroups(0, nullptr) == 0 && ::setresgid(65534, 65534, 65534) == 0 &&
                ::setresuid(65534, 65534, 65534) == 0)
                result = attempt();
            // The parent reads -1 when this does not arrive.
            if (::write(channel[1], &result, sizeof result) != sizeof result)
                ::_exit(1);
            ::_exit(0);
        }
        ::close(channel[1]);
        ASSERT_EQ(::read(channel[0], &error, sizeof error), static_cast<ssize_t>(sizeof error));
        ::close(channel[0]);
        ::waitpid(pid, nullptr, 0);
    } else {
        error = attempt();
    }
    EXPECT_EQ(error, EACCES);
    EXPECT_TRUE(Files(m_base / "results").empty());
    fs::permissions(m_base / "results", fs::perms(0755));
}

// Many computers finish at once into one shared folder, in the same second, with the same surname,
// and even drawing the same random parts: every result lands whole, none is lost or mixed.
TEST_F(JournalWriteTest, ManyProcessesAtOnceLoseNoResult) {
    constexpr int kProcesses = 16;
    constexpr int kEach = 4;
    RandomNamePart();  // the processes share whatever the parent has drawn before
    std::vector<pid_t> children;
    for (int p = 0; p < kProcesses; ++p) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            bool ok = true;
            for (int i = 0; i < kEach; ++i) {
                CFinishing f = Finishing();
                f.name = "pupil " + std::to_string(p) + "-" + std::to_string(i);
                f.points = {p, i, 0};
                int draw = 0;
                // Every first draw is the same, so that the names collide and are taken in races.
                const CJournalWrite written =
                    WriteResultFile(m_base.string(), "shared", MakeResultRecord(f),
                                    [&] { return draw++ == 0 ? "aaaaaa" : RandomNamePart(); });
                ok = ok && written.result.Ok();
            }
            ::_exit(ok ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    CJournalFolder journal;
    std::string error;
    ASSERT_TRUE(ReadJournalFolder((m_base / "shared").string(), journal, error)) << error;
    EXPECT_TRUE(journal.skipped.empty());
    ASSERT_EQ(journal.results.size(), static_cast<std::size_t>(kProcesses * kEach));
    std::set<std::string> names;
    for (const CResultRecord& r : journal.results) {
        names.insert(r.name);
        // Each row is whole and its own: the points match the pupil named in it.
        EXPECT_EQ("pupil " + std::to_string(r.points[0]) + "-" + std::to_string(r.points[1]), r.name);
    }
    EXPECT_EQ(names.size(), static_cast<std::size_t>(kProcesses * kEach));
}

}  // namespace
