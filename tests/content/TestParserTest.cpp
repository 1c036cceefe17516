// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestParser.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <ostream>

#include "ByteSources.h"
#include "Cp866Encoder.h"
#include "ItemRows.h"
#include "QuestionCopy.h"
#include "TestDigest.h"
#include "TestLoader.h"

using namespace std::string_literals;

static void PrintTo(const CParseError& error, std::ostream* os) {
    *os << error.Text();
    if (!error.note.Empty())
        *os << " (" << error.note << ")";
}
static void PrintTo(const CWarning& warning, std::ostream* os) {
    *os << warning.line << ": " << warning.message;
}

namespace {

using CTest = std::vector<std::vector<CItem>>;

CTest Dump(const CQuestionList& questions) {
    CTest test;
    for (const auto& question : questions) {
        EXPECT_EQ(question->GetItemCount(), static_cast<int>(question->ItemCount()));
        test.push_back(Items(*question));
    }
    return test;
}

struct CParsed {
    CTest test;
    std::optional<CParseError> error;
    std::vector<CWarning> warnings;
};

// The warnings of a load of the cp866 copy that ParseEveryWay makes, without the warning that so
// few letters make the guess of cp866 uncertain: it is about the copy, not about the lines.
std::vector<CWarning> WithoutShortDetection(std::vector<CWarning> warnings, CEncoding encoding) {
    if (encoding == CEncoding::Cp866 && !warnings.empty() && warnings.front().line == 1 &&
        warnings.front().message.Russian().starts_with("кодировка определена по "))
        warnings.erase(warnings.begin());
    return warnings;
}

// Parses `lines` as a list, and also as a file in UTF-8 and (where it can be written so) in cp866,
// over every way of loading; every way must give the same. Returns the result of the list.
CParsed ParseEveryWay(const std::vector<std::string>& lines) {
    CParsed parsed;
    CQuestionList questions;
    CWarnings warnings;
    parsed.error = ParseTest(lines, questions, &warnings);
    parsed.warnings = warnings.TakeInLineOrder();
    parsed.test = Dump(questions);

    std::string file;
    for (const auto& line : lines)
        file += line + "\r\n";
    std::vector<std::pair<std::string, CEncoding>> files = {{"\xEF\xBB\xBF" + file, CEncoding::Utf8}};
    if (const auto cp866 = TryToCp866(file))
        files.emplace_back(*cp866, CEncoding::Cp866);
    for (const auto& [bytes, encoding] : files) {
        SCOPED_TRACE(EncodingName(encoding));
        {
            CStringSource source(bytes);
            CQuestionList loaded;
            std::vector<std::string> kept;
            const CLoadResult result = LoadTest(source, loaded, &kept);
            EXPECT_EQ(result.encoding, encoding);
            EXPECT_EQ(result.error, parsed.error);
            EXPECT_EQ(WithoutShortDetection(result.warnings, encoding), parsed.warnings);
            EXPECT_EQ(Dump(loaded), parsed.test);
            // The lines are kept up to the one with the error.
            const std::size_t read =
                parsed.error ? static_cast<std::size_t>(parsed.error->line) : lines.size();
            EXPECT_EQ(kept, std::vector<std::string>(lines.begin(), lines.begin() + read));
        }
        {
            CStringSource source(bytes);
            CQuestionList loaded;
            const CLoadResult result = LoadTest(source, loaded);
            EXPECT_EQ(result.error, parsed.error);
            EXPECT_EQ(WithoutShortDetection(result.warnings, encoding), parsed.warnings);
            EXPECT_EQ(Dump(loaded), parsed.test);
        }
        {
            // One question at a time, without texts: the encoding is known only at the end.
            COneByteSource source(bytes);
            CQuestionList streamed;
            const CLoadResult result =
                LoadTest(source, [&](const CQuestion& question) { streamed.push_back(CopyItems(question)); });
            EXPECT_EQ(result.error, parsed.error);
            EXPECT_EQ(WithoutShortDetection(result.warnings, encoding), parsed.warnings);
            EXPECT_EQ(Dump(streamed), Dump(CopyWithoutTexts(questions)));
        }
        {
            // The same test in either encoding has one digest, that of the questions parsed.
            CStringSource source(bytes);
            const CLoadedTest test = LoadTestFrom(source);
            EXPECT_EQ(test.digest, TestDigest(questions, ReadDirectives(lines).settings));
        }
    }
    return parsed;
}

const CTest kGeography = {
    {Text("КАКОЙ ГОРОД ЯВЛЯЕТСЯ СТОЛИЦЕЙ ФРАНЦИИ?"), Radio("ПАРИЖ", 1), Radio("ЛИОН", 0),
     Radio("МАРСЕЛЬ", 0)},
    {Text("КАКИЕ ИЗ ЭТИХ РЕК ВПАДАЮТ В КАСПИЙСКОЕ МОРЕ?"), Text("ОТМЕТЬТЕ ВСЕ ВЕРНЫЕ ОТВЕТЫ."),
     Check("ВОЛГА", 1, 0), Check("УРАЛ", 1, 0), Check("ДНЕПР", -1, 0)},
};

struct CGoodCase {
    const char* name;
    std::vector<std::string> lines;
    CTest expected;
};

TEST(ParserTest, ReadsValidTests) {
    const CGoodCase cases[] = {
        {"empty file", {}, {}},
        {"blank and comment lines only", {"", "   ", "\t", "# comment", "  \t# @QUESTION RADIO"}, {}},
        {"lower case command and word",
         {"@question radio", "@text \"привет, мир\""},
         {{Text("ПРИВЕТ, МИР")}}},
        {"blanks and tabs before and after", {" \t@QUESTION CHECK \t", "\t @TEXT \"a\"  "}, {{Text("A")}}},
        {"the word anywhere after the command", {"@QUESTIONXRADIOX", "@QUESTION \"check\""}, {{}, {}}},
        {"both words begin two questions", {"@QUESTION RADIO CHECK", "@TEXT \"a\""}, {{}, {Text("A")}}},
        {"a longer command word",
         {"@QUESTIONS RADIO", "@TEXTS \"a\"", "@CASES 1 \"b\"", "@ITEMS 1 2 \"c\""},
         {{Text("A"), Radio("B", 1), Check("C", 1, 2)}}},
        {"each word starts the next question",
         {"@QUESTION RADIO", "@TEXT \"1\"", "@QUESTION CHECK", "@TEXT \"2\"", "@QUESTION RADIO",
          "@TEXT \"3\""},
         {{Text("1")}, {Text("2")}, {Text("3")}}},
        {"empty text", {"@QUESTION RADIO", "@TEXT \"\""}, {{Text("")}}},
        {"text from the first to the last quote",
         {"@QUESTION RADIO", "@TEXT x \"a \"b\" c\" y"},
         {{Text("A \"B\" C")}}},
        {"comment cut, blanks before it kept",
         {"@QUESTION RADIO # first", "@TEXT \"a\"   # note"},
         {{Text("A")}}},
        {"Cyrillic capitals incl. ё and ї",
         {"@QUESTION RADIO", "@TEXT \"ёлка, їжак, ґанок, ўзор\""},
         {{Text("ЁЛКА, ЇЖАК, ҐАНОК, ЎЗОР")}}},
        {"other characters unchanged",
         {"@QUESTION RADIO", "@TEXT \"√2 ≈ 1,41 — «да» ╔═╗ ß\""},
         {{Text("√2 ≈ 1,41 — «ДА» ╔═╗ ß")}}},
        {"radio points",
         {"@QUESTION RADIO", "@CASE 2 \"a\"", "@CASE -1 \"b\"", "@case 0 \"c\""},
         {{Radio("A", 2), Radio("B", -1), Radio("C", 0)}}},
        {"blanks before the command",
         {"@QUESTION RADIO", "    @CASE 3 \"a\"", "\t\t\t@ITEM 4 5 \"b\""},
         {{Radio("A", 3), Check("B", 4, 5)}}},
        {"digits in the text are read first",
         {"@QUESTION RADIO", "@CASE \"ответ 42 или 7\" 3"},
         {{Radio("ОТВЕТ 42 ИЛИ 7", 42)}}},
        {"number right after the command",
         {"@QUESTION RADIO", "@CASE5\"a\"", "@ITEM7,-8\"b\""},
         {{Radio("A", 5), Check("B", 7, -8)}}},
        {"check points",
         {"@QUESTION CHECK", "@ITEM 1 -1 \"a\"", "@ITEM 1,0 \"b\"", "@ITEM 0 1 \"c\""},
         {{Check("A", 1, -1), Check("B", 1, 0), Check("C", 0, 1)}}},
        {"numbers joined by a minus are one run",
         {"@QUESTION CHECK", "@ITEM 2-1 \"a\" 5"},
         {{Check("A", 2, 5)}}},
        {"second number in the comment", {"@QUESTION CHECK", "@ITEM 3 \"a\" # 4"}, {{Check("A", 3, 4)}}},
        {"numbers keep the original case and comment",
         {"@QUESTION CHECK", "@ITEM x1 \"a\" y # z2"},
         {{Check("A", 1, 2)}}},
        {"a minus alone is 0",
         {"@QUESTION CHECK", "@CASE - \"a\"", "@ITEM - 5 \"b\"", "@ITEM -x-- \"c\""},
         {{Radio("A", 0), Check("B", 0, 5), Check("C", 0, 0)}}},
        {"double minus is 0", {"@QUESTION CHECK", "@ITEM --5 7 \"a\""}, {{Check("A", 0, 7)}}},
        {"the 32-bit limits",
         {"@QUESTION CHECK", "@CASE 2147483647 \"a\"", "@CASE -2147483648 \"b\"",
          "@ITEM 2147483648 -2147483649 \"c\"", "@ITEM 99999999999999999999 -99999999999999999999 \"d\"",
          "@CASE 000000000000000000000012 \"e\""},
         {{Radio("A", INT_MAX), Radio("B", INT_MIN), Check("C", INT_MAX, INT_MIN),
           Check("D", INT_MAX, INT_MIN), Radio("E", 12)}}},
        {"a stray CR stays in the line",
         {"@QUESTION RADIO\r", "@TEXT \"a\"\r", "@TEXT \"b\r\""},
         {{Text("A"), Text("B\r")}}},
        {"one question mixes every kind",
         {"@QUESTION RADIO", "@ITEM 1 0 \"a\"", "@TEXT \"b\"", "@CASE 1 \"c\""},
         {{Check("A", 1, 0), Text("B"), Radio("C", 1)}}},
        {"the last line without a question ends the parse",
         {"@QUESTION RADIO", "@TEXT \"a\"", "@QUESTION CHECK"},
         {{Text("A")}, {}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CParsed parsed = ParseEveryWay(c.lines);
        EXPECT_FALSE(parsed.error.has_value()) << parsed.error->Text();
        EXPECT_EQ(parsed.test, c.expected);
    }
}

struct CWarningCase {
    const char* name;
    std::vector<std::string> lines;
    std::vector<CWarning> expected;  // in line order
};

constexpr const char* kNoQuestions = "в файле нет ни одного вопроса";
constexpr const char* kNoAnswers = "у вопроса нет ни одного ответа: ученику нечего выбрать";
constexpr const char* kNoRadioPoints = "ни один ответ @CASE не приносит баллов";
constexpr const char* kCaseInCheck =
    "@CASE в вопросе CHECK: из таких ответов можно выбрать только один; в вопросе CHECK ответы пишутся @ITEM";
constexpr const char* kItemInRadio =
    "@ITEM в вопросе RADIO: этот ответ можно отметить вместе с другими; в вопросе RADIO ответы пишутся @CASE";

constexpr const char* kTooLong = "текст длиннее 10000 символов (";
constexpr const char* kTooLongEnd = "): на экране видны только первые 10000 и «…»";

std::string Repeated(const std::string& piece, std::size_t times) {
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// Each warning with its exact text and line, found alike by every way of loading.
TEST(ParserTest, EveryQuestionKeepsTheWordThatBeganIt) {
    const struct {
        std::vector<std::string> lines;
        std::vector<CQuestionType> types;
    } cases[] = {
        {{"@QUESTION RADIO", "@QUESTION CHECK"}, {CQuestionType::Radio, CQuestionType::Check}},
        {{"  @question check", "@ITEM 1 0 \"а\""}, {CQuestionType::Check}},
        // Both words begin two questions: the first, empty, is the RADIO one.
        {{"@QUESTION CHECK RADIO"}, {CQuestionType::Radio, CQuestionType::Check}},
        {{"@QUESTIONS RADIOS"}, {CQuestionType::Radio}},
    };
    for (const auto& c : cases) {
        CQuestionList questions;
        EXPECT_FALSE(ParseTest(c.lines, questions).has_value()) << c.lines[0];
        std::vector<CQuestionType> types;
        for (const auto& question : questions)
            types.push_back(question->m_type);
        EXPECT_EQ(types, c.types) << c.lines[0];
    }
}

TEST(ParserTest, WarnsAboutWhatIsProbablyNotMeant) {
    // Lines after the start of a RADIO question (one best answer) or of a CHECK one.
    auto after = [](std::vector<std::string> lines, std::vector<std::string> more) {
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    auto with = [&](std::vector<std::string> more) { return after({"@QUESTION RADIO", "@CASE 9 \"a\""}, more); };
    auto withCheck = [&](std::vector<std::string> more) {
        return after({"@QUESTION CHECK", "@ITEM 1 0 \"a\""}, more);
    };
    const CWarningCase cases[] = {
        {"a good test",
         {"@QUESTION RADIO", "@CASE 1 \"a\"", "@QUESTION CHECK", "@ITEM 1 0 \"b\"", "@ITEM -1 0 \"c\""},
         {}},
        {"minus signs and spaced numbers are fine",
         {"@QUESTION RADIO", "@CASE 1 \"a\"", "@CASE -1 \"b\"", "@QUESTION CHECK", "@ITEM  2  -3  \"c\""},
         {}},
        // A number after a dash-like character.
        {"en dash",
         withCheck({"@ITEM – 1 0 \"b\""}),
         {{3, "знак «–» перед числом — не минус: прочитано 1, а не -1"}}},
        {"em dash right before",
         with({"@CASE —2 \"b\""}),
         {{3, "знак «—» перед числом — не минус: прочитано 2, а не -2"}}},
        {"minus sign before the second number",
         withCheck({"@ITEM 1 −1 \"b\""}),
         {{3, "знак «−» перед числом — не минус: прочитано 1, а не -1"}}},
        {"figure dash",
         with({"@CASE ‒3 \"b\""}),
         {{3, "знак «‒» перед числом — не минус: прочитано 3, а не -3"}}},
        {"other characters before a number", with({"@CASE «1» \"b\"", "@CASE № 2 \"c\""}), {}},
        // A decimal comma or point.
        {"decimal comma in a radio answer",
         with({"@CASE 1,5 \"b\""}),
         {{3, "«1,5» прочитано как 1: баллы — только целые числа"}}},
        {"decimal point",
         with({"@CASE -0.25 \"b\""}),
         {{3, "«-0.25» прочитано как 0: баллы — только целые числа"}}},
        {"a comma between the two numbers of a check answer",
         withCheck({"@ITEM 1,0 \"b\""}),
         {{3, "«1,0» прочитано как два числа, 1 и 0: баллы — только целые числа"}}},
        {"decimal second number",
         withCheck({"@ITEM 1 0,5 \"b\""}),
         {{3, "«0,5» прочитано как 0: баллы — только целые числа"}}},
        {"a comma and a blank", {"@QUESTION CHECK", "@ITEM 1, 0 \"b\"", "@QUESTION RADIO", "@CASE 2. \"c\""}, {}},
        // Quotes.
        {"more than two quotes",
         with({"@CASE \"1\" \"Конвекция\""}),
         {{3, "в строке больше двух кавычек: будет показан текст «1\" \"КОНВЕКЦИЯ»"},
          {3, "перед текстом нет числа баллов: прочитано 1 из текста в кавычках; баллы пишутся перед текстом: "
              "@CASE 1 \"текст\""}}},
        {"quotes in a text line",
         with({"@TEXT \"Слово \"да\"\""}),
         {{3, "в строке больше двух кавычек: будет показан текст «СЛОВО \"ДА\"»"}}},
        {"quotes in a comment do not count", with({"@TEXT \"a\" # \"b\""}), {}},
        // Letters right after a command word.
        {"plural of a command",
         withCheck({"@ITEMS 1 0 \"b\"", "@TEXTS \"c\"", "@QUESTION RADIO", "@cases 1 \"d\""}),
         {{3, "«@ITEMS» прочитано как команда @ITEM"},
          {4, "«@TEXTS» прочитано как команда @TEXT"},
          {6, "«@cases» прочитано как команда @CASE"}}},
        {"Cyrillic letters after a command",
         with({"@TEXTа \"b\""}),
         {{3, "«@TEXTа» прочитано как команда @TEXT"}}},
        {"digits or quotes after a command are fine", with({"@CASE1 \"b\"", "@TEXT\"c\""}), {}},
        {"a longer question command",
         {"@QUESTIONS RADIO", "@CASE 1 \"a\""},
         {{1, "«@QUESTIONS» прочитано как команда @QUESTION"}}},
        // The word of a question.
        {"lower case words are fine",
         {"@question radio", "@CASE 1 \"a\"", "@Question Check", "@ITEM 1 0 \"b\""},
         {}},
        {"a longer word", {"@QUESTION RADIOS", "@CASE 1 \"a\""}, {{1, "«RADIOS» прочитано как RADIO"}}},
        {"a word with more",
         {"@QUESTION checkbox", "@ITEM 1 0 \"a\""},
         {{1, "«checkbox» прочитано как CHECK"}}},
        {"more words",
         {"@QUESTION SINGLE RADIO", "@CASE 1 \"a\""},
         {{1, "«SINGLE RADIO» прочитано как RADIO"}}},
        {"both words",
         {"@QUESTION RADIO CHECK", "@CASE 1 \"a\""},
         {{1, "«RADIO CHECK» начинает два вопроса: RADIO и CHECK"}, {1, kNoAnswers}, {2, kCaseInCheck}}},
        {"a word inside a longer command",
         {"@QUESTIONXRADIOX", "@CASE 1 \"a\""},
         {{1, "«@QUESTIONXRADIOX» прочитано как команда @QUESTION"}}},
        // Questions.
        {"a question of text lines only",
         {"@QUESTION RADIO", "@CASE 1 \"a\"", "", "@QUESTION CHECK", "@TEXT \"b\"", "@QUESTION RADIO",
          "@CASE 1 \"c\""},
         {{4, kNoAnswers}}},
        {"the last question without items",
         {"@QUESTION RADIO", "@CASE 1 \"a\"", "@QUESTION CHECK"},
         {{3, kNoAnswers}}},
        {"radio answers without points",
         {"@QUESTION RADIO", "@TEXT \"a\"", "@CASE 0 \"b\"", "@CASE -1 \"c\""},
         {{1, kNoRadioPoints}}},
        {"radio answers without points beside check answers",
         {"@QUESTION CHECK", "@ITEM 1 0 \"a\"", "@CASE 0 \"b\""},
         {{1, kNoRadioPoints}, {3, kCaseInCheck}}},
        {"check answers without points",
         {"@QUESTION CHECK", "@ITEM 0 0 \"a\""},
         {{1, "лучший результат вопроса — 0 баллов: за него нельзя получить ни одного балла; проверьте числа "
              "ответов"}}},
        {"an empty file", {}, {{1, kNoQuestions}}},
        {"comments only", {"# a", "", "# b"}, {{1, kNoQuestions}}},
        // Counted in characters, not bytes: 10000 letters "ж" are 20000 bytes and still shown whole.
        {"texts longer than the screen shows",
         {"@QUESTION RADIO", "@TEXT \"" + std::string(10001, 'a') + "\"",
          "@CASE 1 \"" + std::string(10000, 'b') + "\"", "@CASE 0 \"" + Repeated("ж", 10000) + "\"",
          "@CASE 0 \"" + Repeated("ж", 12345) + "\""},
         {{2, kTooLong + std::string("10001") + kTooLongEnd},
          {5, kTooLong + std::string("12345") + kTooLongEnd}}},
        // A question cut short by an error may have had its answers after the faulty line.
        {"no warning for the question an error cut short", {"@QUESTION RADIO", "@TEXT"}, {}},
        {"no warning about questions when an error came first", {"plain"}, {}},
        {"warnings before an error stay",
         with({"@CASES 2 \"b\"", "@TEXT", "@TEXTS \"c\""}),
         {{3, "«@CASES» прочитано как команда @CASE"}}},
        {"in line order, several on one line",
         withCheck({"@ITEMS – 1 2,5 \"x\"\"\""}),
         {{3, "«@ITEMS» прочитано как команда @ITEM"},
          {3, "знак «–» перед числом — не минус: прочитано 1, а не -1"},
          {3, "«2,5» прочитано как 2: баллы — только целые числа"},
          {3, "в строке больше двух кавычек: будет показан текст «X\"\"»"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseEveryWay(c.lines).warnings, c.expected);
    }
}

TEST(WarningsTest, InLineOrderAndFormatted) {
    CWarnings warnings;
    warnings.Add(3, CTextId{"T", "b %1 c %2"}, {"1", "2"});
    warnings.Add(1, CTextId{"T", "a"});
    warnings.Add(3, CTextId{"T", "%1 %2"}, {"x"});
    EXPECT_FALSE(warnings.Empty());
    EXPECT_EQ(warnings.TakeInLineOrder(), (std::vector<CWarning>{{1, "a"}, {3, "b 1 c 2"}, {3, "x %2"}}));
    EXPECT_TRUE(warnings.Empty());
}

TEST(WarningsTest, KeepsTheFirstHundredAndCutsLongValues) {
    CWarnings warnings;
    for (int line = 1; line <= 250; ++line)
        warnings.Add(line, CTextId{"T", "w"});
    warnings.Add(1, CTextId{"T", "late %1"}, {std::string(100, 'x') + "ё"});  // counted only
    std::vector<CWarning> list = warnings.TakeInLineOrder();
    ASSERT_EQ(list.size(), 101u);
    EXPECT_EQ(list[99], (CWarning{100, "w"}));
    EXPECT_EQ(list[100], (CWarning{250, "ещё предупреждений, не показанных здесь: 151"}));
    EXPECT_EQ(FormatWarning(CTextId{"T", "«%1»"}, {std::string(79, 'a') + "ёж"}), "«" + std::string(79, 'a') + "ё…»");
    EXPECT_EQ(FormatWarning(CTextId{"T", "«%1»"}, {std::string(78, 'a') + "ёж"}), "«" + std::string(78, 'a') + "ёж»");
}

TEST(LoadTestTest, AWarningOnEveryQuestionKeepsAHundred) {
    // Thousands of questions that each warn: a hundred warnings are kept, the rest counted.
    const std::string question = "@QUESTION RADIOS\n@CASE 1 \"a\"\n";
    constexpr int kQuestions = 5000;
    std::string bytes;
    bytes.reserve(question.size() * kQuestions);
    for (int i = 0; i < kQuestions; ++i)
        bytes += question;
    CStringSource source(std::move(bytes));
    const CLoadResult result = LoadTest(source, [](const CQuestion&) {});
    EXPECT_FALSE(result.error.has_value());
    ASSERT_EQ(result.warnings.size(), 101u);
    EXPECT_EQ(result.warnings[99], (CWarning{199, "«RADIOS» прочитано как RADIO"}));
    EXPECT_EQ(result.warnings[100],
              (CWarning{2 * kQuestions - 1,
                        "ещё предупреждений, не показанных здесь: " + std::to_string(kQuestions - 100)}));
}

constexpr const char* kBadLine = "Ошибка в файле описания теста";
constexpr const char* kUnknown = "Команда не опознана";
constexpr const char* kBadQuestion = "Неверный параметр команды 'QUESTION'";
constexpr const char* kBadText = "Неверный параметр команды 'TEXT'";
constexpr const char* kBadCase = "Неверный параметр команды 'CASE'";
constexpr const char* kNoQuestion = "Перед этой строкой нет команды 'QUESTION'";

struct CBadCase {
    const char* name;
    std::vector<std::string> lines;
    int line;
    const char* message;
    CTest expected;  // what was read before the error
};

TEST(ParserTest, StopsAtTheFirstError) {
    const std::vector<std::string> q = {"@QUESTION RADIO", "@TEXT \"a\""};
    auto with = [&](std::vector<std::string> more) {
        std::vector<std::string> lines = q;
        lines.insert(lines.end(), more.begin(), more.end());
        return lines;
    };
    const CTest one = {{Text("A")}};
    const CBadCase cases[] = {
        {"plain text", {"Hello"}, 1, kBadLine, {}},
        {"a lone CR", with({"\r"}), 3, kBadLine, one},
        {"a form feed before the command", with({"\f@TEXT \"b\""}), 3, kBadLine, one},
        {"a quote first", with({"\"@TEXT\""}), 3, kBadLine, one},
        {"unknown command", with({"@FOO \"b\""}), 3, kUnknown, one},
        {"a shorter command word", with({"@QUESTIO RADIO"}), 3, kUnknown, one},
        {"a lone @", with({"@"}), 3, kUnknown, one},
        {"@ and a comment", with({"@# RADIO"}), 3, kUnknown, one},
        {"question without a word", with({"@QUESTION"}), 3, kBadQuestion, one},
        {"question with another word", with({"@QUESTION SINGLE"}), 3, kBadQuestion, one},
        {"the word only in the comment", with({"@QUESTION  # RADIO"}), 3, kBadQuestion, one},
        {"text without quotes", with({"@TEXT b"}), 3, kBadText, one},
        {"text with one quote", with({"@TEXT \"b"}), 3, kBadText, one},
        {"a # inside the quotes", with({"@TEXT \"b#c\""}), 3, kBadText, one},
        {"case with one quote", with({"@CASE 1 \"b"}), 3, kBadCase, one},
        {"item with one quote", with({"@ITEM 1 0 \"b"}), 3, kBadCase, one},
        {"case without a number", with({"@CASE \"b\""}), 3, kBadCase, one},
        {"case whose number is after the end", with({"@CASE\"b\"  "}), 3, kBadCase, one},
        {"item without numbers", with({"@ITEM \"b\""}), 3, kBadCase, one},
        {"item with one number", with({"@ITEM 1 \"b\""}), 3, kBadCase, one},
        {"item with joined numbers", with({"@ITEM 1-1 \"b\""}), 3, kBadCase, one},
        {"item with its number last on the line", with({"@ITEM \"b\" 1"}), 3, kBadCase, one},
        {"text before any question", {"# t", "@TEXT \"a\"", "@QUESTION RADIO"}, 2, kNoQuestion, {}},
        {"case before any question", {"@CASE 1 \"a\""}, 1, kNoQuestion, {}},
        {"item before any question", {"@ITEM 1 2 \"a\""}, 1, kNoQuestion, {}},
        {"a bad text comes before the missing question", {"@TEXT a"}, 1, kBadText, {}},
        {"a missing number comes before the missing question", {"@CASE \"a\""}, 1, kBadCase, {}},
        {"a missing second number comes before the missing question", {"@ITEM 1 \"a\""}, 1, kBadCase, {}},
        {"blank and comment lines are counted",
         {"", "# a", "@QUESTION RADIO", "   ", "@TEXT", "@TEXT \"b\""},
         5,
         kBadText,
         {{}}},
        {"nothing after the error is read", with({"@BAD", "@TEXT \"b\"", "@QUESTION RADIO", "plain"}), 3,
         kUnknown, one},
        {"an error in the third question",
         {"@QUESTION RADIO", "@CASE 1 \"a\"", "@QUESTION CHECK", "@ITEM 1 0 \"b\"", "@QUESTION RADIO",
          "@TEXT \"c\"", "@CASE 2 \"d\"", "@CASE \"e\"", "@CASE 3 \"f\""},
         8,
         kBadCase,
         {{Radio("A", 1)}, {Check("B", 1, 0)}, {Text("C"), Radio("D", 2)}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CParsed parsed = ParseEveryWay(c.lines);
        ASSERT_TRUE(parsed.error.has_value());
        EXPECT_EQ(parsed.error->line, c.line);
        EXPECT_EQ(parsed.error->message, c.message);
        EXPECT_EQ(parsed.test, c.expected);
    }
}

// A question is shown whole on one form, up to 10,000 items; one of more is an error on its own
// "@QUESTION" line, however far down the item is that goes past the limit. The warning about long
// questions starts above 1,000 items.
TEST(ParserTest, QuestionsOfTooManyRows) {
    struct CRowsCase {
        const char* name;
        std::size_t items;
        std::optional<CParseError> error;
        std::vector<CWarning> warnings;
        std::size_t keptItems;  // items of the long question that were read
    };
    const std::string many = "в вопросе 1001 строк, больше 1000: ученику придётся долго прокручивать его";
    const std::string most = "в вопросе 10000 строк, больше 1000: ученику придётся долго прокручивать его";
    const CParseError tooMany{
        4, "В вопросе больше 10000 строк",
        "вопрос показывается целиком, если в нём не больше 10000 строк @TEXT, @CASE и @ITEM; разделите его"};
    const CRowsCase cases[] = {
        {"1,000 items", 1000, std::nullopt, {}, 1000},
        {"1,001 items", 1001, std::nullopt, {{4, many}}, 1001},
        {"10,000 items", 10000, std::nullopt, {{4, most}}, 10000},
        {"10,001 items", 10001, tooMany, {}, 10000},
        {"20,000 items", 20000, tooMany, {}, 10000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A first question, a comment, then the long question from line 4, then a short one.
        std::vector<std::string> lines = {"@QUESTION RADIO", "@CASE 1 \"a\"", "# long", "@QUESTION CHECK"};
        for (std::size_t i = 0; i < c.items; ++i)
            lines.push_back(i % 3 == 0 ? "@TEXT \"t\"" : "@ITEM 1 0 \"b\"");
        lines.push_back("@QUESTION RADIO");
        lines.push_back("@CASE 1 \"c\"");

        std::string file;
        for (const auto& line : lines)
            file += line + "\r\n";
        CQuestionList listed;
        CWarnings warnings;
        const auto error = ParseTest(lines, listed, &warnings);
        CStringSource source(file);
        CQuestionList loaded;
        std::vector<std::string> kept;
        const CLoadResult result = LoadTest(source, loaded, &kept);
        for (const auto* questions : {&listed, &loaded}) {
            ASSERT_EQ(questions->size(), c.error ? 2u : 3u);
            EXPECT_EQ(static_cast<std::size_t>((*questions)[1]->GetItemCount()), c.keptItems);
        }
        EXPECT_EQ(error, c.error);
        EXPECT_EQ(result.error, c.error);
        EXPECT_EQ(warnings.TakeInLineOrder(), c.warnings);
        EXPECT_EQ(result.warnings, c.warnings);
        // The reading stops at the item that went past the limit.
        EXPECT_EQ(kept.size(), c.error ? 4 + kMaxQuestionRows + 1 : lines.size());
    }
}

// The note that the checker shows after each error: what was expected.
TEST(ParserTest, ErrorsSayWhatWasExpected) {
    struct CNoteCase {
        const char* name;
        std::vector<std::string> lines;
        CParseError expected;
    };
    const std::vector<std::string> q = {"@QUESTION RADIO", "@CASE 1 \"a\""};
    auto with = [&](std::string line) {
        std::vector<std::string> lines = q;
        lines.push_back(std::move(line));
        return lines;
    };
    const CNoteCase cases[] = {
        {"plain text",
         {"Вопрос 1"},
         {1, kBadLine, "строка должна быть пустой, комментарием (#…) или командой (@…)"}},
        {"unknown command",
         with("@HINT 1 \"b\""),
         {3, kUnknown, "команды: @QUESTION, @TEXT, @CASE, @ITEM, @PICTURE и @ANSWER"}},
        {"question without its word",
         with("@QUESTION"),
         {3, kBadQuestion, "после @QUESTION нужно слово RADIO, CHECK, WORD или NUMBER"}},
        {"a # inside the quotes of a text",
         with("@TEXT \"Вопрос #1\""),
         {3, kBadText, "знак # начинает комментарий даже внутри кавычек"}},
        {"a # inside the quotes of an answer",
         with("@CASE 1 \"№#2\" # верно"),
         {3, kBadCase, "знак # начинает комментарий даже внутри кавычек"}},
        {"a text without quotes",
         with("@TEXT Вопрос"),
         {3, kBadText, "текст пишется в двойных кавычках: @TEXT \"текст\""}},
        {"a # after one quote is no # inside quotes",
         with("@TEXT \"a # b"),
         {3, kBadText, "текст пишется в двойных кавычках: @TEXT \"текст\""}},
        {"a radio answer without quotes",
         with("@CASE 1 b"),
         {3, kBadCase, "ответ пишется так: @CASE баллы \"текст\""}},
        {"a check answer without quotes",
         with("@ITEM 1 0 b"),
         {3, kBadCase, "ответ пишется так: @ITEM баллы-если-отмечен баллы-если-нет \"текст\""}},
        {"a radio answer without its number",
         with("@CASE \"b\""),
         {3, kBadCase, "перед текстом нужно целое число: баллы за выбор этого ответа"}},
        {"a check answer with one number",
         with("@ITEM 1 \"b\""),
         {3, kBadCase, "у @ITEM два целых числа: баллы, когда ответ отмечен, и когда не отмечен"}},
        {"a check answer without numbers",
         with("@ITEM \"b\""),
         {3, kBadCase, "у @ITEM два целых числа: баллы, когда ответ отмечен, и когда не отмечен"}},
        {"an answer before any question",
         {"@CASE 1 \"a\""},
         {1, kNoQuestion, "вопрос начинается строкой @QUESTION RADIO или @QUESTION CHECK"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParseEveryWay(c.lines).error, c.expected);
    }
}

TEST(ParseErrorTest, TextAppendsTheLineSuffix) {
    EXPECT_EQ((CParseError{12, kUnknown, {}}).Text(), "Команда не опознана ,строка 12");
    EXPECT_EQ((CParseError{1, kBadCase, {}}).Text(), "Неверный параметр команды 'CASE' ,строка 1");
}

TEST(CTestParserTest, IgnoresLinesAfterAnErrorAndFinishesOnce) {
    CQuestionList questions;
    CWarnings warnings;
    CTestParser parser(questions, warnings);
    EXPECT_TRUE(parser.ParseLine("@QUESTION RADIO"));
    EXPECT_TRUE(parser.ParseLine("@TEXT \"a\""));
    EXPECT_FALSE(parser.ParseLine("@TEXT"));
    EXPECT_FALSE(parser.ParseLine("@QUESTION RADIO"));
    EXPECT_FALSE(parser.ParseLine("junk"));
    EXPECT_TRUE(questions.empty());  // the question in progress is appended by Finish
    const auto error = parser.Finish();
    ASSERT_TRUE(error.has_value());
    EXPECT_EQ(error->line, 3);
    EXPECT_EQ(error->message, kBadText);
    EXPECT_EQ(Dump(questions), (CTest{{Text("A")}}));
    EXPECT_EQ(parser.Finish()->line, 3);
    EXPECT_EQ(questions.size(), 1u);
}

std::string ReadExample(const char* name) {
    std::ifstream file(std::string(KVIL_SOURCE_DIR) + "/examples/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

TEST(LoadTestTest, LoadsTheGeographyExample) {
    const std::string bytes = ReadExample("geography.kvil");
    ASSERT_FALSE(bytes.empty());
    CStringSource source(bytes);
    CQuestionList questions;
    std::vector<std::string> lines;
    const CLoadResult result = LoadTest(source, questions, &lines);
    EXPECT_EQ(result.encoding, CEncoding::Cp866);
    EXPECT_FALSE(result.error.has_value());
    EXPECT_EQ(Dump(questions), kGeography);
    ASSERT_EQ(lines.size(), 15u);
    EXPECT_EQ(lines[0], "#Тест по географии");
    // The stored lines keep their case and comments.
    EXPECT_EQ(lines[13], "@ITEM 1 0 \"Урал\"");
    EXPECT_EQ(lines[14], "@ITEM -1 0 \"Днепр\"     # неверный ответ");
}

TEST(LoadTestTest, LoadsTheSameTestWrittenInUtf8) {
    const std::vector<std::string> lines = ReadAllLines(ReadExample("geography.kvil"));
    std::string utf8;
    for (const auto& line : lines)
        utf8 += line + "\n";
    for (const std::string& bytes : {utf8, "\xEF\xBB\xBF" + utf8}) {
        COneByteSource source(bytes);
        CQuestionList questions;
        const CLoadResult result = LoadTest(source, questions);
        EXPECT_EQ(result.encoding, CEncoding::Utf8);
        EXPECT_FALSE(result.error.has_value());
        EXPECT_EQ(Dump(questions), kGeography);
    }
}

TEST(LoadTestTest, BrokenUtf8BecomesReplacementCharacters) {
    const std::string bytes = "\xEF\xBB\xBF@question radio\n@text \"a\xFF\xD1\x8F\"\n@CASE \xFF-1 \"\xD0\"\n";
    const CTest expected = {{Text("A\uFFFDЯ"), Radio("\uFFFD", -1)}};
    for (const bool keepLines : {false, true}) {
        SCOPED_TRACE(keepLines);
        CStringSource source(bytes);
        CQuestionList questions;
        std::vector<std::string> lines;
        const CLoadResult result = LoadTest(source, questions, keepLines ? &lines : nullptr);
        EXPECT_EQ(result.encoding, CEncoding::Utf8);
        EXPECT_FALSE(result.error.has_value());
        EXPECT_EQ(Dump(questions), expected);
        if (keepLines) {
            EXPECT_EQ(lines[2], "@CASE \uFFFD-1 \"\uFFFD\"");
        }
    }
}

TEST(LoadTestTest, StopsReadingAtTheFirstError) {
    // The encoding is decided over the whole file; the reading for the parse ends at the error.
    constexpr std::uint64_t kSize = std::uint64_t{64} << 20;
    CHugeSource source("@QUESTION RADIO\r\n@TEXT \"\x84\xA0\"\r\n@CASE \"x\"\r\n", kSize, '@');
    CQuestionList questions;
    std::vector<std::string> lines;
    const CLoadResult result = LoadTest(source, questions, &lines);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_EQ(result.error->Text(), "Неверный параметр команды 'CASE' ,строка 3");
    EXPECT_EQ(Dump(questions), (CTest{{Text("ДА")}}));
    EXPECT_EQ(lines, (std::vector<std::string>{"@QUESTION RADIO", "@TEXT \"Да\"", "@CASE \"x\""}));
    EXPECT_LE(source.Served(), kSize + (std::uint64_t{3} << 20));
}

TEST(LoadTestTest, EndsAHugeFileOfRandomBytesAtOnce) {
    CHugeSource source("", std::uint64_t{1} << 30);
    CQuestionList questions;
    const CLoadResult result = LoadTest(source, questions);
    EXPECT_EQ(result.encoding, CEncoding::Cp866);
    ASSERT_TRUE(result.error.has_value());
    EXPECT_LE(source.Served(), std::uint64_t{3} << 20);
}

TEST(LoadTestTest, EndsAHugeLineThatIsNoCommandWithoutHoldingIt) {
    // A file without a single line feed: once the start of the line shows that it is neither a
    // command nor a comment, the rest of it is never read.
    struct CCase {
        const char* name;
        std::string prefix;
        int fill;
        std::uint64_t detection;  // the bytes that the encoding needs to be decided
    };
    constexpr std::uint64_t kSize = std::uint64_t{16} << 20;
    const CCase cases[] = {
        // Deciding against cp1251 and weighing box drawing against letters takes every byte.
        {"cp866 text", "\xFF  ", 'x', kSize},
        {"blanks first", std::string(600000, ' ') + "\xFF", 'x', kSize},
        {"zero bytes", "", 0, kSize},
        {"UTF-8", "\xEF\xBB\xBF\t", 'x', 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const bool keepLines : {false, true}) {
            CHugeSource source(c.prefix, kSize, c.fill);
            CQuestionList questions;
            std::vector<std::string> lines;
            const CLoadResult result = LoadTest(source, questions, keepLines ? &lines : nullptr);
            ASSERT_TRUE(result.error.has_value());
            EXPECT_EQ(result.error->Text(), "Ошибка в файле описания теста ,строка 1");
            EXPECT_TRUE(questions.empty());
            EXPECT_LE(source.Served(), c.detection + (std::uint64_t{4} << 20));
            if (keepLines) {
                ASSERT_EQ(lines.size(), 1u);
                EXPECT_LT(lines[0].size(), std::size_t{4} << 20);
            }
        }
    }
}

TEST(LoadTestTest, HugeCommandAndCommentLinesAreReadWhole) {
    // Only a line that cannot become a command or a comment is cut short.
    const std::string padding(3u << 20, ' ');
    const std::string bytes =
        "@QUESTION" + padding + "RADIO\n#" + padding + "x\n" + padding + "@TEXT \"a" + padding + "b\"";
    CStringSource source(bytes);
    CQuestionList questions;
    std::vector<std::string> lines;
    const CLoadResult result = LoadTest(source, questions, &lines);
    EXPECT_FALSE(result.error.has_value());
    EXPECT_EQ(Dump(questions), (CTest{{Text("A" + padding + "B")}}));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[2].size(), padding.size() * 2 + 10);
}

TEST(LoadTestTest, PassesReadErrorsOn) {
    class CFailingSource : public CByteSource {
    public:
        std::size_t Read(char*, std::size_t) override { throw CReadError("Input/output error"); }
        void Rewind() override {}
    } source;
    CQuestionList questions;
    EXPECT_THROW(LoadTest(source, questions), CReadError);
}

}  // namespace

namespace {

CItem Answer(std::string text, int points) { return {ITEM_ANSWER, std::move(text), points, 0}; }
CItem Picture(std::string text) { return {ITEM_PICTURE, std::move(text), 0, 0}; }

TEST(TypedQuestionParseTest, ReadsWordAndNumberQuestionsWithTheirAnswers) {
    CQuestionList questions;
    const auto error = ParseTest({"@QUESTION WORD", "@TEXT \"Столица?\"", "@ANSWER 2 \"Париж\"", "@answer -1 \"*\"",
                                  "  @question number  ", "@ANSWER 1 0,05 \"0,75\"", "@ANSWER 3 \"-1.5e2\""},
                                 questions);
    ASSERT_FALSE(error) << error->Text();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_EQ(questions[0]->m_type, CQuestionType::Word);
    EXPECT_EQ(Items(*questions[0]), (std::vector<CItem>{Text("СТОЛИЦА?"), Answer("ПАРИЖ", 2), Answer("*", -1)}));
    EXPECT_TRUE(questions[0]->m_tolerances.empty());
    EXPECT_EQ(questions[1]->m_type, CQuestionType::Number);
    EXPECT_EQ(Items(*questions[1]), (std::vector<CItem>{Answer("0,75", 1), Answer("-1.5E2", 3)}));
    EXPECT_EQ(questions[1]->m_tolerances, (std::vector<double>{0.05, 0}));
}

TEST(TypedQuestionParseTest, FaultsOfTypedQuestions) {
    const struct {
        const char* name;
        std::vector<std::string> lines;
        const char* message;
    } cases[] = {
        {"answer in a radio question", {"@QUESTION RADIO", "@ANSWER 1 \"a\""},
         "Команда 'ANSWER' допустима только в вопросе WORD или NUMBER"},
        {"answer before any question", {"@ANSWER 1 \"a\""},
         "Команда 'ANSWER' допустима только в вопросе WORD или NUMBER"},
        {"case in a word question", {"@QUESTION WORD", "@CASE 1 \"a\""},
         "Команда 'CASE' недопустима в вопросе WORD или NUMBER"},
        {"item in a number question", {"@QUESTION NUMBER", "@ITEM 1 0 \"a\""},
         "Команда 'ITEM' недопустима в вопросе WORD или NUMBER"},
        {"value that is no number", {"@QUESTION NUMBER", "@ANSWER 1 \"три\""}, "Неверное число в команде 'ANSWER'"},
        {"tolerance that is no number", {"@QUESTION NUMBER", "@ANSWER 1 x \"3\""},
         "Неверное число в команде 'ANSWER'"},
        {"negative tolerance", {"@QUESTION NUMBER", "@ANSWER 1 -0,5 \"3\""}, "Отрицательный допуск в команде 'ANSWER'"},
        {"tolerance in a word question", {"@QUESTION WORD", "@ANSWER 1 2 \"a\""}, "Неверный параметр команды 'ANSWER'"},
        {"no points", {"@QUESTION WORD", "@ANSWER \"a\""}, "Неверный параметр команды 'ANSWER'"},
        {"points with a fraction", {"@QUESTION WORD", "@ANSWER 1,5 \"a\""}, "Неверный параметр команды 'ANSWER'"},
        {"one quote", {"@QUESTION WORD", "@ANSWER 1 \"a"}, "Неверный параметр команды 'ANSWER'"},
        {"another word", {"@QUESTION PASSWORD"}, "Неверный параметр команды 'QUESTION'"},
    };
    for (const auto& c : cases) {
        const CParsed parsed = ParseEveryWay(c.lines);
        ASSERT_TRUE(parsed.error) << c.name;
        EXPECT_EQ(parsed.error->message, c.message) << c.name;
        EXPECT_EQ(parsed.error->line, static_cast<long long>(c.lines.size())) << c.name;
    }
}

TEST(TypedQuestionParseTest, WarnsOfAnswersThatCanNeverWin) {
    const struct {
        const char* name;
        std::vector<std::string> lines;
        std::vector<CWarning> expected;
    } cases[] = {
        {"no answer", {"@QUESTION WORD", "@TEXT \"a\""},
         {{1, "у вопроса WORD нет ни одного ответа @ANSWER: любой ответ даст 0 баллов"}}},
        {"no points", {"@QUESTION NUMBER", "@ANSWER 0 \"1\"", "@ANSWER -1 \"*\""},
         {{1, "ни один ответ @ANSWER не приносит баллов"}}},
        {"the same word in other letters", {"@QUESTION WORD", "@ANSWER 1 \"Ёлка\"", "@ANSWER 0 \"  елка \""},
         {{3, "этот ответ принимает только то, что уже принимает ответ в строке 2: он никогда не сработает"}}},
        {"after the wildcard", {"@QUESTION WORD", "@ANSWER -1 \"*\"", "@ANSWER 1 \"да\""},
         {{3, "этот ответ принимает только то, что уже принимает ответ в строке 2: он никогда не сработает"}}},
        {"a range inside an earlier one", {"@QUESTION NUMBER", "@ANSWER 1 1 \"5\"", "@ANSWER 2 0,5 \"5,5\""},
         {{3, "этот ответ принимает только то, что уже принимает ответ в строке 2: он никогда не сработает"}}},
        {"different answers", {"@QUESTION NUMBER", "@ANSWER 2 \"5\"", "@ANSWER 1 1 \"5\"", "@ANSWER -1 \"*\""}, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseEveryWay(c.lines).warnings, c.expected) << c.name;
}

TEST(PictureParseTest, APictureIsARowOfItsQuestionWithItsFileAndText) {
    CQuestionList questions;
    const auto error = ParseTest({"@QUESTION RADIO", "@TEXT \"Где?\"", "@PICTURE \"maps/Europe map.png\" \"Карта\"",
                                  "@PICTURE \"b.svg\"", "@CASE 1 \"a\""},
                                 questions);
    ASSERT_FALSE(error) << error->Text();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(Items(*questions[0]),
              (std::vector<CItem>{Text("ГДЕ?"), Picture("КАРТА"), Picture(""), Radio("A", 1)}));
    // The file name keeps its letter case.
    EXPECT_EQ(questions[0]->m_pictures,
              (std::vector<CPicture>{{1, "maps/Europe map.png", 0, 0}, {2, "b.svg", 0, 0}}));
    EXPECT_EQ(questions[0]->PictureAt(2)->file, "b.svg");
    EXPECT_EQ(questions[0]->PictureAt(3), nullptr);
}

TEST(PictureParseTest, FaultsOfThePictureLine) {
    const char* const lines[] = {"@PICTURE", "@PICTURE \"\"", "@PICTURE \"a.png", "@PICTURE \"a.png\" \"b",
                                 "@PICTURE \"a.png\" b", "@PICTURE \"a.png\" x \"b\""};
    for (const char* line : lines) {
        CQuestionList questions;
        const auto error = ParseTest({"@QUESTION RADIO", line}, questions);
        ASSERT_TRUE(error) << line;
        EXPECT_EQ(error->message, "Неверный параметр команды 'PICTURE'") << line;
        EXPECT_EQ(error->line, 2) << line;
    }
    CQuestionList questions;
    EXPECT_EQ(ParseTest({"@PICTURE \"a.png\""}, questions)->message, "Перед этой строкой нет команды 'QUESTION'");
}

}  // namespace
