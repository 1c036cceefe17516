// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The kinds of the items of a question and the type words of questions. Every concern that
// differs by kind (parsing, scoring, showing, shuffling, summing, dumping) decides it in a
// `switch` without a default, so that a new kind is one value here and the compiler names every
// place that has no branch for it yet.
#include <cstdint>

enum class CItemKind : std::uint8_t {
    Text = 0,  // "@TEXT": a line of static text
    Radio = 1,  // "@CASE": one answer of a single choice
    Check = 2,  // "@ITEM": one answer of a multiple choice
    Picture = 3,  // "@PICTURE": a picture, its text the alternative text
    Answer = 4,  // "@ANSWER": an accepted typed answer of a WORD or NUMBER question
};

// The kinds under their short names.
constexpr CItemKind ITEM_TEXT = CItemKind::Text;
constexpr CItemKind ITEM_RADIO = CItemKind::Radio;
constexpr CItemKind ITEM_CHECK = CItemKind::Check;
constexpr CItemKind ITEM_PICTURE = CItemKind::Picture;
constexpr CItemKind ITEM_ANSWER = CItemKind::Answer;

// "text", "radio", "check", "picture", "answer"; nullptr for a value that is no kind (a question can be given one
// by hand, and the scoring and the view report it).
const char* ItemKindName(CItemKind kind);
// True for a kind that the pupil answers.
bool IsAnswerKind(CItemKind kind);

// The word after "@QUESTION" that began the question.
enum class CQuestionType : std::uint8_t {
    Radio,  // "RADIO"
    Check,  // "CHECK"
    Word,  // "WORD": the pupil types a word or phrase
    Number,  // "NUMBER": the pupil types a number
};

// "RADIO", "CHECK", "WORD", "NUMBER".
const char* QuestionTypeName(CQuestionType type);
// True for the types whose answer the pupil types into one field.
bool IsTypedQuestion(CQuestionType type);
