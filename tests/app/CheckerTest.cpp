// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's console checker: --check, --dump, --help, --version.
#include <gtest/gtest.h>

#include <filesystem>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QProcess>
#include <QProcessEnvironment>
#include <sys/stat.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "Checker.h"
#include "Cp866Encoder.h"
#include "Journal.h"
#include "TestLoader.h"
#include "TempFolder.h"
#include "Translations.h"

namespace {

const char kGeography[] = "#Тест по географии\r\n"
                          "\r\n"
                          "@QUESTION RADIO\r\n"
                          "@TEXT \"Какой город является столицей Франции?\"\r\n"
                          "@CASE 1 \"Париж\"\r\n"
                          "@CASE 0 \"Лион\"\r\n"
                          "\r\n"
                          "@QUESTION CHECK\r\n"
                          "@ITEM 1 0 \"Волга\"      # верный ответ\r\n"
                          "@ITEM -1 0 \"Днепр\"\r\n";
// What a cp866 file of fewer than 16 non-ASCII bytes is warned of first.
std::string ShortDetection(int bytes) {
    return ":1: предупреждение: кодировка определена по " + std::to_string(bytes) +
        " байтам: cp866; если файл в Windows-1251, добавьте первой строкой # coding: cp1251";
}
const std::string kGeographyFigures = ": вопросов: 2, ответов: 4, баллы: от -1 до 2, кодировка: cp866\n";

class CheckerTest : public ::testing::Test {
protected:
    std::string Write(const std::string& name, const std::string& bytes) { return m_dir.Write(name, bytes); }
    std::string Missing() const { return m_dir.Path("missing.kvil"); }

    int Check(const std::vector<std::string>& files) { return RunCheck(files, m_out, m_err); }

