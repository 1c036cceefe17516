// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The result files of the journal benchmarks: pupil after pupil of one test, seven seconds apart.
#include <cstdint>
#include <random>
#include <string>

#include "ResultFile.h"

namespace kvil_bench {

// Pupil `n`'s result of "bench.kvil", `questions` questions worth 1 to 3 points each, the points
// drawn from `random`; with `answers`, the answer each chose (one of four, by the points).
inline CResultRecord BenchResult(int n, int questions, std::mt19937& random, bool answers) {
    CResultRecord record;
    const std::int64_t moment = 1798000000 + std::int64_t{n} * 7;
    record.finishedAt = moment;
    record.finished = LocalIsoTime(moment);
    record.test = "bench.kvil";
    record.surname = "Ученик" + std::to_string(n);
    record.name = "Имя";
    record.className = std::to_string(5 + n % 7);
    record.letter = "А";
    record.computer = "pc" + std::to_string(n % 30);
    record.elapsed = 600;
    for (int q = 0; q < questions; ++q) {
        const std::int64_t best = 1 + q % 3;
        record.best.push_back(best);
        const std::int64_t points = std::uniform_int_distribution<std::int64_t>(0, best)(random);
        record.points.push_back(points);
        record.total += points;
        record.maximum += best;
        if (answers)
            record.answers.push_back(ChosenAnswerCell({static_cast<int>(1 + (points + q) % 4)}));
    }
    return record;
}

}  // namespace kvil_bench
