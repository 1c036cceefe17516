// SPDX-License-Identifier: GPL-3.0-or-later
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
#include "ResultFileV1.h"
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

// The cells of the version 2 columns after "elapsed" and before the questions, left empty as in
// the best and answers rows.
const std::string kTwelveEmpty(12, '\t');

const std::string kHeaderV2 =
    "finished\ttest\tsurname\tname\tclass\tletter\tcomputer\telapsed\tversion\tdigest\t"
    "shown\tidentification\tresumed\t";

TEST(ResultFileTest, ExactBytes) {
    CTimeZone zone("MSK-3");
    // A finishing that fills none of the fields the exam session adds: their cells stay empty,
    // the answers are not known.
    EXPECT_EQ(
        ResultFileBytes(MakeResultRecord(Finishing())),
        kHeaderV2 +
            "q1\tq2\tq3\ttotal\tmaximum\tgrade\n"
            "2010-03-05T09:07:05+03:00\tgeography.kvil\tИванов\tПётр\t7\tБ\tclass-pc-07\t754\t2\t\t\t\t0\t"
            "1\t0\t-1\t0\t6\t4\n"
            "maximum" +
            kTwelveEmpty +
            "\t1\t2\t3\t6\t\t\n"
            "answers" +
            kTwelveEmpty + "\t?\t?\t?\t\t\t\n");

    // Every field filled: the digest, the moment shown, the identification's seconds, a resumed
    // try, a question not given (no points, no answer, not in the total) and answers of each kind.
    CFinishing f = Finishing();
    f.digest = "0123456789abcdef";
    f.shown = kMoment - 800;
    f.identification = 46;
    f.resumed = true;
    f.given = {true, false, true};
    f.points = {1, 5, -1};
    f.answers = {ChosenAnswerCell({3, 1}), ChosenAnswerCell({2}), TypedAnswerCell("=Париж\tна Сене")};
    EXPECT_EQ(ResultFileBytes(MakeResultRecord(f)),
              kHeaderV2 +
                  "q1\tq2\tq3\ttotal\tmaximum\tgrade\n"
                  "2010-03-05T09:07:05+03:00\tgeography.kvil\tИванов\tПётр\t7\tБ\tclass-pc-07\t754\t2\t"
                  "0123456789abcdef\t2010-03-05T08:53:45+03:00\t46\t1\t1\t\t-1\t0\t6\t4\n"
                  "maximum" +
                  kTwelveEmpty +
                  "\t1\t2\t3\t6\t\t\n"
                  "answers" +
                  kTwelveEmpty + "\t1,3\t\t:'=Париж на Сене\t\t\t\n");

    // Without a scale, with no class or letter chosen, and no questions at all.
    f = Finishing();
    f.scale.clear();
    f.classIndex = -1;
    f.letterIndex = -1;
    f.points.clear();
    f.best.clear();
    f.maximum = 0;
    f.surname.clear();
    EXPECT_EQ(
        ResultFileBytes(MakeResultRecord(f)),
        kHeaderV2 +
            "total\tmaximum\tgrade\n"
            "2010-03-05T09:07:05+03:00\tgeography.kvil\t\tПётр\t\t\tclass-pc-07\t754\t2\t\t\t\t0\t0\t0\t\n"
            "maximum" +
            kTwelveEmpty +
            "\t0\t\t\n"
            "answers" +
            kTwelveEmpty + "\t\t\t\n");
}