    QJsonObject Dump(const std::string& file, int expectedStatus) {
        EXPECT_EQ(RunDump(file, m_out, m_err), expectedStatus);
        QJsonParseError error;
        const QJsonDocument document =
            QJsonDocument::fromJson(QByteArray::fromStdString(m_out.str()), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << m_out.str();
        EXPECT_TRUE(document.isObject());
        return document.object();
    }

    // A result of geo.kvil of version `version` in the folder "results".
    void PutGeographyResult(const std::string& version, std::vector<int> points, std::vector<std::string> answers) {
        CFinishing finishing;
        finishing.moment = 1267769225;
        finishing.test = "geo.kvil";
        // A pupil of their own each time: the figures count one try per pupil.
        finishing.surname = "Ученик" + std::to_string(++m_pupils);
        finishing.points = std::move(points);
        finishing.best = {1, 1};
        finishing.maximum = 2;
        finishing.digest = version;
        finishing.answers = std::move(answers);
        ASSERT_TRUE(WriteResultFile(m_dir.Dir(), "results", MakeResultRecord(finishing)).result.Ok());
    }

    CTempFolder m_dir;
    std::ostringstream m_out;
    std::ostringstream m_err;
    int m_pupils = 0;
};

struct CheckCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> expected;  // the lines printed, each without the file name before it
    int status;
};

// A comment, then a check question of `items` answers from line 2.
std::string LongQuestion(int items) {
    std::string bytes = "# long\n@QUESTION CHECK\n";
    for (int i = 0; i < items; ++i)
        bytes += "@ITEM 1 0 \"x\"\n";
    return bytes;
}

TEST_F(CheckerTest, WarningsThenOneClosingLinePerFile) {
    const CheckCase cases[] = {
        // The screen shows a question of up to 10,000 rows whole; above 1,000 the checker warns.
        {"a question of 1,001 rows",
         LongQuestion(1001),
         {":2: предупреждение: в вопросе 1001 строк, больше 1000: ученику придётся долго прокручивать его",
          ": вопросов: 1, ответов: 1001, баллы: от 0 до 1001, кодировка: cp866"},
         0},
        {"a question of 10,001 rows",
         LongQuestion(10001),
         {":2: В вопросе больше 10000 строк",
          ":2: примечание: вопрос показывается целиком, если в нём не больше 10000 строк @TEXT, @CASE и "
          "@ITEM; "
          "разделите его"},
         1},
        {"geography",
         ToCp866(kGeography),
         {": вопросов: 2, ответов: 4, баллы: от -1 до 2, кодировка: cp866"},
         0},
        // Radio answers that all cost points still allow 0 (none chosen); check answers range over
        // their two values, so leaving a wrong one unchecked can be worth a point.
        {"penalties",
         ToCp866("@QUESTION RADIO\n@CASE -2 \"а\"\n@CASE -1 \"б\"\n"
                 "@QUESTION CHECK\n@ITEM 0 1 \"в\"\n@ITEM -3 2 \"г\"\n@ITEM 4 4 \"д\"\n"
                 "@QUESTION RADIO\n@TEXT \"только текст\"\n"),
         {":1: предупреждение: ни один ответ @CASE не приносит баллов",
          ":8: предупреждение: у вопроса нет ни одного ответа: ученику нечего выбрать",
          ": вопросов: 3, ответов: 5, баллы: от -1 до 7, кодировка: cp866"},
         0},
        {"radio best of several",
         ToCp866("@QUESTION RADIO\n@CASE 2 \"а\"\n@CASE 5 \"б\"\n@CASE -4 \"в\"\n"),
         {ShortDetection(3), ": вопросов: 1, ответов: 3, баллы: от -4 до 5, кодировка: cp866"},
         0},
        {"empty",
         "",
         {":1: предупреждение: в файле нет ни одного вопроса",
          ": вопросов: 0, ответов: 0, баллы: от 0 до 0, кодировка: cp866"},
         0},
        {"a text too long to show",
         "@QUESTION RADIO\n@CASE 1 \"" + std::string(10001, 'x') + "\"\n",
         {":2: предупреждение: текст длиннее 10000 символов (10001): на экране видны только первые 10000 и "
          "«…»",
          ": вопросов: 1, ответов: 1, баллы: от 0 до 1, кодировка: cp866"},
         0},
        {"utf-8",
         "\xEF\xBB\xBF@QUESTION CHECK\n@ITEM 3 -1 \"ёж\"\n",
         {": вопросов: 1, ответов: 1, баллы: от -1 до 3, кодировка: utf-8"},
         0},
        // The message comes without its line suffix, after the line number editors understand.
        {"plain text on line 3",
         ToCp866("#комментарий\n\nпросто текст\n"),
         {":3: Ошибка в файле описания теста",
          ":3: примечание: строка должна быть пустой, комментарием (#…) или командой (@…)"},
         1},
        {"unknown command",
         ToCp866("@QUESTION RADIO\r\n@HINT 1 \"x\"\r\n"),
         {":2: Команда не опознана",
          ":2: примечание: команды: @QUESTION, @TEXT, @CASE, @ITEM, @PICTURE и @ANSWER"},
         1},
        {"item with one quote",
         ToCp866("@QUESTION CHECK\n@ITEM 1 0 \"нет конца\n"),
         {ShortDetection(8), ":2: Неверный параметр команды 'CASE'",
          ":2: примечание: ответ пишется так: @ITEM баллы-если-отмечен баллы-если-нет \"текст\""},
         1},
        // What a teacher's editor writes: each file read as written, its encoding named.
        {"utf-8 with a degree sign",
         "@QUESTION RADIO\n@CASE 1 \"20 °C\"\n",
         {": вопросов: 1, ответов: 1, баллы: от 0 до 1, кодировка: utf-8"},
         0},
        {"cp1251",
         "@QUESTION RADIO\n@TEXT \"\xCA\xE0\xEA\xEE\xE9 \xE3\xEE\xF0\xEE\xE4 "
         "\xFF\xE2\xEB\xFF\xE5\xF2\xF1\xFF "
         "\xF1\xF2\xEE\xEB\xE8\xF6\xE5\xE9?\"\n@CASE 1 \"\xCF\xE0\xF0\xE8\xE6\"\n",
         {": вопросов: 1, ответов: 1, баллы: от 0 до 1, кодировка: cp1251"},
         0},
        {"declared",
         "# coding: cp1251\n@QUESTION RADIO\n@CASE 1 \"\xC4\xE0\"\n",
         {": вопросов: 1, ответов: 1, баллы: от 0 до 1, кодировка: cp1251"},
         0},
        // UTF-8 spoilt by one byte falls back to cp866; the checker says so, and the file stays good.
        {"utf-8 with a stray byte",
         "@QUESTION RADIO\n@CASE 1 \"Париж\xFF\"\n",
         {":1: предупреждение: знаков псевдографики больше, чем букв: файл, видимо, не в cp866; объявите его "
          "кодировку первой строкой, например «# coding: utf-8» или «# coding: cp1251»",
          ShortDetection(11), ": вопросов: 1, ответов: 1, баллы: от 0 до 1, кодировка: cp866"},
         0},
        // Warnings come before the error, which ends the output of the file.
        {"warnings, then the error",
         ToCp866("@QUESTION RADIO\n@CASES 1 \"а\"\n@TEXT \"Вопрос #1\"\n"),
         {ShortDetection(7), ":2: предупреждение: «@CASES» прочитано как команда @CASE", ":3: Неверный параметр команды 'TEXT'",
          ":3: примечание: знак # начинает комментарий даже внутри кавычек"},
         1},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_out.str("");
        m_err.str("");
        const std::string path = Write("test.kvil", c.bytes);
        EXPECT_EQ(Check({path}), c.status);
        std::string expected;
        for (const std::string& line : c.expected)
            expected += path + line + "\n";
        EXPECT_EQ(m_out.str(), expected);
        EXPECT_EQ(m_err.str(), "");
    }
}

// A wrong key: what the scan reads where the teacher wrote something else, answers that cannot all
// be right, points nobody can earn, a scale that does not fit, an encoding guessed from too little.
// The files are UTF-8 (valid UTF-8 is never in doubt) unless the case is about the guess.
TEST_F(CheckerTest, WarnsOfAWrongKey) {
    const std::string caseForm = "@CASE 1 \"текст\"";
    const std::string itemForm = "@ITEM 1 0 \"текст\"";
    const CheckCase cases[] = {
        {"points left out of a radio answer",
         "@QUESTION RADIO\n@CASE \"100\"\n@CASE 1 \"да\"\n",
         {":2: предупреждение: перед текстом нет числа баллов: прочитано 100 из текста в кавычках; баллы пишутся "
          "перед текстом: " + caseForm,
          ": вопросов: 1, ответов: 2, баллы: от 0 до 100, кодировка: utf-8"},
         0},
        {"the second number of a check answer left out",
         "@QUESTION CHECK\n@ITEM 1 \"7\"\n",
         {":2: предупреждение: перед текстом нет второго числа баллов: прочитано 7 из текста в кавычках; баллы "
          "пишутся перед текстом: " + itemForm,
          ": вопросов: 1, ответов: 1, баллы: от 1 до 7, кодировка: cp866"},
         0},
        {"points after the text",
         "@QUESTION RADIO\n@CASE \"Париж\" 1\n",
         {":2: предупреждение: перед текстом нет числа баллов: прочитано 1 после текста; баллы пишутся перед "
          "текстом: " + caseForm,
          ": вопросов: 1, ответов: 1, баллы: от 0 до 1, кодировка: utf-8"},
         0},
        {"a number after the text besides the one before it",
         "@QUESTION RADIO\n@CASE 1 \"Париж\" 2\n",
         {":2: предупреждение: число 2 после текста не читается: баллы ответа — 1; баллы пишутся перед текстом: " +
              caseForm,
          ": вопросов: 1, ответов: 1, баллы: от 0 до 1, кодировка: utf-8"},
         0},
        {"a number written as a word",
         "@QUESTION RADIO\n@CASE один \"100\"\n",
         {":2: предупреждение: перед текстом нет числа баллов: прочитано 100 из текста в кавычках; баллы пишутся "
          "перед текстом: " + caseForm,
          ":2: предупреждение: «один» — число словом, а баллы читаются только из цифр: прочитано 100 из текста; "
          "напишите цифрами: " + caseForm,
          ": вопросов: 1, ответов: 1, баллы: от 0 до 100, кодировка: utf-8"},
         0},
        {"a radio question with two best answers",
         "@QUESTION RADIO\n@CASE 2 \"а\"\n@CASE 2 \"б\"\n@CASE 0 \"в\"\n",
         {":1: предупреждение: в вопросе RADIO 2 ответа по 2 баллов, а выбрать можно только один; если верных "
          "ответов несколько, начните вопрос словами @QUESTION CHECK и пишите ответы @ITEM",
          ": вопросов: 1, ответов: 3, баллы: от 0 до 2, кодировка: utf-8"},
         0},
        {"a check answer in a radio question",
         "@QUESTION RADIO\n@CASE 1 \"а\"\n@ITEM 1 0 \"б\"\n",
         {":3: предупреждение: @ITEM в вопросе RADIO: этот ответ можно отметить вместе с другими; в вопросе "
          "RADIO ответы пишутся @CASE",
          ": вопросов: 1, ответов: 2, баллы: от 0 до 2, кодировка: utf-8"},
         0},
        {"a radio answer in a check question",
         "@QUESTION CHECK\n@ITEM 1 0 \"а\"\n@CASE 1 \"б\"\n",
         {":3: предупреждение: @CASE в вопросе CHECK: из таких ответов можно выбрать только один; в вопросе "
          "CHECK ответы пишутся @ITEM",
          ": вопросов: 1, ответов: 2, баллы: от 0 до 2, кодировка: utf-8"},
         0},
        {"a question whose best is below 0",
         "@QUESTION CHECK\n@ITEM -1 -2 \"а\"\n",
         {":1: предупреждение: лучший результат вопроса — -1 баллов: за него нельзя получить ни одного балла; "
          "проверьте числа ответов",
          ": вопросов: 1, ответов: 1, баллы: от -2 до -1, кодировка: utf-8"},
         0},
        {"a grade above the test's maximum, a mark on two lines",
         "#! GRADE 5 3\n#! GRADE 4 1\n#! GRADE 4 2\n@QUESTION CHECK\n@ITEM 1 0 \"а\"\n@ITEM 1 0 \"б\"\n",
         {":1: предупреждение: директива GRADE: наименьший балл 3 больше наибольшего итога теста (2); оценку «5» "
          "не получит никто",
          ":3: предупреждение: директива GRADE: оценка «4» уже задана в строке 2; действует меньший наименьший "
          "балл, 1",
          ": включено: GRADE 5 3, GRADE 4 1, GRADE 4 2",
          ": вопросов: 1, ответов: 2, баллы: от 0 до 2, кодировка: utf-8"},
         0},
        // 15 Cyrillic letters in Windows-1251 are too few to tell from cp866.
        {"a short Windows-1251 file read as cp866",
         "@QUESTION RADIO\n@CASE 1 \"\xCF\xE5\xF2\xF0\xEE\xE2 \xC8\xE2\xE0\xED \xC8\xEB\xFC\xE8\xF7\"\n",
         {":1: предупреждение: кодировка определена по 15 байтам: cp866; если файл в Windows-1251, добавьте "
          "первой строкой # coding: cp1251",
          ": вопросов: 1, ответов: 1, баллы: от 0 до 1, кодировка: cp866"},
         0},
    };
    for (const CheckCase& c : cases) {
        SCOPED_TRACE(c.name);
        m_out.str("");
        m_err.str("");
        const std::string path = Write("test.kvil", c.bytes);
        EXPECT_EQ(Check({path}), c.status);
        std::string expected;
        for (const std::string& line : c.expected)
            expected += path + line + "\n";
        EXPECT_EQ(m_out.str(), expected);
    }
}

// The sample tests are what a teacher copies: the checker finds nothing to warn of in them.
TEST_F(CheckerTest, NoWarningOnTheExamples) {
    QDir examples(QStringLiteral(KVIL_SOURCE_DIR "/examples"));
    const QStringList names = examples.entryList({QStringLiteral("*.kvil")}, QDir::Files);
    ASSERT_FALSE(names.isEmpty());
    for (const QString& name : names) {
        m_out.str("");
        EXPECT_EQ(Check({examples.filePath(name).toStdString()}), 0) << name.toStdString();
        EXPECT_EQ(m_out.str().find("предупреждение"), std::string::npos) << m_out.str();
    }
}

TEST_F(CheckerTest, UnreadableFileGoesToStandardError) {
    const std::string missing = Missing();
    EXPECT_EQ(Check({missing}), 2);
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(m_err.str(), missing + ": No such file or directory\n");
}

TEST_F(CheckerTest, WorstOutcomeDecidesTheStatus) {
    const std::string good = Write("good.kvil", ToCp866(kGeography));
    const std::string faulty = Write("faulty.kvil", ToCp866("@QUESTION\n"));
    const std::string missing = Missing();
    struct Case {
        const char* name;
        std::vector<std::string> files;
        int status;
    };
    const Case cases[] = {
        {"good twice", {good, good}, 0},
        {"good and faulty", {good, faulty}, 1},
        {"faulty and good", {faulty, good}, 1},
        {"missing before faulty", {missing, faulty, good}, 2},
        {"faulty before missing", {good, faulty, missing}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Check(c.files), c.status);
    }
    // Every file is still reported, each on its own line and in order.
    m_out.str("");
    m_err.str("");
    Check({faulty, missing, good});
    EXPECT_EQ(m_out.str(),
              faulty + ":1: Неверный параметр команды 'QUESTION'\n" + faulty +
                  ":1: примечание: после @QUESTION нужно слово RADIO, CHECK, WORD или NUMBER\n" + good + kGeographyFigures);
    EXPECT_EQ(m_err.str(), missing + ": No such file or directory\n");
}

TEST_F(CheckerTest, DumpOfAGoodTest) {
    const std::string path = Write("good.kvil", ToCp866(kGeography));
    QJsonObject dump = Dump(path, 0);
    // The digest is the loader's, defined and tested beside it.
    EXPECT_EQ(dump.take("digest").toString().toStdString(), LoadTestFile(path).digest);
    const QJsonObject expected = QJsonDocument::fromJson(R"({
        "encoding": "cp866",
        "questions": [
            [{"kind": 0, "kindName": "text", "text": "КАКОЙ ГОРОД ЯВЛЯЕТСЯ СТОЛИЦЕЙ ФРАНЦИИ?",
              "pointsChecked": 0, "pointsUnchecked": 0},
             {"kind": 1, "kindName": "radio", "text": "ПАРИЖ", "pointsChecked": 1, "pointsUnchecked": 0},
             {"kind": 1, "kindName": "radio", "text": "ЛИОН", "pointsChecked": 0, "pointsUnchecked": 0}],
            [{"kind": 2, "kindName": "check", "text": "ВОЛГА", "pointsChecked": 1, "pointsUnchecked": 0},
             {"kind": 2, "kindName": "check", "text": "ДНЕПР", "pointsChecked": -1, "pointsUnchecked": 0}]
        ],
        "questionTypes": ["RADIO", "CHECK"],
        "directives": [],
        "error": null,
        "warnings": []})")
                                     .object();
    EXPECT_EQ(dump, expected) << m_out.str();
    EXPECT_EQ(m_err.str(), "");
}

