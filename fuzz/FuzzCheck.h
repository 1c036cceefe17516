// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What every fuzz target checks with: a property that does not hold traps, so that the fuzzer
// keeps the input as a crash.
#define KVIL_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            __builtin_trap();                                                                                \
    } while (0)
