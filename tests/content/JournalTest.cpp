// SPDX-License-Identifier: GPL-3.0-or-later
#include "Journal.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ResultFileV1.h"
#include "TempFolder.h"

namespace fs = std::filesystem;

static void PrintTo(const CSkippedFile& s, std::ostream* os) { *os << s.name << ": " << s.reason; }

namespace {

constexpr std::int64_t kMoment = 1267769225;  // 2010-03-05 06:07:05 UTC

// The name of the account running the tests: the owner of every file they write.
std::string RunningAccount() {
    const passwd* entry = ::getpwuid(::geteuid());
    return entry ? entry->pw_name : std::to_string(::geteuid());
}

// `expected` with each "{O}" the running account's name.
std::string Owned(std::string expected) {
    const std::string owner = RunningAccount();
    for (std::size_t at = expected.find("{O}"); at != std::string::npos; at = expected.find("{O}", at))
        expected.replace(at, 3, owner);
    return expected;
}

CFinishing Pupil(std::int64_t moment, const char* test, const char* surname, const char* name, int classIndex,
                 int letterIndex, std::vector<int> points, std::vector<std::int64_t> best,
                 std::vector<CGradeStep> scale = {}) {
    CFinishing f;
    f.moment = moment;
    f.test = test;
    f.surname = surname;
    f.name = name;
    f.classIndex = classIndex;
    f.letterIndex = letterIndex;
    f.computer = "pc";
    f.elapsed = 60;
    f.points = std::move(points);
    f.best = std::move(best);
    for (const std::int64_t b : f.best)
        f.maximum += b;
    f.scale = std::move(scale);
    return f;
}

class JournalTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* old = std::getenv("TZ"))
            m_oldZone = old;
        ::setenv("TZ", "MSK-3", 1);
        ::tzset();
    }
    void TearDown() override {
        if (m_oldZone)
            ::setenv("TZ", m_oldZone->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }
    void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(m_folder / name, std::ios::binary) << bytes;
    }
    // Two tests of one class, a test of the same name but another length, and files that are skipped;
    // the results as version 1 files when `versionOne`.
    void WriteFixture(bool versionOne = false) {
        const std::vector<CGradeStep> scale = {{"5", 3}, {"3", 1}, {"2", 0}};
        const CFinishing results[] = {
            Pupil(kMoment, "geo.kvil", "Иванов", "Пётр", 6, 1, {1, 2}, {1, 2}, scale),
            Pupil(kMoment - 125, "geo.kvil", "=2+3", "@SUM(1)", 6, 0, {1, 0}, {1, 2}, scale),
            Pupil(kMoment + 175, "geo.kvil", "Петрова", "Анна \"А\"; мл.", -1, -1, {0, 1}, {1, 2},
                  {{"5", 3}}),
            Pupil(kMoment - 86400, "math.kvil", "Сидоров", "Иван", 10, 5, {3}, {5}),
            Pupil(kMoment - 2 * 86400, "geo.kvil", "Old", "Version", 0, 0, {1, 1, 1}, {1, 1, 1}),
        };
        int n = 0;
        for (const CFinishing& f : results) {
            const CResultRecord record = MakeResultRecord(f);
            Put(ResultFileName(record, "r" + std::to_string(n++) + "xxxx"),
                versionOne ? VersionOneBytes(record) : ResultFileBytes(record));
        }
        Put("notes.txt", "Заметки учителя\n");
        Put("broken.tsv", "finished\ttest\tsurname\tname\n");
        Put(".20100305-090000-Temp-abcdef.tsv.1234.tmp", "finished\ttest\tsurname");
        fs::create_directories(m_folder / "sub");
        ASSERT_EQ(::mkfifo((m_folder / "pipe").c_str(), 0644), 0);
    }
    std::vector<CJournalTest> ReadFixture() {
        CJournalFolder journal;
        std::string error;
        EXPECT_TRUE(ReadJournalFolder(m_folder.string(), journal, error)) << error;
        m_skipped = journal.skipped;
        return GroupByTest(std::move(journal.results));
    }
    CTempFolder m_temp;
    fs::path m_folder = m_temp.Dir();
    std::vector<CSkippedFile> m_skipped;
    std::optional<std::string> m_oldZone;
};