TEST_F(CheckerTest, DumpOfATestWithAnError) {
    // The questions read before the faulty line stay, the last one with the items above it.
    const std::string bytes = ToCp866("@QUESTION CHECK\n"
                                      "@ITEM 2 -1 \"да\"\n"
                                      "# перед ошибкой\n"
                                      "@TEXT нет кавычек\n"
                                      "@ITEM 1 0 \"после\"\n");
    const std::string path = Write("faulty.kvil", bytes);
    QJsonObject dump = Dump(path, 1);
    EXPECT_EQ(dump.take("digest").toString().toStdString(), LoadTestFile(path).digest);
    const QJsonObject expected = QJsonDocument::fromJson(R"({
        "encoding": "cp866",
        "questions": [[{"kind": 2, "kindName": "check", "text": "ДА", "pointsChecked": 2, "pointsUnchecked": -1}]],
        "questionTypes": ["CHECK"],
        "directives": [],
        "error": {"line": 4, "message": "Неверный параметр команды 'TEXT' ,строка 4",
                  "note": "текст пишется в двойных кавычках: @TEXT \"текст\""},
        "warnings": []})")
                                     .object();
    EXPECT_EQ(dump, expected) << m_out.str();
}

// The directives understood are listed after the warnings, before the closing line; the parser's
// figures and errors are the same as without them.
TEST_F(CheckerTest, DirectivesAreListedAndWarnedAbout) {
    const std::string good = Write("good.kvil",
                                   ToCp866("#! JOURNAL \"Результаты\"\n#! GRADE 5 2   # отлично\n"
                                           "#! shuffle questions\n#! TIMER 20\n#! TIME 20\n"
                                           "@QUESTION RADIO\n@CASE 2 \"а\"\n"));
    EXPECT_EQ(Check({good}), 0);
    EXPECT_EQ(m_out.str(),
              good + ":4: предупреждение: неизвестная директива «TIMER»; строка не действует\n" + good +
                  ": включено: JOURNAL \"Результаты\", GRADE 5 2, SHUFFLE questions, TIME 20\n" + good +
                  ": вопросов: 1, ответов: 1, баллы: от 0 до 2, кодировка: cp866\n");
    m_out.str("");
    const std::string faulty = Write("faulty.kvil", ToCp866("#! NAVIGATION\n@QUESTION\n"));
    EXPECT_EQ(Check({faulty}), 1);
    EXPECT_EQ(m_out.str(),
              faulty + ": включено: NAVIGATION\n" + faulty + ":2: Неверный параметр команды 'QUESTION'\n" +
                  faulty + ":2: примечание: после @QUESTION нужно слово RADIO, CHECK, WORD или NUMBER\n");
    m_out.str("");
    const QJsonObject dump = Dump(good, 0);
    const QJsonArray expected = QJsonDocument::fromJson(R"([
        {"line": 1, "word": "JOURNAL", "arguments": ["Результаты"]},
        {"line": 2, "word": "GRADE", "arguments": ["5", "2"]},
        {"line": 3, "word": "SHUFFLE", "arguments": ["questions"]},
        {"line": 5, "word": "TIME", "arguments": ["20"]}])")
                                    .array();
    EXPECT_EQ(dump["directives"].toArray(), expected) << m_out.str();
    EXPECT_EQ(dump["warnings"][0]["line"].toInt(), 4);
}

