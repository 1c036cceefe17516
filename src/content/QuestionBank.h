// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A question bank between formats: what the readers of GIFT, Aiken and Moodle XML give, what a
// loaded .kvil test becomes for export, and the writer of the .kvil text an import makes.
// Weights are percentages as the formats write them; points appear only in the .kvil text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Message.h"

struct CLoadedTest;

enum class CBankKind {
    Radio,  // one choice
    Check,  // several choices
    Word,  // a typed word or phrase
    Number,  // a typed number
};

// A percentage as written: units / 10^decimals, trailing zeros of the decimals dropped.
struct CWeight {
    std::int64_t units = 0;
    int decimals = 0;
    bool operator==(const CWeight&) const = default;
};
// The most decimals a weight may have, and the decimals the writers give a weight that is a
// fraction (33.33333, as Moodle writes a third).
constexpr int kMaxWeightDecimals = 7;
constexpr int kWrittenWeightDecimals = 5;
// "50", "-33.33333", "12.5": a number from -100 to 100 of at most kMaxWeightDecimals decimals.
std::optional<CWeight> ParseWeight(std::string_view text);
std::string WeightText(CWeight weight);
// 100 × part / whole, rounded to kWrittenWeightDecimals decimals; `whole` > 0.
CWeight WeightOf(std::int64_t part, std::int64_t whole);
constexpr CWeight kFullWeight{100, 0};

struct CBankAnswer {
    std::string text;  // a choice or an accepted word; for a number, the value as written
    CWeight weight;
    std::string tolerance;  // a number's tolerance as written; empty: the value exactly
    long long line = 0;
    bool operator==(const CBankAnswer& other) const {
        return text == other.text && weight == other.weight && tolerance == other.tolerance;
    }
};

// One row of a question's text: a line of text, or a picture.
struct CBankPart {
    bool picture = false;
    std::string text;  // the line; for a picture, its file name
    std::string alt;  // a picture's alternative text
    std::string bytes;  // a picture carried inside the bank (Moodle XML), else empty
    bool operator==(const CBankPart& other) const {
        return picture == other.picture && text == other.text && alt == other.alt && bytes == other.bytes;
    }
};

struct CBankQuestion {
    long long line = 0;  // where the question begins in its file
    CBankKind kind = CBankKind::Radio;
    std::vector<std::string> comments;  // its name and the comments before it
    std::vector<CBankPart> body;
    std::vector<CBankAnswer> answers;
    int bestPoints = 0;  // from a .kvil test: the question's best points; 0 elsewhere
};

// What could not be carried over whole, on its line; a fault is an error in the file.
struct CBankNote {
    long long line = 0;
    CMessage message;
    bool fault = false;
};

std::string NormalizeText(std::string_view text);
// `message` with each of its values as NormalizeText makes it.
CMessage NormalizedMessage(const CMessage& message);

struct CBank {
    std::vector<CBankQuestion> questions;
    std::vector<CBankNote> notes;
    // A message may quote the file: it is kept as valid UTF-8 without control characters.
    void Note(long long line, const CMessage& message) { notes.push_back({line, NormalizedMessage(message), false}); }
    void Fault(long long line, const CMessage& message) { notes.push_back({line, NormalizedMessage(message), true}); }
    bool HasFault() const;
    // The notes ordered by line (a stable order: those of one line as they were made).
    std::vector<CBankNote> NotesInLineOrder() const;
};

// A text as the bank keeps it: control characters and runs of blanks as one blank, no blank at
// either end, ill-formed UTF-8 as U+FFFD.
std::string NormalizeText(std::string_view text);
// The lines of a bank file: a byte order mark dropped, LF or CR LF, bytes that are not UTF-8
// replaced (and noted on their line in `bank`).
std::vector<std::string> BankLines(std::string_view bytes, CBank& bank);
// Whether `weight` is one Moodle offers (100, 90, 83.33333, … 5, 0, and the same below 0).
bool IsMoodleWeight(CWeight weight);
// Whether `text` is a number as GIFT and Moodle XML write one: a sign, digits with a point, an exponent.
bool IsDecimalNumber(std::string_view text);
// The texts of a true/false question's two answers.
// They are written into the imported test, so they are its content, not a text of Kvil's own.
inline constexpr std::string_view kTrueText = "Верно";
inline constexpr std::string_view kFalseText = "Неверно";

