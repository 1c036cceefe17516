#pragma once
// A question bank between formats: what the readers of GIFT, Aiken and Moodle XML give, what a
// loaded .kvil test becomes for export, and the writer of the .kvil text an import makes.
// Weights are percentages as the formats write them; points appear only in the .kvil text.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    std::string message;  // UTF-8
    bool fault = false;
};

std::string NormalizeText(std::string_view text);

struct CBank {
    std::vector<CBankQuestion> questions;
    std::vector<CBankNote> notes;
    // A message may quote the file: it is kept as valid UTF-8 without control characters.
    void Note(long long line, std::string_view message) { notes.push_back({line, NormalizeText(message), false}); }
    void Fault(long long line, std::string_view message) { notes.push_back({line, NormalizeText(message), true}); }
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

// Messages of the bank's readers and writers, in one place; each "{}" is a value given in order.
namespace BankText {
inline constexpr std::string_view Essay = "вопрос-эссе не перенесён: в Kvil нет ответа свободным текстом";
inline constexpr std::string_view Description = "описание без вопроса не перенесено";
inline constexpr std::string_view Matching = "вопрос на соответствие не перенесён: в Kvil нет такого вопроса";
inline constexpr std::string_view OtherType = "вопрос типа «{}» не перенесён: в Kvil нет такого вопроса";
inline constexpr std::string_view NoAnswers = "вопрос без ответов не перенесён";
inline constexpr std::string_view Feedback = "отзывы к ответам отброшены: в Kvil их нет";
inline constexpr std::string_view GeneralFeedback = "общий отзыв к вопросу отброшен: в Kvil его нет";
inline constexpr std::string_view NoRightAnswer = "ни один ответ не приносит баллов";
inline constexpr std::string_view Hash = "«#» заменён на «＃»: в файле .kvil с # начинается комментарий";
inline constexpr std::string_view Rounded = "вес {} % округлён до {} из {} баллов";
inline constexpr std::string_view NotUtf8 = "байты не в UTF-8 заменены на «\xEF\xBF\xBD»";
inline constexpr std::string_view Wildcard = "«*» в ответе «{}» — шаблон Moodle, а в Kvil это просто знак";
inline constexpr std::string_view UseCase = "регистр букв в ответах не различается в Kvil";
inline constexpr std::string_view Units = "единицы измерения числа отброшены";
inline constexpr std::string_view UntickedPoints =
    "баллы за неотмеченный ответ ({}) не переносятся: в Moodle ответ даёт баллы, только когда отмечен";
inline constexpr std::string_view NegativeTotal =
    "наименьшая сумма теста {} меньше нуля: в Moodle оценка за тест не бывает ниже нуля";
inline constexpr std::string_view WeightClamped =
    "{} балла из {}: вес {} % вне -100..100, записан как {} %";
inline constexpr std::string_view Directive = "директива «{}» не переносится: в Moodle её нет";
inline constexpr std::string_view MixedKinds =
    "ответы @CASE и @ITEM в одном вопросе: перенесены как ответы {}";
inline constexpr std::string_view EmptyQuestion = "вопрос без ответов не переносится: в Moodle это не вопрос";
inline constexpr std::string_view GiftPicture = "картинка «{}» не переносится в GIFT";
inline constexpr std::string_view GiftArrow = "«->» в ответе заменено на «- >»: в GIFT оно значит соответствие";
inline constexpr std::string_view GiftOneChoice =
    "выбор из одного ответа в GIFT пишется как краткий ответ: он вернётся вопросом WORD";
inline constexpr std::string_view GiftAnyNumber = "ответ «*» к числу не переносится в GIFT";
inline constexpr std::string_view GiftPoints =
    "вопрос стоит {}, а из GIFT вернётся как {}: в GIFT у вопросов нет баллов, только доли";
inline constexpr std::string_view GiftSamePoints =
    "все вопросы стоят по {}, в GIFT — только доли: при импорте укажите --points {}";
inline constexpr std::string_view MoodleWeight = "вес {} % не из списка Moodle: Moodle его округлит";
inline constexpr std::string_view PictureLink = "картинка по ссылке «{}» не перенесена: в файле её нет";
inline constexpr std::string_view AnswerPicture = "картинка в ответе не перенесена: в Kvil ответ — текст";
inline constexpr std::string_view BadWeight = "неверный вес «{}»: нужно число от -100 до 100";
inline constexpr std::string_view BadNumber = "неверное число «{}»";
}  // namespace BankText

// "1 балл", "2 балла", "5 баллов".
std::string PointsPhrase(std::int64_t points);
// `text` with each "{}" replaced by the next of `values`.
std::string FormatText(std::string_view text, std::initializer_list<std::string_view> values);