TEST_F(CheckerTest, PoolsAreListedAndUnevenMaximaWarnedAbout) {
    const std::string file = Write("pools.kvil", ToCp866("@QUESTION RADIO\n@CASE 1 \"а\"\n"
                                                         "#! DRAW 1\n"
                                                         "@QUESTION RADIO\n@CASE 2 \"б\"\n"
                                                         "@QUESTION CHECK\n@ITEM 2 0 \"в\"\n@ITEM 1 0 \"г\"\n"
                                                         "#! DRAW 2\n"
                                                         "@QUESTION RADIO\n@CASE 2 \"д\"\n"
                                                         "@QUESTION RADIO\n@CASE 0 \"е\"\n@CASE 2 \"ж\"\n"));
    EXPECT_EQ(Check({file}), 0);
    EXPECT_EQ(m_out.str(),
              file + ShortDetection(7) + "\n" + file + ": включено: DRAW 1, DRAW 2\n" + file +
                  ":3: предупреждение: у вопросов группы разные наибольшие баллы, от 2 до 3: у учеников будут "
                  "разные максимумы\n" +
                  file + ":3: группа: вопросов 2, выбирается 1\n" + file + ":9: группа: вопросов 2, выбирается 2\n" +
                  file + ": вопросов: 5, ответов: 7, баллы: от 0 до 10, кодировка: cp866\n");
}