// Each block ends with its item analysis: by hand, question 1 of geo.kvil (x = 1 1 0 against the
// rest 0 2 1) and question 2 (x = 0 2 1 against 1 1 0) do not covary at all; α = 100·2·(1 − (1/3 + 1)/(4/3)).
const char kTable[] = "ТЕСТ: geo.kvil, вопросов: 2, версия неизвестна\n"
                      "время\tфамилия\tимя\tкласс\tбуква\t1\t2\tитого\tмаксимум\tоценка\tвладелец\n"
                      "2010-03-05 09:05:00\t'=2+3\t'@SUM(1)\t7\tА\t1\t0\t1\t3\t3\t{O}\n"
                      "2010-03-05 09:07:05\tИванов\tПётр\t7\tБ\t1\t2\t3\t3\t5\t{O}\n"
                      "2010-03-05 09:10:00\tПетрова\tАнна \"А\"; мл.\t\t\t0\t1\t1\t3\t-\t{O}\n"
                      "среднее\t\t\t\t\t0,67\t1\t1,67\t\t\t\n"
                      "доля лучших\t\t\t\t\t67%\t33%\t\t\t\t\n"
                      "лёгкость, %\t\t\t\t\t66,67\t50\t\t\t\t\n"
                      "различение\t\t\t\t\t0\t0\t\t\t\t\n"
                      "эффективность\t\t\t\t\t0\t0\t\t\t\t\n"
                      "α, %\t0\tдоля ошибки, %\t100\tстандартная ошибка\t1,15\n"
                      "\n"
                      "ТЕСТ: math.kvil, вопросов: 1, версия неизвестна\n"
                      "время\tфамилия\tимя\tкласс\tбуква\t1\tитого\tмаксимум\tоценка\tвладелец\n"
                      "2010-03-04 09:07:05\tСидоров\tИван\t11\tЕ\t3\t3\t5\t\t{O}\n"
                      "среднее\t\t\t\t\t3\t3\t\t\t\n"
                      "доля лучших\t\t\t\t\t0%\t\t\t\t\n"
                      "лёгкость, %\t\t\t\t\t60\t\t\t\t\n"
                      "различение\t\t\t\t\t\t\t\t\t\n"
                      "эффективность\t\t\t\t\t\t\t\t\t\n"
                      "α, %\t\tдоля ошибки, %\t\tстандартная ошибка\t\n"
                      "\n"
                      "ТЕСТ: geo.kvil, вопросов: 3, версия неизвестна\n"
                      "время\tфамилия\tимя\tкласс\tбуква\t1\t2\t3\tитого\tмаксимум\tоценка\tвладелец\n"
                      "2010-03-03 09:07:05\tOld\tVersion\t1\tА\t1\t1\t1\t3\t3\t\t{O}\n"
                      "среднее\t\t\t\t\t1\t1\t1\t3\t\t\t\n"
                      "доля лучших\t\t\t\t\t100%\t100%\t100%\t\t\t\t\n"
                      "лёгкость, %\t\t\t\t\t100\t100\t100\t\t\t\t\n"
                      "различение\t\t\t\t\t\t\t\t\t\t\t\n"
                      "эффективность\t\t\t\t\t\t\t\t\t\t\t\n"
                      "α, %\t\tдоля ошибки, %\t\tстандартная ошибка\t\n";

