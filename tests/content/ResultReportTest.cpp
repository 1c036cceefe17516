// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultReport.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cstdlib>
#include <ctime>

namespace {

// 5 March 2010, 09:07:00 UTC.
constexpr std::int64_t kMoment = 1267780020;

// Runs each test in UTC, whatever the machine's zone.
class BuildResultReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const char* tz = std::getenv("TZ"))
            m_savedTz = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (m_savedTz)
            setenv("TZ", m_savedTz->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    std::optional<std::string> m_savedTz;
};

TEST_F(BuildResultReportTest, WorkedExample) {
    EXPECT_EQ(BuildResultReport("Иванова", "Мария", 6, 1, kMoment, {5, 0, -2, 12}),
              "РЕЗУЛЬТАТЫ ТЕСТИРОВАНИЯ УЧАЩЕГОСЯ:\r\n"
              "\r\n"
              "Тестирование проводилось 05 March 2010  (09:07\r\n"
              "\r\n"
              "    Фамилия: Иванова\r\n"
              "    Имя:     Мария\r\n"
              "    Класс:   7-'Б' класс\r\n"
              "\r\n"
              "-----\r\n"
              "Вопрос  1, получено баллов     5\r\n"
              "Вопрос  2, получено баллов     0\r\n"
              "Вопрос  3, получено баллов    -2\r\n"
              "Вопрос  4, получено баллов    12\r\n"
              "-----\r\n"
              "ИТОГО ПО ВСЕМ ВОПРОСАМ: 15\r\n");
}

TEST_F(BuildResultReportTest, AGradeScaleAddsTheMaximumAndTheGrade) {
    const std::string plain = BuildResultReport("Иванова", "Мария", 6, 1, kMoment, {5, 0, -2, 12});
    EXPECT_EQ(BuildResultReport("Иванова", "Мария", 6, 1, kMoment, {5, 0, -2, 12}, CReportGrade{39, "5"}),
              plain + "МАКСИМУМ: 39\r\nОЦЕНКА: 5\r\n");
    EXPECT_EQ(BuildResultReport("", "", -1, -1, kMoment, {}, CReportGrade{-3, "-"}),
              BuildResultReport("", "", -1, -1, kMoment, {}) + "МАКСИМУМ: -3\r\nОЦЕНКА: -\r\n");
    EXPECT_EQ(BuildResultReport("", "", -1, -1, kMoment, {}, CReportGrade{5000000000, "зачёт"}),
              BuildResultReport("", "", -1, -1, kMoment, {}) + "МАКСИМУМ: 5000000000\r\nОЦЕНКА: зачёт\r\n");
    // Without a scale the report is the same as ever, byte for byte.
    EXPECT_EQ(BuildResultReport("Иванова", "Мария", 6, 1, kMoment, {5, 0, -2, 12}, std::nullopt), plain);
}

// A try given some of the questions lists them by their numbers in the file, and only them.
TEST_F(BuildResultReportTest, DrawnQuestionsAreNumberedAsInTheFile) {
    const std::string report =
        BuildResultReport("", "", 0, 0, kMoment, {1, 0, 4}, CReportGrade{6, "4"}, {3, 7, 112});
    EXPECT_NE(report.find("-----\r\n"
                          "Вопрос  3, получено баллов     1\r\n"
                          "Вопрос  7, получено баллов     0\r\n"
                          "Вопрос 112, получено баллов     4\r\n"
                          "-----\r\n"
                          "ИТОГО ПО ВСЕМ ВОПРОСАМ: 5\r\n"
                          "МАКСИМУМ: 6\r\nОЦЕНКА: 4\r\n"),
              std::string::npos)
        << report;
    // Numbered 1, 2, 3 the report is the one without numbers, byte for byte.
    EXPECT_EQ(BuildResultReport("", "", 0, 0, kMoment, {1, 0, 4}, std::nullopt, {1, 2, 3}),
              BuildResultReport("", "", 0, 0, kMoment, {1, 0, 4}));
}

TEST_F(BuildResultReportTest, NoQuestionsNoNamesNoSelection) {
    EXPECT_EQ(BuildResultReport("", "", -1, -1, kMoment, {}),
              "РЕЗУЛЬТАТЫ ТЕСТИРОВАНИЯ УЧАЩЕГОСЯ:\r\n"
              "\r\n"
              "Тестирование проводилось 05 March 2010  (09:07\r\n"
              "\r\n"
              "    Фамилия: \r\n"
              "    Имя:     \r\n"
              "    Класс:   -'' класс\r\n"
              "\r\n"
              "-----\r\n"
              "-----\r\n"
              "ИТОГО ПО ВСЕМ ВОПРОСАМ: 0\r\n");
}

// The line of the report that starts with `prefix`, without its CR LF.
std::string LineStarting(const std::string& report, const std::string& prefix) {
    const std::size_t start = report.find("\r\n" + prefix);
    if (start == std::string::npos)
        return "<missing>";
    const std::size_t end = report.find("\r\n", start + 2);
    return report.substr(start + 2, end - start - 2);
}