// The files Kvil wrote before answers were kept: three lines, and a record without what they lack.
TEST(ResultFileTest, VersionOneFilesAreStillRead) {
    CTimeZone zone("MSK-3");
    const std::string v1 =
        "finished\ttest\tsurname\tname\tclass\tletter\tcomputer\telapsed\tq1\tq2\tq3\ttotal\tmaximum\tgrade\n"
        "2010-03-05T09:07:05+03:00\tgeography.kvil\tИванов\tПётр\t7\tБ\tclass-pc-07\t754\t1\t0\t-1\t0\t6\t4\n"
        "maximum\t\t\t\t\t\t\t\t1\t2\t3\t6\t\t\n";
    const CResultRecord record = MakeResultRecord(Finishing());
    EXPECT_EQ(VersionOneBytes(record), v1);
    CMessage reason;
    const auto back = ParseResultFile(v1, reason);
    ASSERT_TRUE(back) << reason;
    EXPECT_EQ(*back, record);
    EXPECT_EQ(back->digest, "");
    EXPECT_EQ(back->shownAt, std::nullopt);
    EXPECT_EQ(back->identification, std::nullopt);
    EXPECT_TRUE(back->answers.empty());
    for (std::size_t q = 0; q < 3; ++q) {
        EXPECT_TRUE(back->Given(q));
        EXPECT_EQ(back->Answer(q), kUnknownAnswer);
    }
    // Written again it is a file of version 2 that reads back the same.
    const auto again = ParseResultFile(ResultFileBytes(*back), reason);
    ASSERT_TRUE(again) << reason;
    EXPECT_EQ(*again, record);

    const std::string empty =
        "finished\ttest\tsurname\tname\tclass\tletter\tcomputer\telapsed\ttotal\tmaximum\tgrade\n"
        "2010-03-05T09:07:05+03:00\tgeography.kvil\t\tПётр\t\t\tclass-pc-07\t754\t0\t0\t\n"
        "maximum\t\t\t\t\t\t\t\t0\t\t\n";
    const auto none = ParseResultFile(empty, reason);
    ASSERT_TRUE(none) << reason;
    EXPECT_TRUE(none->points.empty());
    EXPECT_EQ(none->className, "");
}

TEST(ResultFileTest, AnswerCells) {
    const struct {
        std::vector<int> chosen;
        const char* cell;
    } chosen[] = {
        {{}, ""},           {{1}, "1"},        {{3, 1}, "1,3"},
        {{2, 2, 5}, "2,5"}, {{0, -1, 4}, "4"}, {{999999, 1000000}, "999999"},
    };
    for (const auto& c : chosen) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(ChosenAnswerCell(c.chosen), c.cell);
        const auto read = ReadAnswerCell(c.cell);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->kind, CAnswerCell::CKind::Chosen);
        EXPECT_EQ(ChosenAnswerCell(read->chosen), c.cell);
    }
    const struct {
        const char* typed;
        const char* cell;
    } typed[] = {
        {"Париж", ":Париж"}, {"", ":"},          {"1,3", ":1,3"},
        {"?", ":?"},         {"=1+1", ":'=1+1"}, {"a\tb\nc", ":a b c"},
    };
    for (const auto& c : typed) {
        SCOPED_TRACE(c.cell);
        EXPECT_EQ(TypedAnswerCell(c.typed), c.cell);
        const auto read = ReadAnswerCell(c.cell);
        ASSERT_TRUE(read);
        EXPECT_EQ(read->kind, CAnswerCell::CKind::Typed);
        EXPECT_EQ(read->typed, EscapeTypedText(c.typed));
    }
    EXPECT_EQ(ReadAnswerCell("?"), CAnswerCell{});
    EXPECT_EQ(ReadAnswerCell("2,10"), (CAnswerCell{CAnswerCell::CKind::Chosen, {2, 10}, ""}));
    for (const char* bad : {"0", "01", "1,", ",1", "1,,2", "2,1", "1,1", "1 ", " 1", "-1", "+1", "1000000",
                            "a", "??", ":=x", ":\t", "1;2"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ReadAnswerCell(bad), std::nullopt);
    }
}

