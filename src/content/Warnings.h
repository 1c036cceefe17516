// SPDX-License-Identifier: GPL-3.0-or-later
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
// A wrong key: numbers the scan finds where the teacher did not write them, answers that cannot
// all be right, points that cannot be earned. The number texts take NumberFirst or NumberSecond,
// what the scan read, and CaseForm or ItemForm.
inline constexpr CTextId NumberInText = KVIL_TRANSLATE_NOOP("Warnings", "перед текстом нет %1: прочитано %2 из текста в кавычках; баллы пишутся перед текстом: %3");
inline constexpr CTextId NumberAfterText = KVIL_TRANSLATE_NOOP("Warnings", "перед текстом нет %1: прочитано %2 после текста; баллы пишутся перед текстом: %3");
inline constexpr CTextId StrayNumberAfterText = KVIL_TRANSLATE_NOOP("Warnings", "число %1 после текста не читается: баллы ответа — %2; баллы пишутся перед текстом: %3");
inline constexpr CTextId NumberAsWord = KVIL_TRANSLATE_NOOP("Warnings", "«%1» — число словом, а баллы читаются только из цифр: прочитано %2; напишите цифрами: %3");
inline constexpr CTextId NumberFirst = KVIL_TRANSLATE_NOOP("Warnings", "числа баллов");
inline constexpr CTextId NumberSecond = KVIL_TRANSLATE_NOOP("Warnings", "второго числа баллов");
inline constexpr CTextId CaseForm = KVIL_TRANSLATE_NOOP("Warnings", "@CASE 1 \"текст\"");
inline constexpr CTextId ItemForm = KVIL_TRANSLATE_NOOP("Warnings", "@ITEM 1 0 \"текст\"");
inline constexpr CTextId ReadFromText = KVIL_TRANSLATE_NOOP("Warnings", "%1 из текста");
inline constexpr CTextId ReadTwo = KVIL_TRANSLATE_NOOP("Warnings", "%1 и %2");
inline constexpr CTextId ManyBestRadio = KVIL_TRANSLATE_NOOP("Warnings", "в вопросе RADIO %1 ответа по %2 баллов, а выбрать можно только один; если верных ответов "
    "несколько, начните вопрос словами @QUESTION CHECK и пишите ответы @ITEM");
inline constexpr CTextId ItemInRadio = KVIL_TRANSLATE_NOOP("Warnings", "@ITEM в вопросе RADIO: этот ответ можно отметить вместе с другими; в вопросе RADIO ответы "
    "пишутся @CASE");
inline constexpr CTextId CaseInCheck = KVIL_TRANSLATE_NOOP("Warnings", "@CASE в вопросе CHECK: из таких ответов можно выбрать только один; в вопросе CHECK ответы "
    "пишутся @ITEM");
inline constexpr CTextId BestNotPositive = KVIL_TRANSLATE_NOOP("Warnings", "лучший результат вопроса — %1 баллов: за него нельзя получить ни одного балла; проверьте числа "
    "ответов");
inline constexpr CTextId GradeAboveMaximum = KVIL_TRANSLATE_NOOP("Warnings", "директива GRADE: наименьший балл %1 больше наибольшего итога теста (%2); оценку «%3» не получит "
    "никто");
inline constexpr CTextId GradeMarkRepeated = KVIL_TRANSLATE_NOOP("Warnings", "директива GRADE: оценка «%1» уже задана в строке %2; действует меньший наименьший балл, %3");
inline constexpr CTextId ShortDetection = KVIL_TRANSLATE_NOOP("Warnings", "кодировка определена по %1 байтам: cp866; если файл в Windows-1251, добавьте первой строкой "
    "# coding: cp1251");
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
