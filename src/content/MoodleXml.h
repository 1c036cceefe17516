// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Moodle XML question banks: multichoice (one or several answers), truefalse, shortanswer and
// numerical questions; texts in HTML become plain text, embedded pictures come along as bytes.
#include <string>
#include <string_view>
#include <vector>

#include "QuestionBank.h"

// The questions of a Moodle XML file. A fault in the XML ends the reading there (the questions
// whole before it are kept); a question that cannot be carried over is noted and left out.
CBank ReadMoodleXml(std::string_view bytes);
// Whether `bytes` begin like an XML document.
bool LooksLikeXml(std::string_view bytes);
// `bank` as a Moodle XML file; what it cannot hold is added to `notes`.
std::string WriteMoodleXml(const CBank& bank, std::vector<CBankNote>& notes);

// Base64 as Moodle embeds files; nothing when `text` is not Base64 (blanks and line ends apart).
std::optional<std::string> DecodeBase64(std::string_view text);
std::string EncodeBase64(std::string_view bytes);

namespace MoodleText {
inline constexpr CTextId NoQuiz = KVIL_TRANSLATE_NOOP("MoodleXml", "в файле нет элемента <quiz>");
inline constexpr CTextId BadPicture = KVIL_TRANSLATE_NOOP("MoodleXml", "картинка «%1» не в Base64: не перенесена");
}  // namespace MoodleText
