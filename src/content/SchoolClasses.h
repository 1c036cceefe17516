// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The school classes a pupil names in the identification: the class list (1 to 11) and the letter
// list (А to Е), by the index the dialog's lists give. The dialog lists them, the report prints
// them and the result file records them from here.
#include <string>
#include <string_view>

#include "Message.h"

// The index of a list left without a choice.
constexpr int kNoClassChoice = -1;
constexpr int kClassCount = 11;
constexpr int kClassLetterCount = 6;

// The class list's entry at `index` (0..kClassCount-1): "1 (первый класс)" .. "11 (одиннадцатый
// класс)"; empty outside the list.
CMessage ClassEntry(int index);
// The class number the report prints for `index`: index + 1, wrapping as 32-bit arithmetic does.
int ClassNumber(int index);
// The letter the report prints for `index`: the character whose Windows-1251 code is
// (index - 64) mod 256, so that the list's indices 0..5 give А..Е.
std::string ClassLetter(int index);

// What a result file records: "1".."11" and "А".."Е" for an entry of the lists, empty for none
// or an index outside them.
std::string RecordedClass(int index);
std::string RecordedLetter(int index);
