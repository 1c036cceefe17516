// SPDX-License-Identifier: GPL-3.0-or-later
// kvil --import and kvil --export as the console runs them: the files read and written, the
// notes on standard error, the exit status.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Checker.h"
#include "TempFolder.h"
#include "Translations.h"

namespace {

const char kPicture[] = "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==";

std::string Read(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

class BankCommandsTest : public ::testing::Test {
protected:
    int Run(std::vector<std::string> args) {
        m_out.str({});
        m_err.str({});
        return *RunConsoleCommand(args, m_out, m_err);
    }
    std::string Xml() const {
        return std::string("<quiz><question type=\"multichoice\"><questiontext format=\"html\"><text>"
                           "&lt;p&gt;Где?&lt;/p&gt;&lt;img src=\"@@PLUGINFILE@@/m.png\"&gt;</text>"
                           "<file name=\"m.png\" encoding=\"base64\">") +
            kPicture + "</file></questiontext><answer fraction=\"100\"><text>Тут</text></answer></question></quiz>";
    }
    CTempFolder m_dir;
    std::ostringstream m_out;
    std::ostringstream m_err;
};

TEST_F(BankCommandsTest, ImportWritesTheTestToStandardOutputAndNamesEachLoss) {
    const std::string gift = m_dir.Write("bank.gift", "Q? {=a#да ~b}\n\nЭссе {}\n\nБитый {=a\n");
    EXPECT_EQ(Run({"--import", gift}), 1);
    EXPECT_EQ(m_out.str(), "# coding: utf-8\n#! KEEP CASE\n# bank.gift: 100 % = 1 балл\n\n"
                           "@QUESTION RADIO\n@TEXT \"Q?\"\n@CASE 1 \"a\"\n@CASE 0 \"b\"\n");
    EXPECT_EQ(m_err.str(), gift + ":1: отзывы к ответам отброшены: в Kvil их нет\n" + gift +
                  ":3: вопрос-эссе не перенесён: в Kvil нет ответа свободным текстом\n" + gift +
                  ":5: ошибка: нет закрывающей «}» у блока ответов\n" + gift + ": 100 % = 1 балл\n" + gift +
                  ": перенесено вопросов: 1, замечаний: 3\n");
}

// The notes and the summaries speak the user's language; the imported test stays Russian.
TEST_F(BankCommandsTest, ImportAndExportSpeakEnglish) {
    const CTranslations english(QLocale::English);
    const std::string gift = m_dir.Write("bank.gift", "Q? {=a#да ~b}\n\nЭссе {}\n\nБитый {=a\n\nR? {=x ~%33.3%y}\n");
    EXPECT_EQ(Run({"--import", gift}), 1);
    EXPECT_NE(m_out.str().find("# bank.gift: 100 % = 100 баллов\n"), std::string::npos) << m_out.str();
    EXPECT_EQ(m_err.str(), gift + ":1: the answers' feedback is dropped: Kvil has none\n" + gift +
                  ":3: an essay question is not carried over: Kvil has no free-text answer\n" + gift +
                  ":5: error: the answer block has no closing \"}\"\n" + gift +
                  ":7: the weight 33.3 % is rounded to 33 of 100 points\n" + gift +
                  ": 100 % = 100 points (no number of points up to 100 expresses every weight exactly: the weights "
                  "are rounded to points)\n" +
                  gift + ": questions carried over: 2, notes: 4\n");

    const std::string lossy = m_dir.Write("lossy.kvil", "#! SHUFFLE\n@QUESTION RADIO\n@CASE 1 \"a\"\n@CASE 0 \"b\"\n");
    EXPECT_EQ(Run({"--export", "moodle-xml", lossy}), 0);
    EXPECT_EQ(m_err.str(), lossy + ":1: the directive \"SHUFFLE\" is not carried over: Moodle has none\n" + lossy +
                  ": carried over with losses, notes: 1\n");
}

TEST_F(BankCommandsTest, TheFormatComesFromTheSwitchTheExtensionOrTheContent) {
    const std::string aiken = "Q?\nA. a\nB. b\nANSWER: B\n";
    const struct {
        const char* name;
        std::string bytes;
        std::vector<std::string> extra;
        const char* firstCase;
    } cases[] = {
        {"a.txt", aiken, {}, "@CASE 0 \"a\""},
        {"a.gift", "Q? {~a =b}", {}, "@CASE 0 \"a\""},
        {"a.txt", "Q? {~a =b}", {}, "@CASE 0 \"a\""},
        {"a.bank", Xml(), {"--points", "3"}, "@CASE 3 \"Тут\""},
        {"b.txt", aiken, {"--from", "aiken"}, "@CASE 0 \"a\""},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args{"--import", m_dir.Write(c.name, c.bytes)};
        args.insert(args.end(), c.extra.begin(), c.extra.end());
        args.push_back("-o");
        args.push_back(m_dir.Path("out.kvil"));
        EXPECT_EQ(Run(args), 0) << c.name << m_err.str();
        EXPECT_NE(Read(m_dir.Path("out.kvil")).find(c.firstCase), std::string::npos) << c.name;
        ::unlink(m_dir.Path("out-1.png").c_str());
    }
}

TEST_F(BankCommandsTest, PicturesGoBesideTheOutputAndNeverOverAFile) {
    const std::string xml = m_dir.Write("bank.xml", Xml());
    const std::string out = m_dir.Path("test.kvil");
    ASSERT_EQ(Run({"--import", xml, "-o", out}), 0) << m_err.str();
    EXPECT_NE(Read(out).find("@PICTURE \"test-1.png\"\n"), std::string::npos);
    EXPECT_EQ(Read(m_dir.Path("test-1.png")).substr(0, 4), "\x89PNG");
    // A second import would write test-1.png again: it stops and names the file, and the test it
    // wrote before stays as it was.
    const std::string before = Read(out);
    EXPECT_EQ(Run({"--import", xml, "-o", out}), 2);
    EXPECT_EQ(m_err.str(), m_dir.Path("test-1.png") +
                  ": файл уже есть, импорт остановлен (картинки не пишутся поверх файлов)\n");
    EXPECT_EQ(Read(out), before);
}

TEST_F(BankCommandsTest, WhatCannotBeReadEndsWithStatusTwo) {
    const std::string fifo = m_dir.Path("fifo.gift");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string large = m_dir.Path("large.gift");
    const int fd = ::open(large.c_str(), O_CREAT | O_WRONLY, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, 100LL << 20), 0);  // 100 MB, sparse
    ::close(fd);
    const struct {
        std::string path;
        const char* reason;
    } cases[] = {{fifo, ": Not a regular file\n"}, {large, ": File too large\n"},
                 {m_dir.Path("missing.gift"), ": No such file or directory\n"}, {m_dir.Dir(), ": Is a directory\n"}};
    for (const auto& c : cases) {
        EXPECT_EQ(Run({"--import", c.path}), 2) << c.path;
        EXPECT_EQ(m_err.str(), c.path + c.reason);
        EXPECT_EQ(m_out.str(), "");
    }
}

TEST_F(BankCommandsTest, ExportSaysWhetherItLostNothing) {
    const std::string clean = m_dir.Write("clean.kvil", "@QUESTION RADIO\n@TEXT \"Q\"\n@CASE 1 \"a\"\n@CASE 0 \"b\"\n");
    EXPECT_EQ(Run({"--export", "gift", clean}), 0);
    EXPECT_EQ(m_out.str(), "Q {\n\t=A\n\t~B\n}\n\n");
    EXPECT_EQ(m_err.str(), clean + ": перенесено без потерь\n");

    const std::string lossy = m_dir.Write("lossy.kvil", "#! SHUFFLE\n@QUESTION CHECK\n@ITEM 1 -1 \"a\"\n");
    const std::string out = m_dir.Path("out.xml");
    EXPECT_EQ(Run({"--export", "moodle-xml", lossy, "-o", out}), 0);
    EXPECT_EQ(m_out.str(), "");
    EXPECT_NE(Read(out).find("<answer fraction=\"100\" format=\"plain_text\"><text>A</text></answer>"), std::string::npos);
    EXPECT_EQ(m_err.str(), lossy + ":1: директива «SHUFFLE» не переносится: в Moodle её нет\n" + lossy +
                  ":3: баллы за неотмеченный ответ (-1) не переносятся: в Moodle ответ даёт баллы, только когда отмечен\n" +
                  lossy + ": перенесено с потерями, замечаний: 2\n");

    const std::string faulty = m_dir.Write("faulty.kvil", "@QUESTION RADIO\nтекст\n");
    EXPECT_EQ(Run({"--export", "gift", faulty, "-o", m_dir.Path("f.gift")}), 1);
    EXPECT_EQ(m_err.str(), faulty + ":2: Ошибка в файле описания теста\n");
    EXPECT_EQ(::access(m_dir.Path("f.gift").c_str(), F_OK), -1);
    EXPECT_EQ(Run({"--export", "gift", m_dir.Path("none.kvil")}), 2);
}

TEST_F(BankCommandsTest, ACommandLineUsedWronglyPrintsTheUsage) {
    const std::string gift = m_dir.Write("b.gift", "Q {=a}");
    const struct {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{"--import"}, "kvil: для --import нужен ровно один файл\n"},
        {{"--import", gift, gift}, "kvil: для --import нужен ровно один файл\n"},
        {{"--import", gift, "--from", "word"}, "kvil: word: нет такого формата (известны gift, aiken и moodle-xml)\n"},
        {{"--import", gift, "--points", "0"}, "kvil: 0: для --points нужно целое число от 1 до 1000000\n"},
        {{"--import", gift, "-o"}, "kvil: для -o нужно одно значение\n"},
        {{"--import", gift, "--bogus"}, "kvil: --bogus: нет такого ключа или файла\n"},
        {{"--export", "aiken", gift}, "kvil: aiken: нет такого формата (известны gift, aiken и moodle-xml)\n"},
        {{"--export", gift}, "kvil: для --export нужны формат (gift или moodle-xml) и один файл теста\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Run(c.args), 2) << c.message;
        EXPECT_EQ(m_err.str().substr(0, m_err.str().find('\n') + 1), c.message);
    }
}

}  // namespace