// The points that 100 % is worth in an imported test: the smallest whole number up to 100 at
// which every weight of the bank is a whole number of points (a weight of kMaxWeightDecimals or
// kWrittenWeightDecimals decimals counts as whole when it is that number rounded, as a third is
// written), or 100 with each weight rounded when none is.
struct CPointsChoice {
    int points = 1;
    bool exact = true;
};
CPointsChoice ChoosePoints(const CBank& bank);
// The points `weight` is worth when 100 % is `points`: exactly, or rounded when `exact` is false.
std::int64_t PointsOf(CWeight weight, std::int64_t points, bool* exact = nullptr);

// The .kvil text (UTF-8, "# coding: utf-8", "#! KEEP CASE") of `bank` with 100 % worth `points`.
// What the .kvil text cannot hold as it is (a rounded weight, a "#" in a text) is added to
// `bank.notes`. `source` names the file in the first comment.
std::string WriteKvil(CBank& bank, std::int64_t points, std::string_view source);

// The line of each question and each item of a .kvil test, gathered from its lines as they are
// read (a CLoadHooks line hook), so that an export names the lines of its losses.
class CKvilLines {
public:
    void Add(std::string_view rawLine);
    // The line of item `item` of question `question`, else of the question, else 1.
    long long ItemLine(std::size_t question, std::size_t item) const;
    long long QuestionLine(std::size_t question) const;

private:
    long long m_count = 0;
    std::vector<long long> m_questions;
    std::vector<std::vector<long long>> m_items;
};

// A loaded test as a bank for export: weights from points (100 % = the question's best). What no
// format for Moodle can express (points for an unticked answer, a negative total, directives,
// kinds mixed in a question) is noted on its line.
CBank BankFromTest(const CLoadedTest& test, const CKvilLines& lines);

