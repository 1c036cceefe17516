// SPDX-License-Identifier: GPL-3.0-or-later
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
inline constexpr CTextId UnknownEscape = KVIL_TRANSLATE_NOOP("GiftFormat", "неизвестная escape-последовательность «\\%1»");
inline constexpr CTextId Unclosed = KVIL_TRANSLATE_NOOP("GiftFormat", "нет закрывающей «}» у блока ответов");
inline constexpr CTextId StrayClose = KVIL_TRANSLATE_NOOP("GiftFormat", "«}» без открывающей «{»");
inline constexpr CTextId Nested = KVIL_TRANSLATE_NOOP("GiftFormat", "«{» внутри блока ответов");
inline constexpr CTextId TwoBlocks = KVIL_TRANSLATE_NOOP("GiftFormat", "второй блок ответов в одном вопросе");
inline constexpr CTextId UnclosedName = KVIL_TRANSLATE_NOOP("GiftFormat", "нет закрывающего «::» у имени вопроса");
inline constexpr CTextId ExpectedMarker = KVIL_TRANSLATE_NOOP("GiftFormat", "ответ должен начинаться с «=» или «~»: «%1»");
inline constexpr CTextId UnclosedWeight = KVIL_TRANSLATE_NOOP("GiftFormat", "нет закрывающего «%» у веса");
inline constexpr CTextId NumberRange = KVIL_TRANSLATE_NOOP("GiftFormat", "у диапазона «%1» начало больше конца");
inline constexpr CTextId TildeInNumber = KVIL_TRANSLATE_NOOP("GiftFormat", "«~» в ответе-числе: у числа все ответы с «=»");
}  // namespace GiftText
