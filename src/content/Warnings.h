#pragma once
// Warnings about a test file: what the loading accepts but the teacher almost surely did not mean.
// A warning never changes what is loaded; the checker shows them, the testing screen does not.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Message.h"

struct CWarning {
    std::int64_t line = 0;  // 1-based; a warning about the whole file points at line 1
    CMessage message;  // e.g. "в файле нет ни одного вопроса"
    bool operator==(const CWarning&) const = default;
};

// The text of every warning, in one place. %1, %2, ... stand for the values given where the warning
// is made, in order. To add a warning: one line here, and a call of CWarnings::Add where it is found.
namespace WarningText {
inline constexpr CTextId NoQuestions = KVIL_TRANSLATE_NOOP("Warnings", "в файле нет ни одного вопроса");
inline constexpr CTextId Omitted = KVIL_TRANSLATE_NOOP("Warnings", "ещё предупреждений, не показанных здесь: %1");
inline constexpr CTextId NoAnswers = KVIL_TRANSLATE_NOOP("Warnings", "у вопроса нет ни одного ответа: ученику нечего выбрать");
inline constexpr CTextId NoRadioPoints = KVIL_TRANSLATE_NOOP("Warnings", "ни один ответ @CASE не приносит баллов");
inline constexpr CTextId NoTypedAnswers = KVIL_TRANSLATE_NOOP("Warnings", "у вопроса %1 нет ни одного ответа @ANSWER: любой ответ даст 0 баллов");
inline constexpr CTextId NoTypedPoints = KVIL_TRANSLATE_NOOP("Warnings", "ни один ответ @ANSWER не приносит баллов");
inline constexpr CTextId SameAnswers = KVIL_TRANSLATE_NOOP("Warnings", "этот ответ принимает только то, что уже принимает ответ в строке %1: он никогда не сработает");
inline constexpr CTextId ManyRows = KVIL_TRANSLATE_NOOP("Warnings", "в вопросе %1 строк, больше %2: ученику придётся долго прокручивать его");
inline constexpr CTextId DashBeforeNumber = KVIL_TRANSLATE_NOOP("Warnings", "знак «%1» перед числом — не минус: прочитано %2, а не -%3");
inline constexpr CTextId DecimalNumber = KVIL_TRANSLATE_NOOP("Warnings", "«%1» прочитано как %2: баллы — только целые числа");
inline constexpr CTextId DecimalAsTwoNumbers = KVIL_TRANSLATE_NOOP("Warnings", "«%1» прочитано как два числа, %2 и %3: баллы — только целые числа");
inline constexpr CTextId ManyQuotes = KVIL_TRANSLATE_NOOP("Warnings", "в строке больше двух кавычек: будет показан текст «%1»");
inline constexpr CTextId LettersAfterCommand = KVIL_TRANSLATE_NOOP("Warnings", "«%1» прочитано как команда %2");
inline constexpr CTextId QuestionWord = KVIL_TRANSLATE_NOOP("Warnings", "«%1» прочитано как %2");
inline constexpr CTextId TwoQuestions = KVIL_TRANSLATE_NOOP("Warnings", "«%1» начинает два вопроса: RADIO и CHECK");
inline constexpr CTextId UnknownCoding = KVIL_TRANSLATE_NOOP("Warnings", "кодировка «%1» неизвестна, объявление не учтено; известны cp866, utf-8 и cp1251");
inline constexpr CTextId BoxDrawing = KVIL_TRANSLATE_NOOP("Warnings", "знаков псевдографики больше, чем букв: файл, видимо, не в cp866; объявите его кодировку первой "
    "строкой, например «# coding: utf-8» или «# coding: cp1251»");
inline constexpr CTextId TextTooLong = KVIL_TRANSLATE_NOOP("Warnings", "текст длиннее %1 символов (%2): на экране видны только первые %3 и «…»");
// Directive lines ("#! WORD arguments") that the program ignores. The texts of each word (its usage,
// what the pupil gets without it) are its row of the directive table (Directives.cpp); the three
// below are the middle of "директива WORD: TEXT; what the pupil gets".
inline constexpr CTextId UnknownDirective = KVIL_TRANSLATE_NOOP("Warnings", "неизвестная директива «%1»; строка не действует");
inline constexpr CTextId DirectiveUnclosedQuote = KVIL_TRANSLATE_NOOP("Warnings", "нет закрывающей кавычки");
inline constexpr CTextId DirectiveBadArgument = KVIL_TRANSLATE_NOOP("Warnings", "непонятный аргумент «%1»");
inline constexpr CTextId DirectiveRepeated = KVIL_TRANSLATE_NOOP("Warnings", "уже задана в строке %1");
// After DirectiveRepeated: the directive that holds, as its first line wrote it.
inline constexpr CTextId DirectiveKept = KVIL_TRANSLATE_NOOP("Warnings", "действует первая: %1");
}  // namespace WarningText

// The warnings of one load, gathered as they are found (not always in line order: a question's
// warnings are known only when it ends).
class CWarnings {
public:
    // Adds the warning `text` for `line`, its %1, %2, ... the `values` (cut short after 80
    // characters). Beyond the first 100 warnings, only counts them.
    void Add(std::int64_t line, CTextId text, std::initializer_list<std::string_view> values = {});
    // The same for a warning made whole by the caller.
    void Add(std::int64_t line, CMessage message);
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

// The message `text` with `values` for its %1, %2, ..., each value cut short after 80 characters.
CMessage FormatWarning(CTextId text, std::initializer_list<std::string_view> values);