// Messages of the bank's readers and writers, in one place.
namespace BankText {
inline constexpr CTextId Essay = KVIL_TRANSLATE_NOOP("QuestionBank", "вопрос-эссе не перенесён: в Kvil нет ответа свободным текстом");
inline constexpr CTextId Description = KVIL_TRANSLATE_NOOP("QuestionBank", "описание без вопроса не перенесено");
inline constexpr CTextId Matching = KVIL_TRANSLATE_NOOP("QuestionBank", "вопрос на соответствие не перенесён: в Kvil нет такого вопроса");
inline constexpr CTextId OtherType = KVIL_TRANSLATE_NOOP("QuestionBank", "вопрос типа «%1» не перенесён: в Kvil нет такого вопроса");
inline constexpr CTextId NoAnswers = KVIL_TRANSLATE_NOOP("QuestionBank", "вопрос без ответов не перенесён");
inline constexpr CTextId Feedback = KVIL_TRANSLATE_NOOP("QuestionBank", "отзывы к ответам отброшены: в Kvil их нет");
inline constexpr CTextId GeneralFeedback = KVIL_TRANSLATE_NOOP("QuestionBank", "общий отзыв к вопросу отброшен: в Kvil его нет");
inline constexpr CTextId NoRightAnswer = KVIL_TRANSLATE_NOOP("QuestionBank", "ни один ответ не приносит баллов");
inline constexpr CTextId Hash = KVIL_TRANSLATE_NOOP("QuestionBank", "«#» заменён на «＃»: в файле .kvil с # начинается комментарий");
inline constexpr CTextId Rounded = KVIL_TRANSLATE_NOOP("QuestionBank", "вес %1 % округлён до %2 из %3 баллов");
inline constexpr CTextId NotUtf8 = KVIL_TRANSLATE_NOOP("QuestionBank", "байты не в UTF-8 заменены на «�»");
inline constexpr CTextId Wildcard = KVIL_TRANSLATE_NOOP("QuestionBank", "«*» в ответе «%1» — шаблон Moodle, а в Kvil это просто знак");
inline constexpr CTextId UseCase = KVIL_TRANSLATE_NOOP("QuestionBank", "регистр букв в ответах не различается в Kvil");
inline constexpr CTextId Units = KVIL_TRANSLATE_NOOP("QuestionBank", "единицы измерения числа отброшены");
inline constexpr CTextId UntickedPoints = KVIL_TRANSLATE_NOOP("QuestionBank", "баллы за неотмеченный ответ (%1) не переносятся: в Moodle ответ даёт баллы, только когда отмечен");
inline constexpr CTextId NegativeTotal = KVIL_TRANSLATE_NOOP("QuestionBank", "наименьшая сумма теста %1 меньше нуля: в Moodle оценка за тест не бывает ниже нуля");
inline constexpr CTextId WeightClamped = KVIL_TRANSLATE_NOOP("QuestionBank", "%1 балла из %2: вес %3 % вне -100..100, записан как %4 %");
inline constexpr CTextId Directive = KVIL_TRANSLATE_NOOP("QuestionBank", "директива «%1» не переносится: в Moodle её нет");
inline constexpr CTextId MixedKinds = KVIL_TRANSLATE_NOOP("QuestionBank", "ответы @CASE и @ITEM в одном вопросе: перенесены как ответы %1");
inline constexpr CTextId EmptyQuestion = KVIL_TRANSLATE_NOOP("QuestionBank", "вопрос без ответов не переносится: в Moodle это не вопрос");
inline constexpr CTextId GiftPicture = KVIL_TRANSLATE_NOOP("QuestionBank", "картинка «%1» не переносится в GIFT");
inline constexpr CTextId GiftArrow = KVIL_TRANSLATE_NOOP("QuestionBank", "«->» в ответе заменено на «- >»: в GIFT оно значит соответствие");
inline constexpr CTextId GiftOneChoice = KVIL_TRANSLATE_NOOP("QuestionBank", "выбор из одного ответа в GIFT пишется как краткий ответ: он вернётся вопросом WORD");
inline constexpr CTextId GiftAnyNumber = KVIL_TRANSLATE_NOOP("QuestionBank", "ответ «*» к числу не переносится в GIFT");
inline constexpr CTextId GiftPoints = KVIL_TRANSLATE_NOOP("QuestionBank", "вопрос стоит %1, а из GIFT вернётся как %2: в GIFT у вопросов нет баллов, только доли");
inline constexpr CTextId GiftSamePoints = KVIL_TRANSLATE_NOOP("QuestionBank", "все вопросы стоят по %1, в GIFT — только доли: при импорте укажите --points %2");
inline constexpr CTextId MoodleWeight = KVIL_TRANSLATE_NOOP("QuestionBank", "вес %1 % не из списка Moodle: Moodle его округлит");
inline constexpr CTextId PictureLink = KVIL_TRANSLATE_NOOP("QuestionBank", "картинка по ссылке «%1» не перенесена: в файле её нет");
inline constexpr CTextId AnswerPicture = KVIL_TRANSLATE_NOOP("QuestionBank", "картинка в ответе не перенесена: в Kvil ответ — текст");
inline constexpr CTextId BadWeight = KVIL_TRANSLATE_NOOP("QuestionBank", "неверный вес «%1»: нужно число от -100 до 100");
inline constexpr CTextId BadNumber = KVIL_TRANSLATE_NOOP("QuestionBank", "неверное число «%1»");
}  // namespace BankText

// "1 балл", "2 балла", "5 баллов" (as the .kvil text's first comment writes them).
std::string PointsPhrase(std::int64_t points);
// The same as a message for the user.
CMessage PointsMessage(std::int64_t points);
