// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The test on paper: the variants printed from one seed, and each question's key (the answers that
// earn its most points, as the scoring counts them).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "Directives.h"
#include "Question.h"

// The settings a paper variant is made with: the test's own, its answers shuffled whether or not
// it asks for that (text lines and pictures keep their rows), and nothing of the screen (no
// navigation, no time limit).
CTestSettings VariantSettings(const CTestSettings& test);

// One seed per variant, made from `seed`: the same seed, the same variants.
std::vector<std::uint64_t> VariantSeeds(std::uint64_t seed, std::size_t count);

// The answer that earns a question its most points.
struct CBestAnswer {
    CAnswer answer;  // the items to mark (checked) and, for a typed question, the text to type
    std::vector<std::size_t> items;  // the marked items, in the file's order
    std::optional<std::size_t> typedItem;  // a typed question's winning "@ANSWER", when one earns points
    int points = 0;  // what CountPoints gives `answer`: BestPoints of the question
};

// The best answer of `question`: the highest-scoring choice of its @CASE answers (none when none
// earns more than nothing), every @ITEM worth more ticked than not, and for a typed question the
// "@ANSWER" text that earns the most as MatchTyped decides it.
CBestAnswer BestAnswer(const CQuestion& question);