// Whatever the finishing records, its file reads back to the same record and is written again
// byte for byte.
TEST(ResultFileTest, RoundTrips) {
    CTimeZone zone("MSK-3");
    std::vector<CFinishing> cases(6, Finishing());
    cases[1].digest = std::string(kMaxDigestLength, 'f');
    cases[1].shown = kMoment - 3600;
    cases[1].identification = 0;
    cases[2].given = {false, false, false};
    cases[2].answers = {"1", "2", "3"};  // nothing is recorded of questions not given
    cases[3].given = {true, false};  // a mask shorter than the questions: the rest were given
    cases[3].answers = {TypedAnswerCell("@x"), ""};
    cases[4].answers = {"?", "2,1", ChosenAnswerCell({})};  // a cell of no helper is not known
    cases[5].digest = "ABC";  // no digest of ours
    cases[5].resumed = true;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(i);
        const CResultRecord record = MakeResultRecord(cases[i]);
        const std::string bytes = ResultFileBytes(record);
        CMessage reason;
        const auto back = ParseResultFile(bytes, reason);
        ASSERT_TRUE(back) << reason;
        EXPECT_EQ(*back, record);
        EXPECT_EQ(ResultFileBytes(*back), bytes);
    }
    EXPECT_EQ(MakeResultRecord(cases[2]).total, 0);
    EXPECT_TRUE(MakeResultRecord(cases[2]).answers.empty());
    EXPECT_EQ(MakeResultRecord(cases[3]).given, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(MakeResultRecord(cases[3]).total, 0);
    EXPECT_EQ(MakeResultRecord(cases[4]).answers, (std::vector<std::string>{"?", "?", ""}));
    EXPECT_EQ(MakeResultRecord(cases[5]).digest, "");
}

// The signature line is kept with the part of the file it covers: every byte before it.
TEST(ResultFileTest, ASignatureLineIsKeptWithWhatItCovers) {
    CTimeZone zone("MSK-3");
    CResultRecord record = MakeResultRecord(Finishing());
    const std::string unsigned_ = ResultFileBytes(record);
    const std::string bytes = unsigned_ + "signature\tkvil-mac-1\tsalt=00ff\tq+/A==\n";
    CMessage reason;
    const auto back = ParseResultFile(bytes, reason);
    ASSERT_TRUE(back) << reason;
    EXPECT_EQ(back->signature, "kvil-mac-1\tsalt=00ff\tq+/A==");
    EXPECT_EQ(back->signedSize, unsigned_.size());
    EXPECT_EQ(ResultFileBytes(*back), bytes);
    record.signature = back->signature;
    EXPECT_EQ(ResultFileBytes(record), bytes);
    for (const std::string& bad :
         {std::string("signature\t\n"), std::string("signature\ta b\n"), std::string("signature\ta\t\tb\n"),
          std::string("signature\ta\t\n"), "signature\t" + std::string(4097, 'a') + "\n",
          std::string("signature\tй\n")}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(ParseResultFile(unsigned_ + bad, reason), std::nullopt);
        EXPECT_EQ(reason, "повреждён: строка signature не та");
    }
}

