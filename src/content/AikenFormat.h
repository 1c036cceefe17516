// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The Aiken format of question banks: a question on one line, its options lettered "A." or "A)",
// then "ANSWER: X"; questions apart by blank lines.
#include <string_view>

#include "QuestionBank.h"

// The questions of an Aiken file (one choice, the right option 100 %); a faulty question is
// left out with a fault on its line and the reading goes on after the next blank line.
CBank ReadAiken(std::string_view bytes);
// Whether `bytes` look like an Aiken file: a line "ANSWER: X" after lettered options.
bool LooksLikeAiken(std::string_view bytes);

namespace AikenText {
inline constexpr CTextId NoAnswerLine = KVIL_TRANSLATE_NOOP("AikenFormat", "нет строки «ANSWER: буква» после вариантов");
inline constexpr CTextId NoOptions = KVIL_TRANSLATE_NOOP("AikenFormat", "у вопроса нет вариантов «A. текст»");
inline constexpr CTextId BadOption = KVIL_TRANSLATE_NOOP("AikenFormat", "ожидался вариант «%1. текст» или «ANSWER: буква»: «%2»");
inline constexpr CTextId UnknownLetter = KVIL_TRANSLATE_NOOP("AikenFormat", "в «ANSWER: %1» нет такого варианта");
}  // namespace AikenText
