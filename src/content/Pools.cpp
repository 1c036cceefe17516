// SPDX-License-Identifier: GPL-3.0-or-later
#include "Pools.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "TestSummary.h"

namespace {

constexpr CTextId kPoolTooSmall =
    KVIL_TRANSLATE_NOOP("Pools", "директива DRAW: в группе вопросов %1, выбрать %2 нельзя; даются все");

// The draw has its own stream of the seed, so the orders of SHUFFLE stay what they are without DRAW.
constexpr std::uint64_t kDrawStream = 0x6A09E667F3BCC909ull;

// The end of the pool that mark `m` starts: the next mark's place, or the end of the questions.
std::size_t PoolEnd(const std::vector<CDrawMark>& marks, std::size_t m, std::size_t questionCount) {
    return m + 1 < marks.size() ? std::min(marks[m + 1].first, questionCount) : questionCount;
}

}  // namespace

namespace {

// The lines of the DRAW lines understood: the settings' marks are their records, in the same order.
std::vector<long long> DrawLines(const CDirectives& directives) {
    std::vector<long long> lines;
    for (const CDirective& directive : directives.understood)
        if (directive.word == "DRAW")
            lines.push_back(directive.line);
    return lines;
}

}  // namespace

std::vector<CPool> PoolsOf(const CDirectives& directives, std::size_t questionCount) {
    const std::vector<long long> lines = DrawLines(directives);
    const std::vector<CDrawMark>& marks = directives.settings.draws;
    std::vector<CPool> pools;
    for (std::size_t m = 0; m < marks.size(); ++m) {
        if (marks[m].count <= 0)
            continue;
        const std::size_t first = std::min(marks[m].first, questionCount);
        const std::size_t size = PoolEnd(marks, m, questionCount) - first;
        pools.push_back({first, size, std::min(size, static_cast<std::size_t>(marks[m].count)),
                         m < lines.size() ? lines[m] : 0});
    }
    return pools;
}

std::vector<CPool> PoolsOf(const CTestSettings& settings, std::size_t questionCount) {
    CDirectives directives;
    directives.settings = settings;
    return PoolsOf(directives, questionCount);
}

void WarnOfPools(const CDirectives& directives, std::size_t questionCount, CWarnings& warnings) {
    const std::vector<CDrawMark>& marks = directives.settings.draws;
    std::size_t m = 0;
    for (const CPool& pool : PoolsOf(directives, questionCount)) {
        while (marks[m].count <= 0)
            ++m;
        if (static_cast<std::size_t>(marks[m].count) > pool.size)
            warnings.Add(pool.line, kPoolTooSmall, {std::to_string(pool.size), std::to_string(marks[m].count)});
        ++m;
    }
}

std::vector<std::size_t> DrawSample(std::size_t size, std::size_t count, CShuffleRandom& random) {
    // The first `count` steps of a Fisher-Yates shuffle.
    std::vector<std::size_t> all(size);
    std::iota(all.begin(), all.end(), std::size_t{0});
    count = std::min(count, size);
    for (std::size_t i = 0; i < count; ++i)
        std::swap(all[i], all[i + static_cast<std::size_t>(random.Below(size - i))]);
    all.resize(count);
    std::sort(all.begin(), all.end());
    return all;
}

std::vector<std::size_t> GivenQuestions(const std::vector<CPool>& pools, std::size_t questionCount,
                                        std::uint64_t seed) {
    CShuffleRandom random(seed ^ kDrawStream);
    std::vector<std::size_t> given;
    std::size_t next = 0;
    for (const CPool& pool : pools) {
        for (; next < pool.first; ++next)
            given.push_back(next);
        for (const std::size_t drawn : DrawSample(pool.size, pool.draw, random))
            given.push_back(pool.first + drawn);
        next = pool.first + pool.size;
    }
    for (; next < questionCount; ++next)
        given.push_back(next);
    return given;
}

std::vector<std::size_t> PartsOf(const std::vector<CPool>& pools, std::size_t questionCount) {
    std::vector<std::size_t> parts(questionCount);
    std::size_t part = 0;
    auto pool = pools.begin();
    for (std::size_t q = 0; q < questionCount; ++q) {
        while (pool != pools.end() && q >= pool->first + pool->size)
            ++pool;
        const bool inPool = pool != pools.end() && q >= pool->first;
        parts[q] = part;
        // The next question starts a new part unless it is of the same pool.
        if (!inPool || q + 1 >= pool->first + pool->size)
            ++part;
    }
    return parts;
}

int BestPoints(const CQuestion& question) {
    CTestSummary summary;
    AddToSummary(summary, question);
    return static_cast<int>(summary.maxPoints);
}

std::vector<CPoolMaxima> UnevenPools(const std::vector<CPool>& pools, const std::vector<int>& best) {
    std::vector<CPoolMaxima> uneven;
    for (std::size_t p = 0; p < pools.size(); ++p) {
        const std::size_t first = pools[p].first, end = std::min(first + pools[p].size, best.size());
        if (first >= end)
            continue;
        const auto [lowest, highest] = std::minmax_element(best.begin() + first, best.begin() + end);
        if (*lowest != *highest)
            uneven.push_back({p, *lowest, *highest});
    }
    return uneven;
}