TEST_F(JournalTest, TheClassTableOfAFixtureFolder) {
    WriteFixture();
    const std::vector<CJournalTest> tests = ReadFixture();
    EXPECT_EQ(FormatJournal(tests, CJournalFormat::Text), Owned(kTable));
    const std::vector<CSkippedFile> skipped = {
        {"broken.tsv", "повреждён: ожидаются три строки, каждая с LF в конце"},
        {"notes.txt", "не файл результата"},
        {"pipe", "Not a regular file"},
    };
    EXPECT_EQ(m_skipped, skipped);
}

// A folder of files written before answers were kept shows exactly as it did.
TEST_F(JournalTest, VersionOneFilesGiveTheSameTable) {
    WriteFixture(true);
    const std::vector<CJournalTest> tests = ReadFixture();
    EXPECT_EQ(FormatJournal(tests, CJournalFormat::Text), Owned(kTable));
    EXPECT_EQ(m_skipped.size(), 3u);
}

// Pupils given some of the questions: a question not given is an empty cell, and counts over
// the pupils it was given to; a question given to nobody has no figures.
TEST_F(JournalTest, QuestionsNotGivenCountOverThePupilsGivenThem) {
    CFinishing a = Pupil(kMoment, "draw.kvil", "А", "а", 0, 0, {2, 0, 0, 1}, {2, 2, 1, 1});
    a.given = {true, false, false, true};
    CFinishing b = Pupil(kMoment + 60, "draw.kvil", "Б", "б", 0, 0, {9, 1, 0, 0}, {2, 2, 1, 1});
    b.given = {false, true, false, true};
    CFinishing c = Pupil(kMoment + 120, "draw.kvil", "В", "в", 0, 0, {1, 2, 0, 1}, {2, 2, 1, 1});
    c.given = {true, true, false, false};
    c.answers = {ChosenAnswerCell({1, 2}), TypedAnswerCell("x"), "", ""};
    int n = 0;
    for (const CFinishing& f : {a, b, c}) {
        const CResultRecord record = MakeResultRecord(f);
        Put(ResultFileName(record, "r" + std::to_string(n++) + "xxxx"), ResultFileBytes(record));
    }
    const std::vector<CJournalTest> tests = ReadFixture();
    EXPECT_TRUE(m_skipped.empty());
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(FormatJournal(tests, CJournalFormat::Text),
              Owned("ТЕСТ: draw.kvil, вопросов: 4, версия неизвестна\n"
              "время\tфамилия\tимя\tкласс\tбуква\t1\t2\t3\t4\tитого\tмаксимум\tоценка\tвладелец\n"
              "2010-03-05 09:07:05\tА\tа\t1\tА\t2\t\t\t1\t3\t6\t\t{O}\n"
              "2010-03-05 09:08:05\tБ\tб\t1\tА\t\t1\t\t0\t1\t6\t\t{O}\n"
              "2010-03-05 09:09:05\tВ\tв\t1\tА\t1\t2\t\t\t3\t6\t\t{O}\n"
              "среднее\t\t\t\t\t1,5\t1,5\t\t0,5\t2,33\t\t\t\n"
              "доля лучших\t\t\t\t\t50%\t50%\t\t50%\t\t\t\t\n"
              // Question 1 over А and В: x = 2 1 against the rest 1 2; В chose its answers 1 and 2.
              "лёгкость, %\t\t\t\t\t75\t75\t\t50\t\t\t\t\n"
              "различение\t\t\t\t\t-100\t100\t\t100\t\t\t\t\n"
              "эффективность\t\t\t\t\t-100\t100\t\t100\t\t\t\t\n"
              "ответ 1\t\t\t\t\t1\t\t\t\t\t\t\t\n"
              "ответ 2\t\t\t\t\t1\t\t\t\t\t\t\t\n"
              "α, %\t\tдоля ошибки, %\t\tстандартная ошибка\t\n"));
    const CJournalFigures figures = ComputeFigures(tests[0]);
    EXPECT_EQ(figures.givenTo, (std::vector<std::size_t>{2, 2, 0, 2}));
    EXPECT_EQ(figures.averages[2], 0);
    EXPECT_EQ(figures.bestShares[2], 0);
    EXPECT_EQ(tests[0].results[2].answers, (std::vector<std::string>{"1,2", ":x", "", ""}));
}