// The maxima of a pool are its own questions' whatever directive lines stand among them: the
// questions just before and after the first pool (best 5 and 1) never count for it, and a directive
// line between a question's items splits nothing that matters.
TEST_F(CheckerTest, PoolMaximaAreThoseOfThePoolsOwnQuestions) {
    const std::string file = Write("runs.kvil", ToCp866("@QUESTION RADIO\n@CASE 5 \"а\"\n"
                                                        "#! DRAW 1\n"
                                                        "@QUESTION RADIO\n#! NAVIGATION\n@CASE 2 \"б\"\n"
                                                        "@QUESTION RADIO\n@CASE 2 \"в\"\n"
                                                        "#! DRAW 1\n"
                                                        "@QUESTION RADIO\n@CASE 1 \"г\"\n"
                                                        "@QUESTION RADIO\n@CASE 3 \"д\"\n"));
    EXPECT_EQ(Check({file}), 0);
    EXPECT_EQ(m_out.str(),
              file + ShortDetection(5) + "\n" + file + ": включено: DRAW 1, NAVIGATION, DRAW 1\n" + file +
                  ":3: группа: вопросов 2, выбирается 1\n" + file +
                  ":9: предупреждение: у вопросов группы разные наибольшие баллы, от 1 до 3: у учеников будут "
                  "разные максимумы\n" +
                  file + ":9: группа: вопросов 2, выбирается 1\n" + file +
                  ": вопросов: 5, ответов: 5, баллы: от 0 до 13, кодировка: cp866\n");
}

TEST_F(CheckerTest, DumpNamesTheEncoding) {
    const QJsonObject dump = Dump(Write("utf8.kvil", "@QUESTION RADIO\n@CASE 1 \"Ёлка — «ель»\"\n"), 0);
    EXPECT_EQ(dump["encoding"].toString(), "utf-8");
    EXPECT_EQ(dump["questions"][0][0]["text"].toString(), QString::fromUtf8("ЁЛКА — «ЕЛЬ»"));
}

TEST_F(CheckerTest, DumpListsTheWarningsInLineOrder) {
    // The empty question's warning is found only when the next question begins, after the
    // warnings of the lines in between.
    const QJsonObject dump = Dump(Write("warned.kvil",
                                        "@QUESTION RADIO\n@TEXT \"только текст\"\n"
                                        "@QUESTION CHECK\n@ITEM 1 0 \"да\"\n"),
                                  0);
    const QJsonArray expected = QJsonDocument::fromJson(R"([
        {"line": 1, "message": "у вопроса нет ни одного ответа: ученику нечего выбрать"}])")
                                    .array();
    EXPECT_EQ(dump["warnings"].toArray(), expected) << m_out.str();
}

