// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalPools.h"

#include <exception>
#include <filesystem>

#include "Pools.h"
#include "TestLoader.h"

namespace {

// The folder that holds `folder`.
std::filesystem::path ParentOf(const std::string& folder) {
    std::filesystem::path path = std::filesystem::absolute(folder).lexically_normal();
    if (!path.has_filename())
        path = path.parent_path();
    return path.parent_path();
}

}  // namespace

void FindPartsBeside(const std::string& folder, std::vector<CJournalTest>& tests) {
    std::filesystem::path parent;
    try {
        parent = ParentOf(folder);
    } catch (const std::exception&) {
        return;
    }
    for (CJournalTest& test : tests) {
        test.partOf.clear();
        // Only a name, never a path that a result file could point anywhere with.
        const std::filesystem::path name = std::filesystem::path(test.test).filename();
        if (test.digest.empty() || name.empty() || name == "." || name == "..")
            continue;
        try {
            const CLoadedTest loaded = LoadTestFile((parent / name).string());
            if (loaded.error || loaded.digest != test.digest || loaded.questions.size() != test.questions)
                continue;
            test.partOf = PartsOf(PoolsOf(loaded.directives, loaded.questions.size()), loaded.questions.size());
        } catch (const std::exception&) {
            // No readable test of that name: the results keep α over every question.
        }
    }
}