// Figures of hostile files neither overflow nor lose the exact sum of sound ones.
TEST_F(JournalTest, FiguresOfHugePointsDoNotOverflow) {
    CJournalTest test{"t", 1, {}, {}};
    for (int i = 0; i < 4; ++i) {
        CResultRecord record;
        record.points = {INT64_MAX - 1};
        record.best = {INT64_MAX - 1};
        record.total = INT64_MAX - 1;
        test.results.push_back(record);
    }
    const CJournalFigures figures = ComputeFigures(test);
    EXPECT_DOUBLE_EQ(figures.averages[0], static_cast<double>(INT64_MAX - 1));
    EXPECT_DOUBLE_EQ(figures.totalAverage, static_cast<double>(INT64_MAX - 1));
    EXPECT_EQ(figures.bestShares[0], 1);
}

TEST_F(JournalTest, TheSameTableAsCsv) {
    WriteFixture();
    const std::vector<CJournalTest> tests = ReadFixture();
    EXPECT_EQ(FormatJournal(tests, CJournalFormat::Csv),
              Owned("\xEF\xBB\xBF"
              "\"ТЕСТ: geo.kvil, вопросов: 2, версия неизвестна\"\r\n"
              "\"время\";\"фамилия\";\"имя\";\"класс\";\"буква\";1;2;\"итого\";\"максимум\";\"оценка\";\"владелец\"\r\n"
              "\"2010-03-05 09:05:00\";\"'=2+3\";\"'@SUM(1)\";7;\"А\";1;0;1;3;3;\"{O}\"\r\n"
              "\"2010-03-05 09:07:05\";\"Иванов\";\"Пётр\";7;\"Б\";1;2;3;3;5;\"{O}\"\r\n"
              "\"2010-03-05 09:10:00\";\"Петрова\";\"Анна \"\"А\"\"; мл.\";;;0;1;1;3;\"-\";\"{O}\"\r\n"
              "\"среднее\";;;;;0,67;1;1,67;;;\r\n"
              "\"доля лучших\";;;;;67%;33%;;;;\r\n"
              "\"лёгкость, %\";;;;;66,67;50;;;;\r\n"
              "\"различение\";;;;;0;0;;;;\r\n"
              "\"эффективность\";;;;;0;0;;;;\r\n"
              "\"α, %\";0;\"доля ошибки, %\";100;\"стандартная ошибка\";1,15\r\n"
              "\r\n"
              "\"ТЕСТ: math.kvil, вопросов: 1, версия неизвестна\"\r\n"
              "\"время\";\"фамилия\";\"имя\";\"класс\";\"буква\";1;\"итого\";\"максимум\";\"оценка\";\"владелец\"\r\n"
              "\"2010-03-04 09:07:05\";\"Сидоров\";\"Иван\";11;\"Е\";3;3;5;;\"{O}\"\r\n"
              "\"среднее\";;;;;3;3;;;\r\n"
              "\"доля лучших\";;;;;0%;;;;\r\n"
              "\"лёгкость, %\";;;;;60;;;;\r\n"
              "\"различение\";;;;;;;;;\r\n"
              "\"эффективность\";;;;;;;;;\r\n"
              "\"α, %\";;\"доля ошибки, %\";;\"стандартная ошибка\";\r\n"
              "\r\n"
              "\"ТЕСТ: geo.kvil, вопросов: 3, версия неизвестна\"\r\n"
              "\"время\";\"фамилия\";\"имя\";\"класс\";\"буква\";1;2;3;\"итого\";\"максимум\";\"оценка\";\"владелец\"\r\n"
              "\"2010-03-03 09:07:05\";\"Old\";\"Version\";1;\"А\";1;1;1;3;3;;\"{O}\"\r\n"
              "\"среднее\";;;;;1;1;1;3;;;\r\n"
              "\"доля лучших\";;;;;100%;100%;100%;;;;\r\n"
              "\"лёгкость, %\";;;;;100;100;100;;;;\r\n"
              "\"различение\";;;;;;;;;;;\r\n"
              "\"эффективность\";;;;;;;;;;;\r\n"
              "\"α, %\";;\"доля ошибки, %\";;\"стандартная ошибка\";\r\n"));
    // One test alone: its block, with the mark in front, and nothing else.
    const std::string one = FormatJournal({tests[1]}, CJournalFormat::Csv);
    EXPECT_EQ(one.substr(0, 3), "\xEF\xBB\xBF");
    EXPECT_TRUE(one.ends_with("\r\n\"α, %\";;\"доля ошибки, %\";;\"стандартная ошибка\";\r\n"));
    EXPECT_EQ(one.find("geo.kvil"), std::string::npos);
    // Typed texts that a spreadsheet would take for values are marked as texts, as formulas are.
    const struct {
        const char* typed;
        const char* cell;
    } typed[] = {{"007", "\"'007\""},   {"12.03", "\"'12.03\""}, {"9:30", "\"'9:30\""},
                 {" 7", "\"' 7\""},     {"(5)", "\"'(5)\""},     {"$5", "\"'$5\""},
                 {"true", "\"'true\""}, {"Ложь", "\"'Ложь\""},   {"Истина Ивановна", "\"Истина Ивановна\""},
                 {"Ли 2", "\"Ли 2\""},  {"Inf", "\"Inf\""},      {"", ""}};
    for (const auto& c : typed) {
        SCOPED_TRACE(c.typed);
        const CJournalTest one{
            "t", 0, {MakeResultRecord(Pupil(kMoment, "t", c.typed, c.typed, 0, 0, {}, {}))}, {}};
        EXPECT_NE(
            FormatJournal({one}, CJournalFormat::Csv).find(std::string(";") + c.cell + ";" + c.cell + ";1;"),
            std::string::npos);
        // The text table and the stored file keep the text as it is.
        EXPECT_NE(FormatJournal({one}, CJournalFormat::Text).find(std::string("\t") + c.typed + "\t"),
                  std::string::npos);
    }
}

