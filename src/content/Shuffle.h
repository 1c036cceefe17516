// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The random orders of a shuffled test: the answers of a question among the rows that hold
// answers, and the order in which the questions are shown.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "Question.h"

// A small generator of our own (SplitMix64): one seed gives the same orders with every compiler
// and standard library, which the standard distributions do not promise.
class CShuffleRandom {
public:
    explicit CShuffleRandom(std::uint64_t seed) : m_state(seed) {}
    std::uint64_t Next();
    // Uniform in 0 ... bound - 1; bound > 0.
    std::uint64_t Below(std::uint64_t bound);

private:
    std::uint64_t m_state;
};

// The seed of a load: the whole unsigned decimal number `fixed` when it is one (for repeatable
// orders), a fresh random one otherwise.
std::uint64_t ShuffleSeed(std::optional<std::string_view> fixed);

// A random order of the answers of `question` among the rows that hold answers; text lines keep
// their rows. Entry r is the item (in the file's order) shown in row r.
std::vector<std::uint32_t> ShuffledRows(const CQuestion& question, CShuffleRandom& random);

// A random order of `count` questions: entry p is the place in the file of the question shown p-th.
std::vector<std::size_t> ShuffledOrder(std::size_t count, CShuffleRandom& random);
