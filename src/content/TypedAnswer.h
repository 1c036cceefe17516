// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Typed answers: how a WORD question compares what the pupil typed with its "@ANSWER" texts, how a
// NUMBER question reads numbers, and which answer a typed text earns.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "ItemKind.h"

// The answer text that accepts any non-empty text not matched by an answer before it.
constexpr std::string_view kAnyAnswer = "*";
// The most characters the field takes.
constexpr std::size_t kMaxTypedCharacters = 200;

// `utf8` as WORD answers are compared: lower case by the folding table of Latin, Cyrillic and
// Greek letters (never the locale's), ё as е, leading and trailing spaces dropped and each run of
// spaces one space. Ill-formed UTF-8 is kept byte for byte.
std::string FoldForMatch(std::string_view utf8);
// The number `text` is: blanks around, an optional sign, digits with at most one decimal point or
// comma, an optional exponent ("-1,5e3"); nothing for anything else or for a number beyond double.
std::optional<double> ReadTypedNumber(std::string_view text);
// Whether `typed` is an answer at all to a question of `type`: a WORD question's text is not
// empty, a NUMBER question's is a number. Only such a text earns points or counts as answered.
bool IsTypedAnswerGiven(CQuestionType type, std::string_view typed);
// Whether the answer `accepted` (with `tolerance`, for NUMBER) accepts `typed`, which is an answer.
bool AnswerAccepts(CQuestionType type, std::string_view accepted, double tolerance, std::string_view typed);
// Whether the answer `earlier` (a text, or a NUMBER question's value with its tolerance) accepts
// every text that `later` accepts, so that `later` can never win.
bool AnswerCovers(CQuestionType type, std::string_view earlier, double earlierTolerance, std::string_view later,
                  double laterTolerance);
