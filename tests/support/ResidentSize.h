// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The benchmarks' measure of memory: the resident size of this process.
#include <cstdio>
#include <unistd.h>

inline double ResidentMiB() {
    long size = 0, resident = 0;
    if (FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2)
            resident = 0;
        std::fclose(statm);
    }
    return resident * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
