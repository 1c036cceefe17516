// SPDX-License-Identifier: GPL-3.0-or-later
#include "Cp866Encoder.h"

#include <map>
#include <stdexcept>

#include "Codepage.h"

namespace {

// The UTF-8 form of each byte from 0x80 on, turned round.
const std::map<std::string, char, std::less<>>& HighBytes() {
    static const std::map<std::string, char, std::less<>> bytes = [] {
        std::map<std::string, char, std::less<>> map;
        for (int b = 0x80; b <= 0xFF; ++b)
            map.emplace(Cp866ToUtf8(std::string(1, static_cast<char>(b))), static_cast<char>(b));
        return map;
    }();
    return bytes;
}

}  // namespace

std::optional<std::string> TryToCp866(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const CUtf8Step step =
            ScanUtf8(reinterpret_cast<const unsigned char*>(utf8.data() + i), utf8.size() - i);
        if (!step.valid)
            return std::nullopt;
        if (step.codePoint < 0x80) {
            out += utf8[i];
        } else {
            const auto found = HighBytes().find(utf8.substr(i, step.length));
            if (found == HighBytes().end())
                return std::nullopt;
            out += found->second;
        }
        i += step.length;
    }
    return out;
}

std::string ToCp866(std::string_view utf8) {
    std::optional<std::string> bytes = TryToCp866(utf8);
    if (!bytes)
        throw std::invalid_argument("no cp866 form for \"" + std::string(utf8) + '"');
    return std::move(*bytes);
}