TEST(ResultFileTest, DamagedFilesOfVersionTwoSayWhy) {
    const std::string header = kHeaderV2 + "q1\tq2\ttotal\tmaximum\tgrade\n";
    const std::string start = "2010-03-05T09:07:05+03:00\tt.kvil\tИ\tП\t7\tБ\tpc\t5\t";
    // The second question was not given.
    const std::string row = start + "2\tab12\t2010-03-05T09:00:00+03:00\t7\t0\t1\t\t1\t4\t5\n";
    const std::string best = "maximum" + kTwelveEmpty + "\t2\t2\t4\t\t\n";
    const std::string answers = "answers" + kTwelveEmpty + "\t1,2\t\t\t\t\n";
    CMessage reason;
    const auto good = ParseResultFile(header + row + best + answers, reason);
    ASSERT_TRUE(good) << reason;
    EXPECT_EQ(good->given, (std::vector<bool>{true, false}));
    EXPECT_EQ(good->answers, (std::vector<std::string>{"1,2", ""}));
    EXPECT_EQ(good->shownAt, 1267768800);
    EXPECT_EQ(good->identification, 7);
    const struct {
        const char* name;
        std::string bytes;
        const char* reason;
    } cases[] = {
        {"no answers row", header + row + best,
         "повреждён: ожидаются четыре строки и, может быть, строка signature, каждая с LF в конце"},
        {"a fifth line that is no signature", header + row + best + answers + "\n",
         "повреждён: ожидаются четыре строки и, может быть, строка signature, каждая с LF в конце"},
        {"a line after the signature", header + row + best + answers + "signature\tx\nsignature\tx\n",
         "повреждён: ожидаются четыре строки и, может быть, строка signature, каждая с LF в конце"},
        {"a later version", header + start + "3\tab12\t\t\t0\t1\t\t1\t4\t5\n" + best + answers,
         "файл результата версии «3»: читаются версии 1 и 2"},
        {"no version", header + start + "\tab12\t\t\t0\t1\t\t1\t4\t5\n" + best + answers,
         "повреждён: в столбце version не целое число"},
        {"a column missing",
         kHeaderV2.substr(0, kHeaderV2.size() - 8) + "q1\tq2\ttotal\tmaximum\tgrade\n" + row + best + answers,
         "повреждён: заголовок не тот"},
        {"answers row short", header + row + best + "answers" + kTwelveEmpty + "\t1,2\t\t\t\n",
         "повреждён: в строке 4 не столько ячеек, сколько в заголовке"},
        {"capital digest", header + start + "2\tAB12\t\t\t0\t1\t\t1\t4\t5\n" + best + answers,
         "повреждён: в столбце digest не шестнадцатеричные цифры"},
        {"bad moment shown", header + start + "2\tab12\t2010-03-05\t\t0\t1\t\t1\t4\t5\n" + best + answers,
         "повреждён: время показа не в виде 2026-12-24T09:07:05+03:00"},
        {"identification not a number", header + start + "2\tab12\t\tx\t0\t1\t\t1\t4\t5\n" + best + answers,
         "повреждён: в столбце identification не целое число"},
        {"resumed neither 0 nor 1", header + start + "2\tab12\t\t\t\t1\t\t1\t4\t5\n" + best + answers,
         "повреждён: в столбце resumed не 0 и не 1"},
        {"an answer to a question not given",
         header + row + best + "answers" + kTwelveEmpty + "\t1,2\t3\t\t\t\n",
         "повреждён: в столбце q2 ответ на вопрос, который не задавался"},
        {"an answer cell of no answer", header + row + best + "answers" + kTwelveEmpty + "\t2,1\t\t\t\t\n",
         "повреждён: в столбце q1 строки answers не ответ"},
        {"answers row not named", header + row + best + "answer" + kTwelveEmpty + "\t1,2\t\t\t\t\n",
         "повреждён: строка answers не та"},
        {"answers row with a total", header + row + best + "answers" + kTwelveEmpty + "\t1,2\t\t1\t\t\n",
         "повреждён: строка answers не та"},
        {"a question not given counted", header + start + "2\tab12\t\t\t0\t1\t\t2\t4\t5\n" + best + answers,
         "повреждён: total не равен сумме баллов"},
        {"no best of a question not given",
         header + row + "maximum" + kTwelveEmpty + "\t2\t\t4\t\t\n" + answers,
         "повреждён: в столбце q2 не целое число"},
        {"points beyond 64 bits",
         header + start + "2\tab12\t\t\t0\t9223372036854775807\t1\t0\t4\t5\n" + best + "answers" +
             kTwelveEmpty + "\t?\t?\t\t\t\n",
         "повреждён: в столбце q1 баллы вне пределов, которые даёт тест"},
        {"points beyond 64 bits, version 1",
         "finished\ttest\tsurname\tname\tclass\tletter\tcomputer\telapsed\tq1\tq2\ttotal\tmaximum\tgrade\n" +
             start + "-9223372036854775808\t-1\t0\t4\t5\nmaximum\t\t\t\t\t\t\t\t2\t2\t4\t\t\n",
         "повреждён: в столбце q1 баллы вне пределов, которые даёт тест"},
        {"points one past the scoring's range, the total agreeing",
         header + start + "2\tab12\t\t\t0\t2147483648\t\t2147483648\t4\t5\n" + best + answers,
         "повреждён: в столбце q1 баллы вне пределов, которые даёт тест"},
        {"a best score below the scoring's range", header + row + "maximum" + kTwelveEmpty +
             "\t2\t-2147483649\t4\t\t\n" + answers,
         "повреждён: в столбце q2 баллы вне пределов, которые даёт тест"},
        {"a maximum above every best score",
         header + start + "2\tab12\t\t\t0\t1\t\t1\t5\t5\n" + "maximum" + kTwelveEmpty + "\t2\t2\t5\t\t\n" +
             answers,
         "повреждён: maximum больше, чем могут дать все вопросы"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reason = {};
        EXPECT_EQ(ParseResultFile(c.bytes, reason), std::nullopt);
        EXPECT_EQ(reason, c.reason);
    }
}

// The scoring's whole range reads, and a test of the most questions a file may have; one more is
// skipped before its cells are split.
TEST(ResultFileTest, TheLimitsOfAFileAreReadAndOnePastThemIsNot) {
    CFinishing edge;
    edge.moment = 1267769225;
    edge.test = "t.kvil";
    edge.points = {INT32_MAX, INT32_MIN, INT32_MAX};
    edge.best = {INT32_MAX, INT32_MAX, INT32_MAX};
    edge.maximum = 3LL * INT32_MAX;
    CMessage reason;
    const auto read = ParseResultFile(ResultFileBytes(MakeResultRecord(edge)), reason);
    ASSERT_TRUE(read) << reason;
    EXPECT_EQ(read->total, 2LL * INT32_MAX + INT32_MIN);

    // Only the header of a file too large: refused for its size before its lines are looked at.
    std::string header = "finished\ttest\tsurname\tname\tclass\tletter\tcomputer\telapsed\tversion\tdigest\tshown"
                         "\tidentification\tresumed";
    for (std::size_t q = 1; q <= kMaxResultQuestions + 1; ++q)
        header += "\tq" + std::to_string(q);
    EXPECT_FALSE(ParseResultFile(header + "\ttotal\tmaximum\tgrade\n", reason));
    EXPECT_EQ(reason, "вопросов больше 100000: такой файл не читается");
    for (const std::size_t questions : {kMaxResultQuestions, kMaxResultQuestions + 1}) {
        CFinishing many;
        many.moment = 1267769225;
        many.test = "many.kvil";
        many.points.assign(questions, 1);
        many.best.assign(questions, 1);
        many.maximum = static_cast<std::int64_t>(questions);
        reason = CMessage();
        const auto record = ParseResultFile(ResultFileBytes(MakeResultRecord(many)), reason);
        if (questions == kMaxResultQuestions) {
            ASSERT_TRUE(record) << reason;
            EXPECT_EQ(record->points.size(), questions);
        } else {
            EXPECT_FALSE(record);
            EXPECT_EQ(reason, "вопросов больше 100000: такой файл не читается");
        }
    }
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
    CMessage reason;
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
    CMessage reason;
    const auto back = ParseResultFile(ResultFileBytes(record), reason);
    ASSERT_TRUE(back) << reason;
    EXPECT_EQ(*back, record);
}

TEST(ResultFileTest, DamagedFilesSayWhy) {
    const std::string header =
        "finished\ttest\tsurname\tname\tclass\tletter\tcomputer\telapsed\tq1\tq2\ttotal\tmaximum\tgrade\n";
    const std::string row = "2010-03-05T09:07:05+03:00\tt.kvil\tИ\tП\t7\tБ\tpc\t5\t1\t2\t3\t4\t5\n";
    const std::string best = "maximum\t\t\t\t\t\t\t\t2\t2\t4\t\t\n";
    CMessage reason;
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
        reason = {};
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
