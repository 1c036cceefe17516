// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a large test description file: gen_large_test OUTPUT [MEGABYTES [ENCODING]] (default 130
// megabytes of cp866; ENCODING cp866, cp1251 or utf-8 writes the same test in that encoding).
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>

#include "LargeTest.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "Usage: %s OUTPUT [MEGABYTES [ENCODING]]\n", argv[0]);
        return 2;
    }
    CEncoding encoding = CEncoding::Cp866;
    if (argc == 4) {
        const std::optional<CEncoding> named = EncodingByName(argv[3]);
        if (!named) {
            std::fprintf(stderr, "%s: unknown encoding '%s'\n", argv[0], argv[3]);
            return 2;
        }
        encoding = *named;
    }
    std::uint64_t megabytes = 130;
    if (argc >= 3) {
        char* end = nullptr;
        megabytes = std::strtoull(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0' || megabytes == 0 || megabytes > (1u << 20)) {
            std::fprintf(stderr, "%s: bad size '%s'\n", argv[0], argv[2]);
            return 2;
        }
    }
    std::FILE* file = std::fopen(argv[1], "wb");
    if (!file) {
        std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(errno));
        return 1;
    }
    try {
        const std::int64_t questions = kvil_bench::CLargeTestWriter(866, encoding).Write(file, megabytes * 1000 * 1000);
        if (std::fclose(file) != 0) {
            std::fprintf(stderr, "%s: %s\n", argv[1], std::strerror(errno));
            return 1;
        }
        std::printf("%s: %lld questions\n", argv[1], static_cast<long long>(questions));
    } catch (const std::exception& e) {
        std::fclose(file);
        std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
        return 1;
    }
    return 0;
}
