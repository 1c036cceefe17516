#pragma once
// What a fuzz target checks beyond "no crash": a broken property traps, so the fuzzer keeps the input.
#define KVIL_CHECK(condition)                                                                                \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            __builtin_trap();                                                                                \
    } while (0)
