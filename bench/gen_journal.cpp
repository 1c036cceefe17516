// SPDX-License-Identifier: GPL-3.0-or-later
// A journal folder for timing `kvil --journal` as a whole process: FILES version-2 result files of
// one QUESTIONS-question test, with its digest and the answers each pupil chose.
//
// gen_journal FOLDER [FILES [QUESTIONS]]; FOLDER must exist.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>

#include "ResultFile.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "gen_journal FOLDER [FILES [QUESTIONS]]\n");
        return 2;
    }
    const std::string folder = argv[1];
    const int files = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50000;
    const int questions = argc > 3 ? std::max(1, std::atoi(argv[3])) : 40;
    std::mt19937 random(15);
    for (int n = 0; n < files; ++n) {
        CResultRecord record;
        const std::int64_t moment = 1798000000 + n * 7;
        record.finishedAt = moment;
        record.finished = LocalIsoTime(moment);
        record.test = "bench.kvil";
        record.surname = "Ученик" + std::to_string(n);
        record.name = "Имя";
        record.className = std::to_string(5 + n % 7);
        record.letter = "А";
        record.computer = "pc" + std::to_string(n % 30);
        record.elapsed = 600;
        record.digest = std::string(64, 'b');
        for (int q = 0; q < questions; ++q) {
            const std::int64_t best = 1 + q % 3;
            record.best.push_back(best);
            const std::int64_t points = std::uniform_int_distribution<std::int64_t>(0, best)(random);
            record.points.push_back(points);
            record.total += points;
            record.maximum += best;
            record.answers.push_back(ChosenAnswerCell({static_cast<int>(1 + (points + q) % 4)}));
        }
        char part[8];
        std::snprintf(part, sizeof part, "%06d", n);
        std::ofstream(folder + "/" + ResultFileName(record, part), std::ios::binary) << ResultFileBytes(record);
    }
    return 0;
}
