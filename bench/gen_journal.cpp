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

#include "BenchResult.h"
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
        CResultRecord record = kvil_bench::BenchResult(n, questions, random, true);
        record.digest = std::string(64, 'b');
        char part[12];
        std::snprintf(part, sizeof part, "%06d", n);
        std::ofstream(folder + "/" + ResultFileName(record, part), std::ios::binary) << ResultFileBytes(record);
    }
    return 0;
}
