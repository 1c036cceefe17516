// SPDX-License-Identifier: GPL-3.0-or-later
// Question banks in and out: the weights-to-points rule, the GIFT, Aiken and Moodle XML readers
// and writers, the .kvil text of an import, and the round trips between them.
#include "QuestionBank.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "AikenFormat.h"
#include "Codepage.h"
#include "GiftFormat.h"
#include "HtmlText.h"
#include "MoodleXml.h"
#include "FakePictures.h"
#include "TestLoader.h"
#include "XmlReader.h"

namespace {

std::string Corpus(const std::string& name) {
    std::ifstream file(std::string(KVIL_SOURCE_DIR) + "/tests/data/banks/" + name, std::ios::binary);
    EXPECT_TRUE(file) << name;
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The notes as "LINE: message", faults as "LINE: ошибка: message".
std::vector<std::string> Notes(const CBank& bank) {
    std::vector<std::string> out;
    for (const CBankNote& note : bank.NotesInLineOrder())
        out.push_back(std::to_string(note.line) + ": " + (note.fault ? "ошибка: " : "") + note.message.Russian());
    return out;
}

// The .kvil text of an import without its three header lines.
std::string KvilBody(CBank& bank, std::int64_t points) {
    const std::string text = WriteKvil(bank, points, "x");
    std::size_t at = 0;
    for (int i = 0; i < 3; ++i)
        at = text.find('\n', at) + 1;
    return text.substr(text.compare(at, 1, "\n") == 0 ? at + 1 : at);
}

std::string KvilBody(CBank bank) { return KvilBody(bank, ChoosePoints(bank).points); }

// A loaded test as one comparable listing: type, then each item's kind, points and text.
std::string Listing(const CLoadedTest& test) {
    std::string out;
    for (const auto& question : test.questions) {
        out += QuestionTypeName(question->m_type);
        out += '\n';
        for (int i = 0; i < question->GetItemCount(); ++i)
            out += std::string(ItemKindName(question->Kind(i))) + " " + std::to_string(question->PointsChecked(i)) +
                " " + std::to_string(question->PointsUnchecked(i)) + " " + std::string(question->Text(i)) + "\n";
    }
    return out;
}

CLoadedTest LoadKvil(const std::string& text, CKvilLines* lines = nullptr) {
    CStringSource source(text);
    CLoadHooks hooks;
    if (lines)
        hooks.line = [lines](std::string_view line) { lines->Add(line); };
    CLoadedTest test = LoadTestFrom(source, hooks);
    EXPECT_FALSE(test.error) << text << "\n" << test.error->Text();
    return test;
}

// A bank's questions as one listing, texts upper-cased as a test without KEEP CASE shows them.
std::string Listing(const CBank& bank, bool upper) {
    std::string out;
    auto text = [&](const std::string& t) { return upper ? UpperCp1251(t) : t; };
    for (const CBankQuestion& question : bank.questions) {
        out += "question " + std::to_string(static_cast<int>(question.kind)) + "\n";
        for (const CBankPart& part : question.body)
            out += (part.picture ? "picture " + part.text + " " + part.alt + " " + std::to_string(part.bytes.size())
                                 : "text " + text(part.text)) + "\n";
        for (const CBankAnswer& answer : question.answers)
            out += "answer " + WeightText(answer.weight) + " " + answer.tolerance + " " + text(answer.text) + "\n";
    }
    return out;
}

TEST(QuestionBankTest, WeightsBecomeTheSmallestWholePointsThatHoldThemAll) {
    struct Case {
        std::vector<const char*> weights;
        int points;
        bool exact;
    } cases[] = {
        {{}, 1, true},
        {{"100", "0"}, 1, true},
        {{"100", "50"}, 2, true},
        {{"100", "-50", "25"}, 4, true},
        {{"33.33333", "66.66667"}, 3, true},  // thirds as Moodle writes them
        {{"14.28571"}, 7, true},
        {{"83.33333", "16.66667"}, 6, true},
        {{"12.5"}, 8, true},
        {{"33"}, 100, true},  // 33 % is 33 hundredths, not a third
        {{"33.3"}, 100, false},  // nothing up to 100 holds it: rounded
        {{"0.5", "100"}, 100, false},
    };
    for (const Case& c : cases) {
        CBank bank;
        bank.questions.emplace_back();
        for (const char* weight : c.weights)
            bank.questions.back().answers.push_back({"a", *ParseWeight(weight), {}, 1});
        const CPointsChoice choice = ChoosePoints(bank);
        EXPECT_EQ(choice.points, c.points) << (c.weights.empty() ? "" : c.weights.front());
        EXPECT_EQ(choice.exact, c.exact) << (c.weights.empty() ? "" : c.weights.front());
    }
}

TEST(QuestionBankTest, ARoundedWeightIsNamedOnItsLine) {
    CBank bank = ReadGift("Q {=A ~%33.3%B}\n");
    ASSERT_FALSE(ChoosePoints(bank).exact);
    EXPECT_EQ(KvilBody(bank, 100), "@QUESTION RADIO\n@TEXT \"Q\"\n@CASE 100 \"A\"\n@CASE 33 \"B\"\n");
    EXPECT_EQ(Notes(bank), std::vector<std::string>{"1: вес 33.3 % округлён до 33 из 100 баллов"});
}

TEST(QuestionBankTest, WeightsAreReadAndWrittenAsWritten) {
    const struct {
        const char* text;
        const char* written;  // nullptr: refused
    } cases[] = {{"50", "50"}, {"-33.33333", "-33.33333"}, {"12.50", "12.5"}, {"100.0", "100"}, {"0", "0"},
                 {"+5", "5"}, {"100.00001", nullptr}, {"-101", nullptr}, {"1e2", nullptr}, {"", nullptr},
                 {"1.23456789", nullptr}, {".", nullptr}};
    for (const auto& c : cases) {
        const std::optional<CWeight> weight = ParseWeight(c.text);
        if (c.written) {
            ASSERT_TRUE(weight) << c.text;
            EXPECT_EQ(WeightText(*weight), c.written);
        } else {
            EXPECT_FALSE(weight) << c.text;
        }
    }
    EXPECT_EQ(WeightText(WeightOf(1, 3)), "33.33333");
    EXPECT_EQ(WeightText(WeightOf(-2, 3)), "-66.66667");
    EXPECT_EQ(WeightText(WeightOf(1, 8)), "12.5");
}

TEST(GiftFormatTest, EachConstructOfTheCorpusBecomesItsKvilQuestion) {
    CBank bank = ReadGift(Corpus("constructs.gift"));
    EXPECT_EQ(Notes(bank), (std::vector<std::string>{"35: общий отзыв к вопросу отброшен: в Kvil его нет",
                                                     "35: отзывы к ответам отброшены: в Kvil их нет"}));
    EXPECT_EQ(ChoosePoints(bank).points, 2);
    EXPECT_EQ(WriteKvil(bank, 2, "constructs.gift"), Corpus("constructs.kvil"));
}

TEST(GiftFormatTest, EveryEscapeStandsForItsCharacter) {
    CBank bank = ReadGift(Corpus("escapes.gift"));
    EXPECT_EQ(WriteKvil(bank, 1, "escapes.gift"), Corpus("escapes.kvil"));
    EXPECT_EQ(Notes(bank), std::vector<std::string>{"2: «#» заменён на «＃»: в файле .kvil с # начинается комментарий"});
}

TEST(GiftFormatTest, QuestionsThatCannotBeCarriedOverAreNamed) {
    const struct {
        const char* gift;
        std::vector<std::string> notes;
        const char* kvil;
    } cases[] = {
        {"Сопоставьте {=кошка -> мяу =собака -> гав}", {"1: вопрос на соответствие не перенесён: в Kvil нет такого вопроса"}, ""},
        {"Напишите {}", {"1: вопрос-эссе не перенесён: в Kvil нет ответа свободным текстом"}, ""},
        {"// c\nТолько текст.", {"2: описание без вопроса не перенесено"}, ""},
        {"Q {=a#хорошо ~b#плохо}", {"1: отзывы к ответам отброшены: в Kvil их нет"},
         "@QUESTION RADIO\n@TEXT \"Q\"\n@CASE 1 \"a\"\n@CASE 0 \"b\"\n"},
        {"Q {~a ~b}", {"1: ни один ответ не приносит баллов"},
         "@QUESTION RADIO\n@TEXT \"Q\"\n@CASE 0 \"a\"\n@CASE 0 \"b\"\n"},
        {"Q {=Моск*}", {"1: «*» в ответе «Моск*» — шаблон Moodle, а в Kvil это просто знак"},
         "@QUESTION WORD\n@TEXT \"Q\"\n@ANSWER 1 \"Моск*\"\n"},
        {"Q\n{\n=a\n~b}\n\nR {#5:0.5#близко}", {"6: отзывы к ответам отброшены: в Kvil их нет"},
         "@QUESTION RADIO\n@TEXT \"Q\"\n@CASE 1 \"a\"\n@CASE 0 \"b\"\n\n@QUESTION NUMBER\n@TEXT \"R\"\n@ANSWER 1 0.5 \"5\"\n"},
    };
    for (const auto& c : cases) {
        CBank bank = ReadGift(c.gift);
        EXPECT_EQ(KvilBody(bank), c.kvil) << c.gift;
        EXPECT_EQ(Notes(bank), c.notes) << c.gift;
        EXPECT_FALSE(bank.HasFault()) << c.gift;
    }
}

TEST(GiftFormatTest, AFaultyQuestionIsNamedOnItsLineAndTheReadingGoesOn) {
    const CBank bank = ReadGift(Corpus("faults.gift"));
    EXPECT_EQ(Notes(bank), (std::vector<std::string>{
                               "3: ошибка: нет закрывающей «}» у блока ответов",
                               "5: ошибка: «}» без открывающей «{»",
                               "7: ошибка: неизвестная escape-последовательность «\\q»",
                               "9: ошибка: неверный вес «150»: нужно число от -100 до 100",
                               "11: ошибка: неверное число «три»",
                               "13: ошибка: второй блок ответов в одном вопросе",
                           }));
    ASSERT_EQ(bank.questions.size(), 2u);
    EXPECT_EQ(bank.questions[1].body.front().text, "Тоже хорошая");
    const struct {
        const char* gift;
        const char* note;
    } more[] = {
        {"Q {=a ~b {c}", "1: ошибка: «{» внутри блока ответов"},
        {"::имя Q {=a}", "1: ошибка: нет закрывающего «::» у имени вопроса"},
        {"Q {a =b}", "1: ошибка: ответ должен начинаться с «=» или «~»: «a =b»"},
        {"Q {~%50 a}", "1: ошибка: нет закрывающего «%» у веса"},
        {"Q {#5..1}", "1: ошибка: у диапазона «5..1» начало больше конца"},
        {"Q {#=5 ~6}", "1: ошибка: «~» в ответе-числе: у числа все ответы с «=»"},
        {"Q {#5:-1}", "1: ошибка: неверное число «5:-1»"},
        {"Q \\x {=a}", "1: ошибка: неизвестная escape-последовательность «\\x»"},
    };
    for (const auto& c : more) {
        const CBank faulty = ReadGift(c.gift);
        EXPECT_TRUE(faulty.questions.empty()) << c.gift;
        EXPECT_EQ(Notes(faulty), std::vector<std::string>{c.note}) << c.gift;
    }
}

TEST(GiftFormatTest, BytesThatAreNotUtf8AreReplacedAndNamed) {
    CBank bank = ReadGift("Q {=a}\n\n\xCF\xF0\xE8 {=b}\n");
    EXPECT_EQ(Notes(bank), std::vector<std::string>{"3: байты не в UTF-8 заменены на «\xEF\xBF\xBD»"});
    ASSERT_EQ(bank.questions.size(), 2u);
}

// .kvil → GIFT → .kvil gives the same questions, texts, answers and points.
TEST(BankRoundTripTest, KvilThroughGiftComesBackTheSame) {
    const struct {
        const char* kvil;
        std::vector<std::string> notes;  // of the export
    } cases[] = {
        {"@QUESTION RADIO\n@TEXT \"Столица?\"\n@CASE 1 \"Париж\"\n@CASE 0 \"Лион\"\n", {}},
        {"@QUESTION RADIO\n@TEXT \"a\"\n@TEXT \"b: {c} = ~d\"\n@CASE 2 \"x\"\n@CASE 1 \"y\"\n@CASE 0 \"z\"\n"
         "@QUESTION CHECK\n@TEXT \"Реки\"\n@ITEM 1 0 \"Волга\"\n@ITEM 1 0 \"Урал\"\n@ITEM -2 0 \"Днепр\"\n",
         {"7: наименьшая сумма теста -2 меньше нуля: в Moodle оценка за тест не бывает ниже нуля"}},
        {"@QUESTION CHECK\n@ITEM 3 0 \"a\"\n@ITEM 3 0 \"b\"\n@ITEM 0 0 \"c\"\n@QUESTION RADIO\n@CASE 6 \"x\"\n@CASE 2 \"y\"\n", {}},
        {"@QUESTION RADIO\n@TEXT \"ВЕРНО ЛИ?\"\n@CASE 1 \"ДА\"\n@CASE -1 \"НЕТ\"\n",
         {"1: наименьшая сумма теста -1 меньше нуля: в Moodle оценка за тест не бывает ниже нуля"}},
    };
    for (const auto& c : cases) {
        CKvilLines lines;
        const CLoadedTest test = LoadKvil(c.kvil, &lines);
        CBank exported = BankFromTest(test, lines);
        std::vector<CBankNote> notes;
        const std::string gift = WriteGift(exported, notes);
        exported.notes.insert(exported.notes.end(), notes.begin(), notes.end());
        EXPECT_EQ(Notes(exported), c.notes) << c.kvil;
        CBank imported = ReadGift(gift);
        EXPECT_TRUE(imported.notes.empty()) << gift;
        const std::string kvil = WriteKvil(imported, ChoosePoints(imported).points, "x.gift");
        EXPECT_EQ(Listing(LoadKvil(kvil)), Listing(test)) << gift;
    }
}

// Typed questions go out and come back through GIFT to the same questions; a number written with a
// comma goes out with a point, as the formats write numbers.
TEST(BankRoundTripTest, TypedQuestionsComeBackThroughGift) {
    const std::string kvil = "#! KEEP CASE\n@QUESTION WORD\n@TEXT \"Столица Франции?\"\n@ANSWER 2 \"Париж\"\n"
                             "@ANSWER 1 \"Paris\"\n@ANSWER -2 \"*\"\n@QUESTION NUMBER\n@TEXT \"3/4 дробью\"\n"
                             "@ANSWER 2 \"0.75\"\n@ANSWER 1 0.05 \"0.75\"\n";
    CKvilLines lines;
    const CLoadedTest test = LoadKvil(kvil, &lines);
    CBank exported = BankFromTest(test, lines);
    std::vector<CBankNote> notes;
    const std::string gift = WriteGift(exported, notes);
    CBank imported = ReadGift(gift);
    EXPECT_TRUE(imported.notes.empty()) << gift;
    EXPECT_EQ(Listing(LoadKvil(WriteKvil(imported, ChoosePoints(imported).points, "x.gift"))), Listing(test)) << gift;

    CKvilLines commaLines;
    const CBank comma = BankFromTest(LoadKvil("@QUESTION NUMBER\n@ANSWER 1 0,5 \"0,75\"\n", &commaLines), commaLines);
    ASSERT_EQ(comma.questions.size(), 1u);
    EXPECT_EQ(comma.questions[0].answers[0].text, "0.75");
    EXPECT_EQ(comma.questions[0].answers[0].tolerance, "0.5");
}

// A picture of a test goes out inside Moodle XML, its bytes with it, and comes back at its row.
TEST(BankRoundTripTest, APictureGoesOutInsideMoodleXml) {
    CFakePictures pictures;
    pictures.source->files["maps/volga.png"] = "PIC 40 30";
    CStringSource source("@QUESTION RADIO\n@TEXT \"Где Волга?\"\n@PICTURE \"maps/volga.png\" \"Карта\"\n"
                         "@CASE 1 \"Здесь\"\n@CASE 0 \"Там\"\n");
    CKvilLines lines;
    CLoadHooks hooks;
    hooks.line = [&lines](std::string_view line) { lines.Add(line); };
    hooks.pictures = pictures.Access();
    const CLoadedTest test = LoadTestFrom(source, hooks);
    ASSERT_FALSE(test.error) << test.error->Text();
    const CBank exported = BankFromTest(test, lines);
    ASSERT_EQ(exported.questions.size(), 1u);
    ASSERT_EQ(exported.questions[0].body.size(), 2u);
    EXPECT_EQ(exported.questions[0].body[1], (CBankPart{true, "maps/volga.png", "КАРТА", "PIC 40 30"}));
    std::vector<CBankNote> notes;
    const CBank back = ReadMoodleXml(WriteMoodleXml(exported, notes));
    EXPECT_TRUE(notes.empty());
    ASSERT_EQ(back.questions.size(), 1u);
    EXPECT_EQ(back.questions[0].body, exported.questions[0].body);
}

TEST(BankRoundTripTest, WhatGiftCannotHoldIsNamedOnItsLine) {
    const char kvil[] = "#! SHUFFLE\n"
                        "@QUESTION CHECK\n"
                        "@ITEM 1 -1 \"a\"\n"
                        "@QUESTION RADIO\n"
                        "@CASE 2 \"b\"\n"
                        "@QUESTION RADIO\n"
                        "@TEXT \"только текст\"\n";
    CKvilLines lines;
    CBank bank = BankFromTest(LoadKvil(kvil, &lines), lines);
    std::vector<CBankNote> notes;
    WriteGift(bank, notes);
    bank.notes.insert(bank.notes.end(), notes.begin(), notes.end());
    EXPECT_EQ(Notes(bank), (std::vector<std::string>{
                               "1: директива «SHUFFLE» не переносится: в Moodle её нет",
                               "3: баллы за неотмеченный ответ (-1) не переносятся: в Moodle ответ даёт баллы, только когда отмечен",
                               "4: вопрос стоит 2 балла, а из GIFT вернётся как 1 балл: в GIFT у вопросов нет баллов, только доли",
                               "4: выбор из одного ответа в GIFT пишется как краткий ответ: он вернётся вопросом WORD",
                               "6: вопрос без ответов не переносится: в Moodle это не вопрос",
                           }));
}

TEST(BankRoundTripTest, EqualPointsAboveTheSmallestComeBackWithPointsGiven) {
    const char kvil[] = "@QUESTION RADIO\n@CASE 5 \"a\"\n@CASE 0 \"b\"\n@QUESTION RADIO\n@CASE 5 \"c\"\n@CASE 0 \"d\"\n";
    CKvilLines lines;
    const CLoadedTest test = LoadKvil(kvil, &lines);
    CBank bank = BankFromTest(test, lines);
    std::vector<CBankNote> notes;
    const std::string gift = WriteGift(bank, notes);
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes.front().message, "все вопросы стоят по 5 баллов, в GIFT — только доли: при импорте укажите --points 5");
    CBank imported = ReadGift(gift);
    EXPECT_EQ(Listing(LoadKvil(WriteKvil(imported, 5, "x"))), Listing(test));
}

// GIFT → .kvil → GIFT gives the same questions. The parser keeps texts in capitals until it
// reads "#! KEEP CASE", so the texts are compared in capitals.
TEST(BankRoundTripTest, GiftThroughKvilComesBackTheSame) {
    const char* const cases[] = {
        "Столица Франции? {=Париж ~Лион ~Марсель}\n",
        "::имя::Столица Австралии? {=Канберра ~%50%Сидней ~Мельбурн}\n\nЧётные? {=2 =4 ~3}\n",
        "Каспий? {~%50%Волга ~%50%Урал ~%-100%Днепр}\n\nЗемля круглая. {T}\n\nСолнце вращается. {F}\n",
        "Знаки \\{ \\} \\= \\~ \\: \\\\ и \\# \\nвторая строка {=a\\=b ~c\\~d}\n",
        "Три {~%33.33333%a ~%33.33333%b ~%33.33333%c ~%-100%d}\n",
    };
    for (const char* gift : cases) {
        CBank original = ReadGift(gift);
        ASSERT_FALSE(original.HasFault()) << gift;
        const std::string kvil = WriteKvil(original, ChoosePoints(original).points, "x.gift");
        CKvilLines lines;
        const CBank exported = BankFromTest(LoadKvil(kvil, &lines), lines);
        std::vector<CBankNote> notes;
        const CBank back = ReadGift(WriteGift(exported, notes));
        EXPECT_EQ(Listing(back, true), Listing(original, true)) << gift;
    }
}

// Every construct, typed answers included, goes GIFT → bank → GIFT whole; the byte form is stable.
TEST(BankRoundTripTest, EveryGiftConstructSurvivesWritingAndReading) {
    for (const char* name : {"constructs.gift", "escapes.gift", "losses.gift"}) {
        const CBank original = ReadGift(Corpus(name));
        std::vector<CBankNote> notes;
        const std::string gift = WriteGift(original, notes);
        const CBank back = ReadGift(gift);
        EXPECT_EQ(Listing(back, false), Listing(original, false)) << name;
        EXPECT_EQ(WriteGift(back, notes), gift) << name;
    }
}

TEST(MoodleXmlTest, TheCorpusBankBecomesKvilQuestionsWithItsPicture) {
    CBank bank = ReadMoodleXml(Corpus("bank.xml"));
    EXPECT_EQ(Notes(bank), (std::vector<std::string>{
                               "7: отзывы к ответам отброшены: в Kvil их нет",
                               "7: общий отзыв к вопросу отброшен: в Kvil его нет",
                               "33: регистр букв в ответах не различается в Kvil",
                               "45: вопрос типа «essay» не перенесён: в Kvil нет такого вопроса",
                           }));
    ASSERT_EQ(bank.questions.size(), 5u);
    const CBankPart& picture = bank.questions[0].body[1];
    ASSERT_TRUE(picture.picture);
    EXPECT_EQ(picture.text, "map 1.png");
    EXPECT_EQ(picture.alt, "Карта");
    EXPECT_EQ(picture.bytes.substr(0, 4), "\x89PNG");
    EXPECT_EQ(picture.bytes.size(), 70u);
    bank.questions[0].body[1].text = "out-1.png";
    EXPECT_EQ(KvilBody(bank), "# Карта\n@QUESTION RADIO\n@TEXT \"Какая страна на карте?\"\n"
                              "@PICTURE \"out-1.png\" \"Карта\"\n@CASE 6 \"Франция\"\n@CASE 0 \"Испания & Португалия\"\n\n"
                              "# Реки\n@QUESTION CHECK\n@TEXT \"Реки России?\"\n@ITEM 3 0 \"Волга\"\n@ITEM 3 0 \"Лена\"\n"
                              "@ITEM -6 0 \"Нил\"\n\n"
                              "# Правда\n@QUESTION RADIO\n@TEXT \"Вода кипит при 100 °C.\"\n@CASE 6 \"Верно\"\n"
                              "@CASE 0 \"Неверно\"\n\n"
                              "# Слово\n@QUESTION WORD\n@TEXT \"Столица Италии?\"\n@ANSWER 6 \"Рим\"\n\n"
                              "# Число\n@QUESTION NUMBER\n@TEXT \"Число пи?\"\n@ANSWER 6 0.01 \"3.14\"\n@ANSWER 2 \"3\"\n");
}

TEST(MoodleXmlTest, ABrokenFileKeepsTheQuestionsBeforeTheFault) {
    const CBank bank = ReadMoodleXml(Corpus("broken.xml"));
    EXPECT_EQ(Notes(bank), std::vector<std::string>{"10: ошибка: XML: </question> закрывает <questiontext>"});
    ASSERT_EQ(bank.questions.size(), 1u);
    const struct {
        const char* xml;
        const char* note;
    } cases[] = {
        {"<quiz><question type=\"shortanswer\">", "1: ошибка: XML: нет закрывающего тега </question>"},
        {"<!DOCTYPE quiz [<!ENTITY a \"b\">]><quiz/>", "1: ошибка: XML: объявления <!DOCTYPE> не поддерживаются"},
        {"<quiz>\n&bogus;</quiz>", "2: ошибка: XML: неизвестная ссылка на символ"},
        {"<quiz></quiz>\n<quiz/>", "2: ошибка: XML: второй элемент документа"},
        {"<quiz a=b/>", "1: ошибка: XML: неверный тег"},
        {"<quiz><!-- без конца", "1: ошибка: XML: не закрыт «<!--»"},
        {"text", "1: ошибка: XML: текст вне элемента документа"},
        {"<other/>", "1: ошибка: в файле нет элемента <quiz>"},
        {"<quiz><question type=\"numerical\"><answer fraction=\"100\"><text>x</text></answer></question></quiz>",
         "1: ошибка: неверное число «x»"},
        {"<quiz>\n<question type=\"multichoice\"><answer fraction=\"abc\"/></question></quiz>",
         "2: ошибка: неверный вес «abc»: нужно число от -100 до 100"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Notes(ReadMoodleXml(c.xml)), std::vector<std::string>{c.note}) << c.xml;
}

TEST(MoodleXmlTest, NestingIsBounded) {
    std::string deep;
    for (std::size_t i = 0; i < kMaxXmlDepth + 10; ++i)
        deep += "<a>";
    const CXmlDocument document = ReadXml(deep);
    ASSERT_TRUE(document.fault);
    EXPECT_EQ(document.fault->message, "XML: вложенность глубже 256");
}

TEST(MoodleXmlTest, WrittenAndReadBackTheBankIsTheSame) {
    const CBank original = ReadMoodleXml(Corpus("bank.xml"));
    std::vector<CBankNote> notes;
    const std::string xml = WriteMoodleXml(original, notes);
    const CBank back = ReadMoodleXml(xml);
    EXPECT_FALSE(back.HasFault()) << xml;
    EXPECT_EQ(Listing(back, false), Listing(original, false));
    EXPECT_EQ(WriteMoodleXml(back, notes), xml);
}

TEST(HtmlTextTest, HtmlBecomesPlainRows) {
    const struct {
        const char* html;
        const char* rows;
    } cases[] = {
        {"<p>Один</p><p>Два &amp; <b>три</b></p>", "Один|Два & три"},
        {"a<br>b<br/>c", "a|b|c"},
        {"<script>x()</script>Видно<style>p{}</style>", "Видно"},
        {"x &lt;y&gt; &#1046; &#x416; &nbsp;z &unknown;", "x <y> Ж Ж z &unknown;"},
        {"До<img src=\"a.png\" alt='Карта &quot;1&quot;'>После", "До|[a.png Карта \"1\"]|После"},
        {"<ul><li>a</li><li>b</li></ul>", "a|b"},
        {"<!-- скрыто -->видно", "видно"},
    };
    for (const auto& c : cases) {
        std::string rows;
        for (const CBankPart& part : HtmlToParts(c.html))
            rows += (rows.empty() ? "" : "|") + (part.picture ? "[" + part.text + " " + part.alt + "]" : part.text);
        EXPECT_EQ(rows, c.rows) << c.html;
    }
}

TEST(AikenFormatTest, LetteredOptionsAndTheAnswerLine) {
    CBank bank = ReadAiken(Corpus("questions.aiken"));
    EXPECT_EQ(Notes(bank), std::vector<std::string>{"10: ошибка: в «ANSWER: C» нет такого варианта"});
    EXPECT_EQ(KvilBody(bank), "@QUESTION RADIO\n@TEXT \"Столица Франции?\"\n@CASE 0 \"Лион\"\n@CASE 1 \"Париж\"\n"
                              "@CASE 0 \"Марсель\"\n\n@QUESTION RADIO\n@TEXT \"Сколько будет 2 + 2?\"\n@CASE 1 \"4\"\n"
                              "@CASE 0 \"5\"\n");
    const struct {
        const char* aiken;
        const char* note;
    } cases[] = {
        {"Q\nA. a\nB. b\n", "1: ошибка: нет строки «ANSWER: буква» после вариантов"},
        {"Q\nANSWER: A\n", "2: ошибка: у вопроса нет вариантов «A. текст»"},
        {"Q\nA. a\nC. c\nANSWER: A\n", "3: ошибка: ожидался вариант «B. текст» или «ANSWER: буква»: «C. c»"},
        {"Q\n\nR\nA. a\nANSWER: A", "1: ошибка: у вопроса нет вариантов «A. текст»"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Notes(ReadAiken(c.aiken)), std::vector<std::string>{c.note}) << c.aiken;
    EXPECT_TRUE(LooksLikeAiken("Q\nA. a\nB. b\nANSWER: B\n"));
    EXPECT_FALSE(LooksLikeAiken("Q {=a ~b}\nA. a\nANSWER: A\n"));
}

}  // namespace