TEST_F(JournalTest, FiguresPerQuestion) {
    WriteFixture();
    const std::vector<CJournalTest> tests = ReadFixture();
    ASSERT_EQ(tests.size(), 3u);
    const CJournalFigures figures = ComputeFigures(tests[0]);
    ASSERT_EQ(figures.averages.size(), 2u);
    EXPECT_DOUBLE_EQ(figures.averages[0], 2.0 / 3);
    EXPECT_DOUBLE_EQ(figures.averages[1], 1.0);
    EXPECT_DOUBLE_EQ(figures.totalAverage, 5.0 / 3);
    EXPECT_DOUBLE_EQ(figures.bestShares[0], 2.0 / 3);
    EXPECT_DOUBLE_EQ(figures.bestShares[1], 1.0 / 3);
    // Rows in time order, tests newest first.
    EXPECT_EQ(tests[0].results.front().surname, "'=2+3");
    EXPECT_EQ(tests[1].test, "math.kvil");
    EXPECT_EQ(tests[2].questions, 3u);
}

TEST_F(JournalTest, FigureAndShareFormats) {
    const struct {
        double value;
        const char* text;
    } figures[] = {{0, "0"},
                   {2, "2"},
                   {3.5, "3,5"},
                   {2.0 / 3, "0,67"},
                   {-1.0 / 3, "-0,33"},
                   {-0.001, "0"},
                   {1234.126, "1234,13"},
                   {-7, "-7"}};
    for (const auto& c : figures) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(FormatFigure(c.value), c.text);
    }
    EXPECT_EQ(FormatShare(0), "0%");
    EXPECT_EQ(FormatShare(1), "100%");
    EXPECT_EQ(FormatShare(2.0 / 3), "67%");
    EXPECT_EQ(FormatShare(0.125), "13%");
}