TEST_F(CheckerTest, WhatIsNoRegularFileIsNeverWaitedOn) {
    const std::string folder = m_dir.Path("folder.kvil");
    const std::string fifo = m_dir.Path("fifo.kvil");
    const std::string loop = m_dir.Path("loop.kvil");
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    ASSERT_EQ(::symlink(loop.c_str(), loop.c_str()), 0);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {
        {fifo, "Not a regular file"},
        {"/dev/zero", "Not a regular file"},
        {folder, "Is a directory"},
        {loop, "Too many levels of symbolic links"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        m_out.str("");
        m_err.str("");
        EXPECT_EQ(Check({c.path}), 2);
        EXPECT_EQ(RunDump(c.path, m_out, m_err), 2);
        EXPECT_EQ(m_out.str(), "");
        EXPECT_EQ(m_err.str(), c.path + ": " + c.reason + "\n" + c.path + ": " + c.reason + "\n");
    }
}

TEST_F(CheckerTest, DumpOfAnUnreadableFilePrintsNoDocument) {
    const std::string missing = Missing();
    EXPECT_EQ(RunDump(missing, m_out, m_err), 2);
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(m_err.str(), missing + ": No such file or directory\n");
}

// The console's texts about the command line in the language of the sources, Russian, and in
// the English of the translation.
struct CConsoleLanguage {
    QLocale::Language language;
    std::string usage;
    std::string helpStart, licence;
    std::string checkNeedsFiles, dumpNeedsOneFile, journalNeedsOneFolder;
    std::vector<std::string> helpNames;  // what the help names after the usage
    std::string figures;  // the closing line of the geography test's check, after its name
};

const CConsoleLanguage kConsoleLanguages[] = {
    {QLocale::Russian,
     "Использование: kvil [ФАЙЛ]\n"
     "               kvil --results [ПАПКА]\n"
     "               kvil --check ФАЙЛ...\n"
     "               kvil --dump ФАЙЛ\n"
     "               kvil --journal ПАПКА [--csv] [--tries best|first|last|all]\n"
     "               kvil --prepare-journal ПАПКА\n"
     "               kvil --import ФАЙЛ [--from gift|aiken|moodle-xml] [-o ВЫХОД.kvil] [--points N]\n"
     "               kvil --export gift|moodle-xml ТЕСТ.kvil [-o ВЫХОД]\n"
     "               kvil --help | --version\n"
     "               kvil --seal ТЕСТ [-o ФАЙЛ] [--password-file ФАЙЛ]\n"
     "               kvil --print-test ТЕСТ [-o ВЫХОД.pdf] [--variants N] [--key] [--password-file ФАЙЛ]\n"
     "               kvil --preview ТЕСТ.kvil\n",
     "\nKvil проверяет",
     "Лицензия GPL-3.0-or-later: GNU GPL версии 3 или более поздней <https://gnu.org/licenses/gpl.html>.\n"
     "Это свободная программа: её можно изменять и распространять.\n"
     "НИКАКИХ ГАРАНТИЙ в пределах, допустимых законом.\n",
     "для --check нужен хотя бы один файл",
     "для --dump нужен ровно один файл",
     "для --journal нужна ровно одна папка",
     {"--results ПАПКА", "--check ФАЙЛ...", "--dump ФАЙЛ", "--journal ПАПКА", "--csv", "--prepare-journal ПАПКА",
      "--import ФАЙЛ", "--export ФОРМАТ ТЕСТ.kvil", "--points N", "--help", "--version", "Код возврата",
      "--seal ТЕСТ", "--password-file ФАЙЛ", "--print-test ТЕСТ", "--preview ТЕСТ.kvil"},
     kGeographyFigures},
    {QLocale::English,
     "Usage: kvil [FILE]\n"
     "       kvil --results [FOLDER]\n"
     "       kvil --check FILE...\n"
     "       kvil --dump FILE\n"
     "       kvil --journal FOLDER [--csv] [--tries best|first|last|all]\n"
     "       kvil --prepare-journal FOLDER\n"
     "       kvil --import FILE [--from gift|aiken|moodle-xml] [-o OUT.kvil] [--points N]\n"
     "       kvil --export gift|moodle-xml TEST.kvil [-o OUT]\n"
     "       kvil --help | --version\n"
     "       kvil --seal TEST [-o FILE] [--password-file FILE]\n"
     "       kvil --print-test TEST [-o OUT.pdf] [--variants N] [--key] [--password-file FILE]\n"
     "       kvil --preview TEST.kvil\n",
     "\nKvil checks",
     "License GPL-3.0-or-later: GNU GPL version 3 or later <https://gnu.org/licenses/gpl.html>.\n"
     "This is free software: you are free to change and redistribute it.\n"
     "There is NO WARRANTY, to the extent permitted by law.\n",
     "--check needs at least one file",
     "--dump needs exactly one file",
     "--journal needs exactly one folder",
     {"--results FOLDER", "--check FILE...", "--dump FILE", "--journal FOLDER", "--csv", "--prepare-journal FOLDER",
      "--import FILE", "--export FORMAT TEST.kvil", "--points N", "--help", "--version", "Exit status",
      "--seal TEST", "--password-file FILE", "--print-test TEST", "--preview TEST.kvil"},
     ": questions: 2, answers: 4, points: from -1 to 2, encoding: cp866\n"},
};

TEST_F(CheckerTest, CommandLine) {
    const std::string good = Write("good.kvil", ToCp866(kGeography));
    const std::string dashed = Write("-dashed.kvil", ToCp866(kGeography));
    const std::string empty = m_dir.Path("empty");
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(empty)));
    for (const CConsoleLanguage& language : kConsoleLanguages) {
        SCOPED_TRACE(QLocale::languageToString(language.language).toStdString());
        const CTranslations translations(language.language);
        const std::string& usage = language.usage;
        struct Case {
            const char* name;
            std::vector<std::string> args;
            int status;
            std::string out;  // expected standard output, or its start when `prefix`
            bool prefix;
            std::string err;  // expected standard error
        };
        const std::string& figures = language.figures;
        const std::string checkNeedsFiles = "kvil: " + language.checkNeedsFiles + "\n" + usage;
        const std::string dumpNeedsOneFile = "kvil: " + language.dumpNeedsOneFile + "\n" + usage;
        const std::string journalNeedsOneFolder = "kvil: " + language.journalNeedsOneFolder + "\n" + usage;
        const Case cases[] = {
            {"version",
             {"--version"},
             0,
             "kvil 1.0.0.1\nCopyright 2026 the Kvil developers\n" + language.licence,
             false,
             ""},
            {"help", {"--help"}, 0, usage + language.helpStart, true, ""},
            {"short help", {"-h"}, 0, usage + language.helpStart, true, ""},
            {"check", {"--check", good}, 0, good + figures, false, ""},
            {"check after --", {"--check", "--", dashed}, 0, dashed + figures, false, ""},
            {"check without a file", {"--check"}, 2, "", false, checkNeedsFiles},
            {"check of -- alone", {"--check", "--"}, 2, "", false, checkNeedsFiles},
            {"dump", {"--dump", good}, 0, "{", true, ""},
            {"dump after --", {"--dump", "--", dashed}, 0, "{", true, ""},
            {"dump without a file", {"--dump"}, 2, "", false, dumpNeedsOneFile},
            {"dump of two files", {"--dump", good, good}, 2, "", false, dumpNeedsOneFile},
            {"journal of an empty folder", {"--journal", empty}, 0, "", false, ""},
            {"journal as CSV", {"--journal", "--csv", empty}, 0, "\xEF\xBB\xBF", false, ""},
            {"journal without a folder", {"--journal", "--csv"}, 2, "", false, journalNeedsOneFolder},
            {"journal of two folders", {"--journal", "a", "b"}, 2, "", false, journalNeedsOneFolder},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            m_out.str("");
            m_err.str("");
            const std::optional<int> status = RunConsoleCommand(c.args, m_out, m_err);
            ASSERT_TRUE(status.has_value());
            EXPECT_EQ(*status, c.status);
            if (c.prefix)
                EXPECT_EQ(m_out.str().substr(0, c.out.size()), c.out);
            else
                EXPECT_EQ(m_out.str(), c.out);
            EXPECT_EQ(m_err.str(), c.err);
        }
        // The help names every console command.
        m_out.str("");
        RunConsoleCommand({"--help"}, m_out, m_err);
        for (const std::string& name : language.helpNames)
            EXPECT_NE(m_out.str().find(name, usage.size()), std::string::npos) << name;
    }
}

