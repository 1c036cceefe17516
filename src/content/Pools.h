// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Pools of questions: "#! DRAW K" starts a pool of the questions after it, up to the next
// "#! DRAW" or the end of the file, and each try is given K of them, drawn from the try's seed.
// Questions outside every pool are always given.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Directives.h"
#include "Question.h"
#include "Shuffle.h"
#include "Warnings.h"

struct CPool {
    std::size_t first = 0;  // the first question of the pool, in the file's order
    std::size_t size = 0;  // how many questions it has
    std::size_t draw = 0;  // how many of them a try is given (at most `size`)
    long long line = 0;  // of its DRAW line; 0 where not known
    bool operator==(const CPool&) const = default;
};

// The pools of a test of `questionCount` questions with `settings`, in file order; a pool that
// asks for more questions than it has gives them all.
std::vector<CPool> PoolsOf(const CTestSettings& settings, std::size_t questionCount);

// The same with the line of each pool's DRAW line.
std::vector<CPool> PoolsOf(const CDirectives& directives, std::size_t questionCount);

// Warns of every pool that asks for more questions than it has, at its DRAW line.
void WarnOfPools(const CDirectives& directives, std::size_t questionCount, CWarnings& warnings);

// `count` different numbers of 0 ... size - 1, each set equally likely, ascending; count <= size.
std::vector<std::size_t> DrawSample(std::size_t size, std::size_t count, CShuffleRandom& random);

// The questions a try made from `seed` is given, in the file's order: all of them outside the
// pools, the drawn ones of each pool. The same seed, the same questions.
std::vector<std::size_t> GivenQuestions(const std::vector<CPool>& pools, std::size_t questionCount,
                                        std::uint64_t seed);

// The part of the test's consistency (α) each question belongs to: the questions of a pool share
// one, every other question has its own.
std::vector<std::size_t> PartsOf(const std::vector<CPool>& pools, std::size_t questionCount);

// The best points of each question differ within a pool: one entry per such pool.
struct CPoolMaxima {
    std::size_t pool = 0;  // its index in PoolsOf
    int lowest = 0;
    int highest = 0;
};
// The pools whose questions' best points differ (pupils would get different maxima).
// `best`: the best points of each question in the file's order.
std::vector<CPoolMaxima> UnevenPools(const std::vector<CPool>& pools, const std::vector<int>& best);
// The best points a question can give, as the checker and the maximum count them.
int BestPoints(const CQuestion& question);