TEST_F(JournalTest, AFolderThatCannotBeReadSaysWhy) {
    CJournalFolder journal;
    std::string error;
    EXPECT_FALSE(ReadJournalFolder((m_folder / "missing").string(), journal, error));
    EXPECT_EQ(error, "No such file or directory");
    Put("file", "x");
    EXPECT_FALSE(ReadJournalFolder((m_folder / "file").string(), journal, error));
    EXPECT_EQ(error, "Not a directory");
    // An empty folder is no failure: there is just nothing to show.
    fs::create_directories(m_folder / "empty");
    EXPECT_TRUE(ReadJournalFolder((m_folder / "empty").string(), journal, error));
    EXPECT_TRUE(journal.results.empty());
    EXPECT_EQ(FormatJournal(GroupByTest({}), CJournalFormat::Text), "");
}

}  // namespace

namespace {

// Ivanov tries three times (1, then 2, then 1 point), Petrova once; an unnamed pupil twice, who
// are two pupils.
std::vector<CResultRecord> Tries() {
    std::vector<CResultRecord> records;
    auto add = [&](std::int64_t at, const char* surname, const char* name, int point, const char* digest) {
        CFinishing f = Pupil(kMoment + at, "t.kvil", surname, name, 6, 0, {point, 0}, {1, 1});
        f.digest = digest;
        records.push_back(MakeResultRecord(f));
    };
    add(0, "Иванов", "Пётр", 1, "aa");
    add(60, "Петрова", "Анна", 0, "aa");
    add(120, "Иванов", "Пётр", 2, "aa");
    add(180, "", "", 1, "aa");
    add(240, "Иванов", "Пётр", 1, "aa");
    add(300, "", "", 0, "aa");
    add(360, "Сидоров", "Илья", 2, "aa");
    return records;
}

}  // namespace

