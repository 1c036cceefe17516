// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A class list beside a test (#! PUPILS "FILE"): one pupil a line, class, letter, surname and
// name, between tabs or ';'. Read as hostile input: bounded in size and in pupils, its encoding
// detected as a test's is, control characters dropped. The identification offers its surnames;
// the results window names those of its pupils who have no result.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

struct CListedPupil {
    std::string className;  // "1".."11", as a result file records it
    std::string letter;  // "А".."Е" as written, in capitals; may be empty
    std::string surname;
    std::string name;
    bool operator==(const CListedPupil&) const = default;
};

// A larger file is no class list.
constexpr std::size_t kMaxClassListSize = 1 << 20;
// Pupils beyond this many are left out.
constexpr std::size_t kMaxListedPupils = 5000;

// The pupils of the list `bytes` in file order. A line is skipped when it is blank, a comment
// ('#' first), or not a pupil: fewer than three cells, a class that is no number from 1 to 11, or
// no surname.
std::vector<CListedPupil> ParseClassList(std::string_view bytes);
// The list at `path`; false with `reason` (the system's text) when it cannot be read.
bool ReadClassList(const std::string& path, std::vector<CListedPupil>& pupils, std::string& reason);

// Whether `pupil` of the list is the one a result names (class, letter, surname and name; letter
// case does not matter).
bool IsListedPupil(const CListedPupil& pupil, std::string_view className, std::string_view letter,
                   std::string_view surname, std::string_view name);
