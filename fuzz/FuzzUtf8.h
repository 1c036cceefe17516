// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A check the fuzz targets over the content layer share: whether a text is valid UTF-8.
#include <cstddef>
#include <string_view>

#include "Codepage.h"

// True when `text` is valid UTF-8 throughout, as the code pages' scanner reads it.
inline bool IsUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    for (std::size_t i = 0; i < text.size();) {
        const CUtf8Step step = ScanUtf8(s + i, text.size() - i);
        if (!step.valid)
            return false;
        i += step.length;
    }
    return true;
}
