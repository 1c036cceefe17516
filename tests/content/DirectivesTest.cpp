// SPDX-License-Identifier: GPL-3.0-or-later
#include "Directives.h"

#include <gtest/gtest.h>

#include <ostream>

#include "TestParser.h"

static void PrintTo(const CDirective& d, std::ostream* os) {
    *os << d.line << ": " << d.word << " [" << d.written << "]";
    for (const auto& a : d.arguments)
        *os << " <" << a << ">";
}
static void PrintTo(const CWarning& w, std::ostream* os) { *os << w.line << ": " << w.message; }

namespace {

// The directives of `lines`, expecting no warnings.
CDirectives Read(const std::vector<std::string>& lines) {
    std::vector<CWarning> warnings;
    CDirectives d = ReadDirectives(lines, &warnings);
    EXPECT_EQ(warnings, std::vector<CWarning>{});
    return d;
}

struct CUnderstoodCase {
    const char* line;
    CDirective directive;  // line 1
};

TEST(DirectiveReaderTest, ReadsEachForm) {
    const CUnderstoodCase cases[] = {
        {"#! JOURNAL \"results\"", {1, "JOURNAL", {"results"}, "\"results\""}},
        {"#!JOURNAL \"результаты 5А\"", {1, "JOURNAL", {"результаты 5А"}, "\"результаты 5А\""}},
        {"  \t#!  journal results  ", {1, "JOURNAL", {"results"}, "results"}},
        {"#! Journal \"class/5a/\"  # a comment", {1, "JOURNAL", {"class/5a/"}, "\"class/5a/\""}},
        {"#! JOURNAL \"a#b\"", {1, "JOURNAL", {"a#b"}, "\"a#b\""}},
        {"#! GRADE 5 35", {1, "GRADE", {"5", "35"}, "5 35"}},
        {"#! grade\t2\t-10", {1, "GRADE", {"2", "-10"}, "2\t-10"}},
        {"#! GRADE \"зачёт\" 18", {1, "GRADE", {"зачёт", "18"}, "\"зачёт\" 18"}},
        {"#! GRADE pass 18", {1, "GRADE", {"pass", "18"}, "pass 18"}},
        {"#! NAVIGATION", {1, "NAVIGATION", {}, ""}},
        {"#! navigation   # с навигацией", {1, "NAVIGATION", {}, ""}},
        {"#! SHUFFLE", {1, "SHUFFLE", {}, ""}},
        {"#! SHUFFLE QUESTIONS", {1, "SHUFFLE", {"QUESTIONS"}, "QUESTIONS"}},
        {"#! shuffle questions", {1, "SHUFFLE", {"questions"}, "questions"}},
        {"#! TIME 20", {1, "TIME", {"20"}, "20"}},
        {"#! TIME 1", {1, "TIME", {"1"}, "1"}},
        {"#! TIME 1440", {1, "TIME", {"1440"}, "1440"}},
        {"#! TIME 007", {1, "TIME", {"007"}, "007"}},
        {"#! PUPILS \"5а.txt\"", {1, "PUPILS", {"5а.txt"}, "\"5а.txt\""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const CDirectives d = Read({c.line});
        ASSERT_EQ(d.understood.size(), 1u);
        EXPECT_EQ(d.understood[0], c.directive);
    }
}

TEST(DirectiveReaderTest, AllFiveTogether) {
    const CDirectives d = Read({"#! JOURNAL \"results\"", "@QUESTION RADIO", "#! GRADE 5 35", "#! GRADE 4 27",
                                "#! NAVIGATION", "#! SHUFFLE", "#! TIME 20"});
    CTestSettings expected;
    expected.journal = "results";
    expected.grades = {{"5", 35}, {"4", 27}};
    expected.navigation = true;
    expected.shuffleAnswers = true;
    expected.timeMinutes = 20;
    EXPECT_EQ(d.settings, expected);
    ASSERT_EQ(d.understood.size(), 6u);
    EXPECT_EQ(d.understood[1].line, 3);
    EXPECT_EQ(d.understood[5].line, 7);
}

TEST(DirectiveReaderTest, TheJournalFolderLosesItsEmptyAndDotParts) {
    const struct {
        const char* written;
        const char* folder;
    } cases[] = {
        {"results", "results"}, {"./results/", "results"}, {"a//b/./c", "a/b/c"}, {"a.b/..c", "a.b/..c"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        EXPECT_EQ(Read({"#! JOURNAL \"" + std::string(c.written) + "\""}).settings.journal, c.folder);
    }
}

TEST(DirectiveReaderTest, NoDirectivesGiveTheDefaults) {
    const CDirectives d = Read({"#Тест", "#!!! важно !!!", "#!/usr/bin/kvil", "#!", "#! 5 35",
                                "# ! JOURNAL \"x\"", "@QUESTION RADIO", "@TEXT \"#! TIME 5\""});
    EXPECT_EQ(d.settings, CTestSettings{});
    EXPECT_TRUE(d.understood.empty());
}

TEST(DirectiveReaderTest, TheClassListLiesInsideTheTestsFolder) {
    EXPECT_EQ(Read({"#! PUPILS \"./lists//5а.txt\""}).settings.pupils, "lists/5а.txt");
    std::vector<CWarning> warnings;
    for (const char* line : {"#! PUPILS \"../5а.txt\"", "#! PUPILS 5", "#! PUPILS"}) {
        SCOPED_TRACE(line);
        const CDirectives d = ReadDirectives({line}, &warnings);
        EXPECT_EQ(d.settings.pupils, "");
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_TRUE(warnings[0].message.Russian().starts_with("директива PUPILS: "));
        EXPECT_TRUE(warnings[0].message.Russian().ends_with("; фамилии не подсказываются"));
    }
    EXPECT_EQ(warnings[0].message,
              "директива PUPILS: нужен файл списка класса в кавычках, например #! PUPILS \"5а.txt\"; фамилии не "
              "подсказываются");
}

struct CMalformedCase {
    const char* line;
    const char* warning;
};

TEST(DirectiveReaderTest, WarnsAboutEachMalformedForm) {
    const CMalformedCase cases[] = {
        {"#! JOURNALS \"x\"", "неизвестная директива «JOURNALS»; строка не действует"},
        {"#! TIME20", "неизвестная директива «TIME20»; строка не действует"},
        {"#! Timer 20", "неизвестная директива «Timer»; строка не действует"},
        {"#! JOURNAL",
         "директива JOURNAL: нужна одна папка в кавычках, например #! JOURNAL \"results\"; "
         "результаты не сохраняются"},
        {"#! JOURNAL \"a\" \"b\"",
         "директива JOURNAL: нужна одна папка в кавычках, например #! JOURNAL "
         "\"results\"; результаты не сохраняются"},
        {"#! JOURNAL 5",
         "директива JOURNAL: нужна одна папка в кавычках, например #! JOURNAL \"results\"; "
         "результаты не сохраняются"},
        {"#! JOURNAL \"results", "директива JOURNAL: нет закрывающей кавычки; результаты не сохраняются"},
        {"#! JOURNAL \"\"",
         "директива JOURNAL: папка должна лежать внутри папки теста: без / в начале, без .. "
         "и без \\; результаты не сохраняются"},
        {"#! JOURNAL \"/tmp/results\"",
         "директива JOURNAL: папка должна лежать внутри папки теста: без / в "
         "начале, без .. и без \\; результаты не сохраняются"},
        {"#! JOURNAL \"../results\"",
         "директива JOURNAL: папка должна лежать внутри папки теста: без / в "
         "начале, без .. и без \\; результаты не сохраняются"},
        {"#! JOURNAL \"a/../../b\"",
         "директива JOURNAL: папка должна лежать внутри папки теста: без / в "
         "начале, без .. и без \\; результаты не сохраняются"},
        {"#! JOURNAL \"a\\b\"",
         "директива JOURNAL: папка должна лежать внутри папки теста: без / в начале, "
         "без .. и без \\; результаты не сохраняются"},
        {"#! JOURNAL \"./.\"",
         "директива JOURNAL: папка должна лежать внутри папки теста: без / в начале, "
         "без .. и без \\; результаты не сохраняются"},
        {"#! JOURNAL \"a\tb\"",
         "директива JOURNAL: папка должна лежать внутри папки теста: без / в начале, "
         "без .. и без \\; результаты не сохраняются"},
        {"#! JOURNAL \"a\"b", "директива JOURNAL: непонятный аргумент «\"a\"b»; результаты не сохраняются"},
        {"#! GRADE 5",
         "директива GRADE: нужны оценка и наименьший балл, например #! GRADE 5 35; эта строка "
         "шкалы не действует"},
        {"#! GRADE 5 35 40",
         "директива GRADE: нужны оценка и наименьший балл, например #! GRADE 5 35; эта "
         "строка шкалы не действует"},
        {"#! GRADE 5 many",
         "директива GRADE: нужны оценка и наименьший балл, например #! GRADE 5 35; эта "
         "строка шкалы не действует"},
        {"#! GRADE \"\" 35",
         "директива GRADE: нужны оценка и наименьший балл, например #! GRADE 5 35; эта "
         "строка шкалы не действует"},
        {"#! GRADE 5 99999999999",
         "директива GRADE: нужны оценка и наименьший балл, например #! GRADE 5 35; "
         "эта строка шкалы не действует"},
        {"#! GRADE 5 3.5", "директива GRADE: непонятный аргумент «3.5»; эта строка шкалы не действует"},
        {"#! GRADE 5 35,", "директива GRADE: непонятный аргумент «35,»; эта строка шкалы не действует"},
        {"#! GRADE отлично 35",
         "директива GRADE: непонятный аргумент «отлично»; эта строка шкалы не "
         "действует"},
        {"#! GRADE 5 - 35", "директива GRADE: непонятный аргумент «-»; эта строка шкалы не действует"},
        {"#! NAVIGATION on", "директива NAVIGATION: пишется без аргументов; навигации не будет"},
        {"#! SHUFFLE ANSWERS",
         "директива SHUFFLE: после слова может стоять только QUESTIONS; порядок не "
         "перемешивается"},
        {"#! SHUFFLE \"QUESTIONS\"",
         "директива SHUFFLE: после слова может стоять только QUESTIONS; порядок "
         "не перемешивается"},
        {"#! SHUFFLE QUESTIONS QUESTIONS",
         "директива SHUFFLE: после слова может стоять только QUESTIONS; "
         "порядок не перемешивается"},
        {"#! TIME",
         "директива TIME: нужно целое число минут от 1 до 1440, например #! TIME 20; время не "
         "ограничено"},
        {"#! TIME 0",
         "директива TIME: нужно целое число минут от 1 до 1440, например #! TIME 20; время не "
         "ограничено"},
        {"#! TIME -5",
         "директива TIME: нужно целое число минут от 1 до 1440, например #! TIME 20; время не "
         "ограничено"},
        {"#! TIME 1441",
         "директива TIME: нужно целое число минут от 1 до 1440, например #! TIME 20; время не "
         "ограничено"},
        {"#! TIME \"20\"",
         "директива TIME: нужно целое число минут от 1 до 1440, например #! TIME 20; время не "
         "ограничено"},
        {"#! TIME twenty",
         "директива TIME: нужно целое число минут от 1 до 1440, например #! TIME 20; время "
         "не ограничено"},
        {"#! TIME 20min", "директива TIME: непонятный аргумент «20min»; время не ограничено"},
        {"#! TIME 1,5", "директива TIME: непонятный аргумент «1,5»; время не ограничено"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        std::vector<CWarning> warnings;
        const CDirectives d = ReadDirectives({"@QUESTION RADIO", c.line}, &warnings);
        EXPECT_EQ(d.settings, CTestSettings{});
        EXPECT_TRUE(d.understood.empty());
        EXPECT_EQ(warnings, (std::vector<CWarning>{{2, c.warning}}));
    }
}

TEST(DirectiveReaderTest, OnlyTheFirstOfARepeatedDirectiveHolds) {
    std::vector<CWarning> warnings;
    const CDirectives d =
        ReadDirectives({"#! TIME 0", "#! TIME 20", "#! TIME 30", "#! JOURNAL \"a\"", "#! JOURNAL \"b\"",
                        "#! SHUFFLE", "#! SHUFFLE QUESTIONS", "#! NAVIGATION", "#! NAVIGATION",
                        "#! GRADE 5 35", "#! GRADE 4 35", "#! GRADE 4 27"},
                       &warnings);
    EXPECT_EQ(d.settings.timeMinutes, 20);
    EXPECT_EQ(d.settings.journal, "a");
    EXPECT_TRUE(d.settings.shuffleAnswers);
    EXPECT_FALSE(d.settings.shuffleQuestions);
    EXPECT_EQ(d.settings.grades, (std::vector<CGradeStep>{{"5", 35}, {"4", 27}}));
    const std::vector<CWarning> expected = {
        {1, "директива TIME: нужно целое число минут от 1 до 1440, например #! TIME 20; время не ограничено"},
        {3, "директива TIME: уже задана в строке 2; действует первая: #! TIME 20"},
        {5, "директива JOURNAL: уже задана в строке 4; действует первая: #! JOURNAL \"a\""},
        {7, "директива SHUFFLE: уже задана в строке 6; действует первая: #! SHUFFLE"},
        {9, "директива NAVIGATION: уже задана в строке 8; действует первая: #! NAVIGATION"},
        {11, "директива GRADE: наименьший балл уже задан в строке 10; эта строка шкалы не действует"},
    };
    EXPECT_EQ(warnings, expected);
    ASSERT_EQ(d.understood.size(), 6u);
}

TEST(DirectiveReaderTest, ARepeatNamesTheValueThatHolds) {
    // The first value holds however the repeat reads: larger, smaller or with other words.
    const struct {
        std::vector<std::string> lines;
        std::string warning;
    } cases[] = {
        {{"#! TIME 5", "#! TIME 10"}, "директива TIME: уже задана в строке 1; действует первая: #! TIME 5"},
        {{"#! SHUFFLE QUESTIONS", "#! shuffle"},
         "директива SHUFFLE: уже задана в строке 1; действует первая: #! SHUFFLE QUESTIONS"},
        {{"#! JOURNAL res", "#! JOURNAL other"},
         "директива JOURNAL: уже задана в строке 1; действует первая: #! JOURNAL res"},
    };
    for (const auto& c : cases) {
        std::vector<CWarning> warnings;
        ReadDirectives(c.lines, &warnings);
        EXPECT_EQ(warnings, (std::vector<CWarning>{{2, c.warning}})) << c.lines[0];
    }
}

TEST(DirectiveReaderTest, TheParserSeesDirectivesAsComments) {
    // The same test with and without directives: the same questions and the same error line.
    const std::string plain = "\n@QUESTION RADIO\n@CASE 1 \"a\"\n\n@QUESTION\n";
    const std::string directed = "#! GRADE 5 35\n@QUESTION RADIO\n@CASE 1 \"a\"\n#! BOGUS\n@QUESTION\n";
    CQuestionList a, b;
    CStringSource sa(plain), sb(directed);
    const CLoadResult ra = LoadTest(sa, a);
    const CLoadResult rb = LoadTest(sb, b);
    ASSERT_TRUE(ra.error && rb.error);
    EXPECT_EQ(*ra.error, *rb.error);
    EXPECT_EQ(rb.error->line, 5);
    EXPECT_EQ(a.size(), b.size());
    EXPECT_TRUE(ra.directives.understood.empty());
    ASSERT_EQ(rb.directives.understood.size(), 1u);
    EXPECT_EQ(rb.directives.understood[0].line, 1);
    EXPECT_EQ(rb.warnings,
              (std::vector<CWarning>{{4, "неизвестная директива «BOGUS»; строка не действует"}}));
}

TEST(DirectiveReaderTest, EveryWayOfLoadingReadsTheSameDirectives) {
    // cp866 bytes of: #! JOURNAL "Результаты" / #! GRADE 5 1 / @QUESTION RADIO / @CASE 1 "а"
    const std::string cp866 = "#! JOURNAL \"\x90\xa5\xa7\xe3\xab\xec\xe2\xa0\xe2\xeb\"\r\n#! GRADE 5 1\r\n"
                              "@QUESTION RADIO\r\n@CASE 1 \"\xa0\"\r\n";
    CQuestionList kept;
    std::vector<std::string> lines;
    CStringSource whole(cp866), streamed(cp866);
    const CLoadResult a = LoadTest(whole, kept, &lines);
    int count = 0;
    const CLoadResult b = LoadTest(streamed, [&](const CQuestion&) { ++count; });
    EXPECT_EQ(a.directives.settings.journal, "Результаты");
    EXPECT_EQ(a.directives.settings, b.directives.settings);
    EXPECT_EQ(a.directives.understood, b.directives.understood);
    EXPECT_EQ(ReadDirectives(lines).understood, a.directives.understood);
    EXPECT_EQ(count, 1);
}

TEST(GradeRuleTest, HighestMinimumNotAboveTheTotal) {
    const std::vector<CGradeStep> scale = {{"3", 18}, {"5", 35}, {"2", 0}, {"4", 27}};
    const struct {
        long long total;
        const char* grade;
    } cases[] = {{39, "5"}, {35, "5"}, {34, "4"}, {27, "4"}, {26, "3"},
                 {18, "3"}, {17, "2"}, {0, "2"},  {-1, "-"}, {-100, "-"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.total);
        EXPECT_EQ(GradeFor(scale, c.total), c.grade);
    }
    EXPECT_EQ(GradeFor({}, 10), "");
    EXPECT_EQ(GradeFor({{"зачёт", -5}}, -5), "зачёт");
    EXPECT_EQ(GradeFor({{"зачёт", -5}}, -6), "-");
}

}  // namespace