// Each pupil's tries are numbered in time order; the figures count the one try the choice names.
TEST(JournalTriesTest, NumbersEachPupilsTriesAndCountsOneOfThem) {
    const struct {
        CTryChoice choice;
        std::vector<bool> counted;
        const char* average;
        const char* title;
    } cases[] = {
        {CTryChoice::Best, {false, true, true, true, false, true, true}, "1", "лучшая попытка каждого ученика"},
        {CTryChoice::First, {true, true, false, true, false, true, true}, "0,8", "первая попытка каждого ученика"},
        {CTryChoice::Last, {false, true, false, true, true, true, true}, "0,8", "последняя попытка каждого ученика"},
        {CTryChoice::All, {true, true, true, true, true, true, true}, "1", "все попытки"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(TryChoiceText(c.choice));
        const std::vector<CJournalTest> tests = GroupByTest(Tries(), c.choice);
        ASSERT_EQ(tests.size(), 1u);
        const CJournalTest& test = tests.front();
        std::vector<std::size_t> numbers, counts;
        std::vector<bool> counted;
        for (const CResultRecord& r : test.results) {
            numbers.push_back(r.tryNumber);
            counts.push_back(r.tryCount);
            counted.push_back(r.counted);
        }
        EXPECT_EQ(numbers, (std::vector<std::size_t>{1, 1, 2, 1, 3, 1, 1}));
        EXPECT_EQ(counts, (std::vector<std::size_t>{3, 1, 3, 1, 3, 1, 1}));
        EXPECT_EQ(counted, c.counted);
        const CJournalFigures figures = ComputeFigures(test);
        EXPECT_EQ(figures.counted, static_cast<std::size_t>(std::count(c.counted.begin(), c.counted.end(), true)));
        EXPECT_EQ(FormatFigure(figures.totalAverage), c.average);
        const std::vector<std::vector<std::string>> rows = JournalBlockCells(test);
        EXPECT_EQ(rows[0][0], std::string("ТЕСТ: t.kvil, вопросов: 2, версия: aa, в итогах: ") + c.title);
        // The try's column stands before the owner's, which closes every row.
        const auto tryCell = [&](std::size_t row) { return rows[row][rows[row].size() - 2]; };
        EXPECT_EQ(tryCell(1), "попытка");
        EXPECT_EQ(tryCell(2), "1 из 3");
        EXPECT_EQ(tryCell(3), "1");
        EXPECT_EQ(tryCell(6), "3 из 3");
    }
}

// A test whose pupils each tried once keeps the table it always had.
TEST(JournalTriesTest, OneTryEachAddsNothingToTheTable) {
    std::vector<CResultRecord> records = Tries();
    records.resize(2);
    const std::vector<CJournalTest> tests = GroupByTest(records);
    EXPECT_FALSE(HasRepeatedTries(tests.front()));
    const std::vector<std::vector<std::string>> rows = JournalBlockCells(tests.front());
    EXPECT_EQ(rows[0][0], "ТЕСТ: t.kvil, вопросов: 2, версия: aa");
    EXPECT_EQ(rows[1][rows[1].size() - 2], "оценка");  // then the owner's column
}

TEST(JournalTriesTest, TheChoicesByName) {
    EXPECT_EQ(TryChoiceByName("best"), CTryChoice::Best);
    EXPECT_EQ(TryChoiceByName("first"), CTryChoice::First);
    EXPECT_EQ(TryChoiceByName("last"), CTryChoice::Last);
    EXPECT_EQ(TryChoiceByName("all"), CTryChoice::All);
    EXPECT_EQ(TryChoiceByName("Best"), std::nullopt);
    EXPECT_EQ(TryChoiceByName(""), std::nullopt);
}
// Results of one test name in two versions and of unknown version never share a block: the newest
// block first, each named by its version.
TEST(JournalVersionsTest, EachVersionOfATestIsABlockOfItsOwn) {
    const auto result = [](std::int64_t moment, std::string digest, std::vector<std::int64_t> points) {
        CResultRecord record;
        record.test = "geo.kvil";
        record.finishedAt = moment;
        record.digest = std::move(digest);
        record.points = std::move(points);
        record.best = std::vector<std::int64_t>(record.points.size(), 1);
        return record;
    };
    const std::string oldVersion(64, 'a'), newVersion = "0123456789abcdef" + std::string(48, 'f');
    const std::vector<CJournalTest> tests = GroupByTest({
        result(100, oldVersion, {1, 0}), result(200, "", {1, 1}), result(300, newVersion, {0, 0}),
        result(400, oldVersion, {1, 1}), result(500, newVersion, {1, 0}), result(50, "", {0, 1, 1}),
    });
    ASSERT_EQ(tests.size(), 4u);
    EXPECT_EQ(JournalTestTitle(tests[0]), "geo.kvil, вопросов: 2, версия: 0123456789ab");
    EXPECT_EQ(tests[0].results.size(), 2u);
    EXPECT_EQ(JournalTestTitle(tests[1]), "geo.kvil, вопросов: 2, версия: aaaaaaaaaaaa");
    EXPECT_EQ(tests[1].results.size(), 2u);
    EXPECT_EQ(JournalTestTitle(tests[2]), "geo.kvil, вопросов: 2, версия неизвестна");
    EXPECT_EQ(tests[2].results.size(), 1u);
    EXPECT_EQ(JournalTestTitle(tests[3]), "geo.kvil, вопросов: 3, версия неизвестна");
    for (const CJournalTest& test : tests)
        for (const CResultRecord& record : test.results)
            EXPECT_EQ(record.digest, test.digest);
}
