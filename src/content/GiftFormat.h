#pragma once
// Moodle's GIFT text format of question banks, read and written as Moodle reads it: questions
// apart by blank lines, "//" comment lines, "::name::", an answer block in braces.
#include <string>
#include <string_view>
#include <vector>

#include "QuestionBank.h"

// The questions of a GIFT file; what is not carried over, and every fault, is a note on its line.
// A faulty question is left out and the reading goes on with the next.
CBank ReadGift(std::string_view bytes);

// `bank` as a GIFT file (UTF-8). What GIFT cannot hold is added to `notes` on the bank's lines.
std::string WriteGift(const CBank& bank, std::vector<CBankNote>& notes);

namespace GiftText {
inline constexpr std::string_view UnknownEscape = "неизвестная escape-последовательность «\\{}»";
inline constexpr std::string_view Unclosed = "нет закрывающей «}» у блока ответов";
inline constexpr std::string_view StrayClose = "«}» без открывающей «{»";
inline constexpr std::string_view Nested = "«{» внутри блока ответов";
inline constexpr std::string_view TwoBlocks = "второй блок ответов в одном вопросе";
inline constexpr std::string_view UnclosedName = "нет закрывающего «::» у имени вопроса";
inline constexpr std::string_view ExpectedMarker = "ответ должен начинаться с «=» или «~»: «{}»";
inline constexpr std::string_view UnclosedWeight = "нет закрывающего «%» у веса";
inline constexpr std::string_view NumberRange = "у диапазона «{}» начало больше конца";
inline constexpr std::string_view TildeInNumber = "«~» в ответе-числе: у числа все ответы с «=»";
}  // namespace GiftText