TEST_F(BuildResultReportTest, ClassNumberAndLetter) {
    struct CCase {
        int classIndex;
        int letterIndex;
        const char* line;
    };
    const CCase cases[] = {
        {0, 0, "    Класс:   1-'А' класс"},
        {10, 5, "    Класс:   11-'Е' класс"},
        // A list left without a choice prints empty, not class 0 or the letter of code 0xBF.
        {-1, -1, "    Класс:   -'' класс"},
        {7, -1, "    Класс:   8-'' класс"},
        {-1, 1, "    Класс:   -'Б' класс"},
        {-2, -2, "    Класс:   -1-'ѕ' класс"},  // other indices keep the arithmetic
        {41, 192, "    Класс:   42-'Ђ' класс"},  // code 0x80
        {-5, 256, "    Класс:   -4-'А' класс"},  // the letter code wraps at 256
        {INT_MAX, -65, "    Класс:   -2147483648-'\x7F' класс"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        EXPECT_EQ(
            LineStarting(BuildResultReport("", "", c.classIndex, c.letterIndex, kMoment, {}), "    Класс:"),
            c.line);
    }
}

TEST_F(BuildResultReportTest, NamesAreCopiedUnchanged) {
    const std::string report = BuildResultReport(" %s%d%n ", "%%\tЁж ", 0, 0, kMoment, {});
    EXPECT_EQ(LineStarting(report, "    Фамилия:"), "    Фамилия:  %s%d%n ");
    EXPECT_EQ(LineStarting(report, "    Имя:"), "    Имя:     %%\tЁж ");
}

TEST_F(BuildResultReportTest, WideNumbers) {
    std::vector<int> points(100, 0);
    points[9] = 123456;
    points[10] = -12345;
    points[99] = INT_MIN;
    const std::string report = BuildResultReport("", "", 0, 0, kMoment, points);
    EXPECT_EQ(LineStarting(report, "Вопрос  9,"), "Вопрос  9, получено баллов     0");
    EXPECT_EQ(LineStarting(report, "Вопрос 10,"), "Вопрос 10, получено баллов 123456");
    EXPECT_EQ(LineStarting(report, "Вопрос 11,"), "Вопрос 11, получено баллов -12345");
    EXPECT_EQ(LineStarting(report, "Вопрос 100,"), "Вопрос 100, получено баллов -2147483648");
    EXPECT_EQ(LineStarting(report, "ИТОГО"),
              "ИТОГО ПО ВСЕМ ВОПРОСАМ: " + std::to_string(INT_MIN + 123456 - 12345));
}

TEST_F(BuildResultReportTest, LongQuestionLinesArePrintedWhole) {
    // From question 100000 on, a question line with the widest points is longer than 63 bytes.
    std::vector<int> points(100000, 1);
    points[99998] = INT_MAX;
    points[99999] = INT_MIN;
    const std::string report = BuildResultReport("", "", 0, 0, kMoment, points);
    EXPECT_EQ(LineStarting(report, "Вопрос 99999,"), "Вопрос 99999, получено баллов 2147483647");
    EXPECT_EQ(LineStarting(report, "Вопрос 100000,"), "Вопрос 100000, получено баллов -2147483648");
    const std::string tail =
        "Вопрос 100000, получено баллов -2147483648\r\n-----\r\nИТОГО ПО ВСЕМ ВОПРОСАМ: 99997\r\n";
    ASSERT_GE(report.size(), tail.size());
    EXPECT_EQ(report.substr(report.size() - tail.size()), tail);
}

TEST_F(BuildResultReportTest, TotalWrapsAt32Bits) {
    const std::string report = BuildResultReport("", "", 0, 0, kMoment, {INT_MAX, 1, -3});
    EXPECT_EQ(LineStarting(report, "ИТОГО"), "ИТОГО ПО ВСЕМ ВОПРОСАМ: 2147483645");
    const std::string low = BuildResultReport("", "", 0, 0, kMoment, {INT_MIN, -1});
    EXPECT_EQ(LineStarting(low, "ИТОГО"), "ИТОГО ПО ВСЕМ ВОПРОСАМ: 2147483647");
}

TEST_F(BuildResultReportTest, DateText) {
    struct CCase {
        std::int64_t moment;
        const char* tz;
        const char* line;
    };
    const CCase cases[] = {
        {0, "UTC", "Тестирование проводилось 01 January 1970  (00:00"},
        {kMoment, "UTC", "Тестирование проводилось 05 March 2010  (09:07"},
        {1703980799, "UTC", "Тестирование проводилось 30 December 2023  (23:59"},
        {1000000000, "UTC", "Тестирование проводилось 09 September 2001  (01:46"},
        {kMoment, "<+03>-3", "Тестирование проводилось 05 March 2010  (12:07"},
        {kMoment, "<-10>10", "Тестирование проводилось 04 March 2010  (23:07"},
        {INT64_MAX, "UTC", "Тестирование проводилось "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        setenv("TZ", c.tz, 1);
        tzset();
        EXPECT_EQ(LineStarting(BuildResultReport("", "", 0, 0, c.moment, {}), "Тестирование"), c.line);
    }
}

TEST_F(BuildResultReportTest, MonthNamesStayEnglishInAnotherLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    if (!std::setlocale(LC_ALL, "ru_RU.UTF-8") && !std::setlocale(LC_ALL, "de_DE.UTF-8"))
        GTEST_SKIP() << "no other locale installed";
    const std::string report = BuildResultReport("", "", 0, 0, kMoment, {});
    std::setlocale(LC_ALL, saved.c_str());
    EXPECT_EQ(LineStarting(report, "Тестирование"), "Тестирование проводилось 05 March 2010  (09:07");
}

}  // namespace