// The class table: the results on standard output, the files passed over on standard error.
// A folder prepared for a room: mode 1733 and the explanation; a file where it should be, refused
// with the reason in words of the program's own, and no control character of a name on the terminal.
TEST_F(CheckerTest, PrepareJournalFolder) {
    const std::string folder = m_dir.Path("res");
    EXPECT_EQ(*RunConsoleCommand({"--prepare-journal", folder}, m_out, m_err), 0);
    EXPECT_EQ(m_out.str(), PreparedJournalText(folder));
    EXPECT_EQ(m_err.str(), "");
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 01733u);
    const std::string file = Write("a\x1b[2Jfile", "x");
    m_out.str("");
    EXPECT_EQ(*RunConsoleCommand({"--prepare-journal", file + "/res"}, m_out, m_err), 2);
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(m_err.str(), m_dir.Path("a?[2Jfile") + "/res: часть пути — не папка\n");
    m_err.str("");
    EXPECT_EQ(*RunConsoleCommand({"--prepare-journal"}, m_out, m_err), 2);
    EXPECT_EQ(m_err.str().substr(0, 50), std::string("kvil: для --prepare-journal нужна ровно одна папка").substr(0, 50));
}

TEST_F(CheckerTest, JournalOfAFolder) {
    CFinishing finishing;
    finishing.moment = 1267769225;
    finishing.test = "geo.kvil";
    finishing.surname = "Иванов";
    finishing.points = {1};
    finishing.best = {1};
    finishing.maximum = 1;
    CResultRecord record = MakeResultRecord(finishing);
    const std::string folder = m_dir.Path("results");
    ASSERT_TRUE(WriteResultFile(m_dir.Dir(), "results", record).result.Ok());
    Write("results/notes.txt", "заметки\n");
    // As the folder gives it: with its file's owner, the account running the tests.
    const passwd* account = ::getpwuid(::geteuid());
    record.owner = account ? account->pw_name : std::to_string(::geteuid());
    EXPECT_EQ(*RunConsoleCommand({"--journal", folder}, m_out, m_err), 0);
    EXPECT_EQ(m_out.str(), FormatJournal(GroupByTest({record}), CJournalFormat::Text));
    EXPECT_NE(m_out.str().find("\tИванов\t"), std::string::npos);
    EXPECT_EQ(m_err.str(), folder + "/notes.txt: не файл результата\n");
    m_out.str("");
    EXPECT_EQ(*RunConsoleCommand({"--journal", folder, "--csv"}, m_out, m_err), 0);
    EXPECT_EQ(m_out.str(), FormatJournal(GroupByTest({record}), CJournalFormat::Csv));
    m_out.str("");
    m_err.str("");
    EXPECT_EQ(*RunConsoleCommand({"--journal", folder + "/missing"}, m_out, m_err), 2);
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(m_err.str(), folder + "/missing: No such file or directory\n");
}

// The journal of a drawn test whose file lies beside the folder: α over the pools, as the item
// analysis computes it (200 · (1 − 15/19)); without the file there is no pupil given every question.
TEST_F(CheckerTest, JournalOfADrawnTestBesideItsFileHasAnAlpha) {
    const std::string file = Write("drawn.kvil",
                                   "@QUESTION RADIO\n@CASE 2 \"а\"\n@CASE 0 \"б\"\n#! DRAW 1\n"
                                   "@QUESTION RADIO\n@CASE 1 \"в\"\n@CASE 0 \"г\"\n"
                                   "@QUESTION RADIO\n@CASE 1 \"д\"\n@CASE 0 \"е\"\n"
                                   "@QUESTION RADIO\n@CASE 1 \"ж\"\n@CASE 0 \"з\"\n");
    const std::string digest = LoadTestFile(file).digest;
    const std::vector<std::pair<std::vector<int>, std::vector<bool>>> pupils = {
        {{2, 1, 0, 0}, {true, true, false, false}}, {{0, 0, 0, 0}, {true, false, true, false}},
        {{1, 0, 0, 1}, {true, false, false, true}}, {{2, 0, 0, 0}, {true, true, false, false}}};
    std::int64_t moment = 1267769225;
    for (const auto& [points, given] : pupils) {
        CFinishing finishing;
        finishing.moment = moment++;
        finishing.test = "drawn.kvil";
        finishing.surname = "Ученик" + std::to_string(moment);
        finishing.points = points;
        finishing.given = given;
        finishing.best = {2, 1, 1, 1};
        finishing.maximum = 3;
        finishing.digest = digest;
        ASSERT_TRUE(WriteResultFile(m_dir.Dir(), "results", MakeResultRecord(finishing)).result.Ok());
    }
    EXPECT_EQ(*RunConsoleCommand({"--journal", m_dir.Path("results")}, m_out, m_err), 0);
    EXPECT_NE(m_out.str().find("\nα, %\t42,11\t"), std::string::npos) << m_out.str();
    std::filesystem::remove(file);
    m_out.str("");
    EXPECT_EQ(*RunConsoleCommand({"--journal", m_dir.Path("results")}, m_out, m_err), 0);
    EXPECT_NE(m_out.str().find("\nα, %\t\t"), std::string::npos) << m_out.str();
}

