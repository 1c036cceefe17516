#pragma once
// Warnings about a test file: what the loading accepts but the teacher almost surely did not mean.
// A warning never changes what is loaded; the checker shows them, the testing screen does not.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

struct CWarning {
    std::int64_t line = 0;  // 1-based; a warning about the whole file points at line 1
    std::string message;  // UTF-8, e.g. "в файле нет ни одного вопроса"
    bool operator==(const CWarning&) const = default;
};

// The text of every warning, in one place. Each "{}" stands for a value given where the warning is
// made, in order. To add a warning: one line here, and a call of CWarnings::Add where it is found.
namespace WarningText {
inline constexpr std::string_view NoQuestions = "в файле нет ни одного вопроса";
inline constexpr std::string_view Omitted = "ещё предупреждений, не показанных здесь: {}";
inline constexpr std::string_view NoAnswers = "у вопроса нет ни одного ответа: ученику нечего выбрать";
inline constexpr std::string_view NoRadioPoints = "ни один ответ @CASE не приносит баллов";
inline constexpr std::string_view ManyRows =
    "в вопросе {} строк, больше {}: ученику придётся долго прокручивать его";
inline constexpr std::string_view DashBeforeNumber =
    "знак «{}» перед числом — не минус: прочитано {}, а не -{}";
inline constexpr std::string_view DecimalNumber = "«{}» прочитано как {}: баллы — только целые числа";
inline constexpr std::string_view DecimalAsTwoNumbers =
    "«{}» прочитано как два числа, {} и {}: баллы — только целые числа";
inline constexpr std::string_view ManyQuotes = "в строке больше двух кавычек: будет показан текст «{}»";
inline constexpr std::string_view LettersAfterCommand = "«{}» прочитано как команда {}";
inline constexpr std::string_view QuestionWord = "«{}» прочитано как {}";
inline constexpr std::string_view TwoQuestions = "«{}» начинает два вопроса: RADIO и CHECK";
inline constexpr std::string_view UnknownCoding =
    "кодировка «{}» неизвестна, объявление не учтено; известны cp866, utf-8 и cp1251";
inline constexpr std::string_view BoxDrawing =
    "знаков псевдографики больше, чем букв: файл, видимо, не в cp866; объявите его кодировку первой "
    "строкой, например «# coding: utf-8» или «# coding: cp1251»";
inline constexpr std::string_view TextTooLong =
    "текст длиннее {} символов ({}): на экране видны только первые {} и «…»";
// A wrong key: numbers the scan finds where the teacher did not write them, answers that cannot
// all be right, points that cannot be earned. "{}" of the number texts: "числа баллов" or
// "второго числа баллов", then what the scan read, then the form of the command.
inline constexpr std::string_view NumberInText =
    "перед текстом нет {}: прочитано {} из текста в кавычках; баллы пишутся перед текстом: {}";
inline constexpr std::string_view NumberAfterText =
    "перед текстом нет {}: прочитано {} после текста; баллы пишутся перед текстом: {}";
inline constexpr std::string_view StrayNumberAfterText =
    "число {} после текста не читается: баллы ответа — {}; баллы пишутся перед текстом: {}";
inline constexpr std::string_view NumberAsWord =
    "«{}» — число словом, а баллы читаются только из цифр: прочитано {}; напишите цифрами: {}";
inline constexpr std::string_view ManyBestRadio =
    "в вопросе RADIO {} ответа по {} баллов, а выбрать можно только один; если верных ответов "
    "несколько, начните вопрос словами @QUESTION CHECK и пишите ответы @ITEM";
inline constexpr std::string_view ItemInRadio =
    "@ITEM в вопросе RADIO: этот ответ можно отметить вместе с другими; в вопросе RADIO ответы "
    "пишутся @CASE";
inline constexpr std::string_view CaseInCheck =
    "@CASE в вопросе CHECK: из таких ответов можно выбрать только один; в вопросе CHECK ответы "
    "пишутся @ITEM";
inline constexpr std::string_view BestNotPositive =
    "лучший результат вопроса — {} баллов: за него нельзя получить ни одного балла; проверьте числа "
    "ответов";
inline constexpr std::string_view GradeAboveMaximum =
    "директива GRADE: наименьший балл {} больше наибольшего итога теста ({}); оценку «{}» не получит "
    "никто";
inline constexpr std::string_view GradeMarkRepeated =
    "директива GRADE: оценка «{}» уже задана в строке {}; действует меньший наименьший балл, {}";
inline constexpr std::string_view ShortDetection =
    "кодировка определена по {} байтам: cp866; если файл в Windows-1251, добавьте первой строкой "
    "# coding: cp1251";
// Directive lines ("#! WORD arguments") that the program ignores. The texts of each word (its usage,
// what the pupil gets without it) are its row of the directive table (Directives.cpp); the three
// below are the middle of "директива WORD: TEXT; what the pupil gets".
inline constexpr std::string_view UnknownDirective = "неизвестная директива «{}»; строка не действует";
inline constexpr std::string_view DirectiveUnclosedQuote = "нет закрывающей кавычки";
inline constexpr std::string_view DirectiveBadArgument = "непонятный аргумент «{}»";
inline constexpr std::string_view DirectiveRepeated = "уже задана в строке {}";
}  // namespace WarningText

// The warnings of one load, gathered as they are found (not always in line order: a question's
// warnings are known only when it ends).
class CWarnings {
public:
    // Adds the warning `text` for `line`, each "{}" replaced by the next of `values` (cut short
    // after 80 characters). Beyond the first 100 warnings, only counts them.
    void Add(std::int64_t line, std::string_view text, std::initializer_list<std::string_view> values = {});
    // Puts `first` before every warning added so far, as if they had been added first (those then
    // beyond the first 100 are only counted): for warnings known only at the end that come first.
    void AddFirst(std::vector<CWarning> first);
    // Every warning kept, in line order (those of one line in the order they were found), and
    // last the number of those only counted; leaves none.
    std::vector<CWarning> TakeInLineOrder();
    bool Empty() const { return m_warnings.empty(); }

private:
    std::vector<CWarning> m_warnings;
    std::int64_t m_omitted = 0;
    std::int64_t m_lastLine = 0;  // the last line of those only counted
};

// `text` with each "{}" replaced by the next of `values` (a "{}" beyond them stays as it is).
std::string FormatWarning(std::string_view text, std::initializer_list<std::string_view> values);