// The figures of the results of this very version, brought back to the @QUESTION lines; results
// of another version or of unknown version are left out, and the status is the check's.
TEST_F(CheckerTest, AnalyseBringsTheFiguresBackToTheLines) {
    const std::string file = Write("geo.kvil", kGeography);
    const std::string kFigures = ": вопросов: 2, ответов: 4, баллы: от -1 до 2, кодировка: utf-8\n";
    const std::string digest = LoadTestFile(file).digest;
    ASSERT_FALSE(digest.empty());
    const auto put = [&](const std::string& version, std::vector<int> points, std::vector<std::string> answers) {
        PutGeographyResult(version, std::move(points), std::move(answers));
    };
    put(digest, {1, 1}, {"1", "1"});
    put(digest, {1, 0}, {"1", "1,2"});
    put(digest, {1, -1}, {"1", "2"});
    put(digest, {1, -1}, {"1", "2"});
    // Had these been counted, answer 2 of question 1 would have been chosen.
    put(std::string(64, 'f'), {0, 1}, {"2", "1"});
    put("", {0, 1}, {"2", "1"});
    const std::vector<std::string> args = {"--check", file, "--analyse", m_dir.Path("results")};
    EXPECT_EQ(*RunConsoleCommand(args, m_out, m_err), 0);
    EXPECT_EQ(m_out.str(), file + kFigures +
                  file + ":3: вопрос 1: лёгкость 100 % — почти все отвечают верно\n" +
                  file + ":3: вопрос 1, ответ 2: никто не выбрал\n" +
                  file + ":8: вопрос 2: лёгкость -25 % — почти никто не отвечает верно\n" +
                  file + ":8: вопрос 2, ответ 2: выбрали 3, больше, чем лучший ответ 1 (выбрали 2)\n");
    EXPECT_EQ(m_err.str(), "");
    // The figures never change the status; a folder that cannot be read is named.
    m_out.str("");
    EXPECT_EQ(*RunConsoleCommand({"--check", file, "--analyse", m_dir.Path("missing")}, m_out, m_err), 0);
    EXPECT_EQ(m_out.str(), file + kFigures);
    EXPECT_EQ(m_err.str(), m_dir.Path("missing") + ": No such file or directory\n");
    m_err.str("");
    EXPECT_EQ(*RunConsoleCommand({"--check", file, "--analyse"}, m_out, m_err), 2);
    EXPECT_EQ(*RunConsoleCommand({"--check", file, file, "--analyse", m_dir.Path("results")}, m_out, m_err), 2);
}

TEST_F(CheckerTest, AnalyseSpeaksEnglish) {
    const CTranslations english(QLocale::English);
    const std::string file = Write("geo.kvil", kGeography);
    const std::string digest = LoadTestFile(file).digest;
    PutGeographyResult(digest, {1, 1}, {"1", "1"});
    PutGeographyResult(digest, {1, -1}, {"1", "2"});
    PutGeographyResult(digest, {1, -1}, {"1", "2"});
    EXPECT_EQ(*RunConsoleCommand({"--check", file, "--analyse", m_dir.Path("results")}, m_out, m_err), 0);
    EXPECT_EQ(m_out.str(), file + ": questions: 2, answers: 4, points: from -1 to 2, encoding: utf-8\n" +
                  file + ":3: question 1: facility 100 % — almost everyone answers right\n" +
                  file + ":3: question 1, answer 2: nobody chose it\n" +
                  file + ":8: question 2: facility -33 % — almost nobody answers right\n" +
                  file + ":8: question 2, answer 2: chosen by 2, more than the best answer 1 (chosen by 1)\n");
}

TEST_F(CheckerTest, OtherArgumentsAreLeftToTheWindow) {
    const std::vector<std::vector<std::string>> cases = {
        {}, {"test.kvil"}, {"--xyz"}, {"-RegServer"}, {"/UnregServer"}, {"test.kvil", "--check"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.empty() ? std::string("none") : args.front());
        EXPECT_FALSE(RunConsoleCommand(args, m_out, m_err).has_value());
    }
    EXPECT_EQ(m_out.str(), "");
    EXPECT_EQ(m_err.str(), "");
}

// The program itself, with no display at all: the console commands must not need one.
TEST_F(CheckerTest, ProgramChecksWithoutADisplay) {
    const std::string good = Write("good.kvil", ToCp866(kGeography));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(KVIL_BINARY, {"--check", QString::fromStdString(good)});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    EXPECT_EQ(process.readAllStandardOutput().toStdString(), good + kGeographyFigures);
}

}  // namespace

namespace {

// --tries names which try of each pupil the journal's figures count; another word is a usage error.
TEST(JournalTriesCommandTest, TriesChoosesWhatTheFiguresCount) {
    CTempFolder folder;
    for (const int point : {1, 0}) {
        CFinishing f;
        f.moment = 1267769225 + 60 * point;
        f.test = "t.kvil";
        f.surname = "Иванов";
        f.name = "Пётр";
        f.points = {point};
        f.best = {1};
        f.maximum = 1;
        f.digest = "ab";
        ASSERT_TRUE(WriteResultFile(folder.Dir(), "results", MakeResultRecord(f)).result.Ok());
    }
    const struct {
        std::vector<std::string> args;
        int status;
        std::string start;
    } cases[] = {
        {{}, 0, "ТЕСТ: t.kvil, вопросов: 1, версия: ab, в итогах: лучшая попытка каждого ученика\n"},
        {{"--tries", "last"}, 0, "ТЕСТ: t.kvil, вопросов: 1, версия: ab, в итогах: последняя попытка каждого ученика\n"},
        {{"--tries", "all"}, 0, "ТЕСТ: t.kvil, вопросов: 1, версия: ab, в итогах: все попытки\n"},
        {{"--tries", "worst"}, 2, ""},
        {{"--tries"}, 2, ""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = {"--journal", folder.Path("results")};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::ostringstream out, err;
        EXPECT_EQ(RunConsoleCommand(args, out, err), c.status);
        EXPECT_TRUE(out.str().starts_with(c.start)) << out.str();
        if (c.status == 2)
            EXPECT_TRUE(err.str().starts_with("kvil: после --tries нужно одно из слов best, first, last или all\n"))
                << err.str();
    }
}

}  // namespace
