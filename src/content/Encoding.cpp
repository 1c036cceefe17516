// SPDX-License-Identifier: GPL-3.0-or-later
#include "Encoding.h"

#include <algorithm>

#include "Codepage.h"

const char* EncodingName(CEncoding encoding) {
    switch (encoding) {
    case CEncoding::Utf8:
        return "utf-8";
    case CEncoding::Cp1251:
        return "cp1251";
    case CEncoding::Cp866:
        break;
    }
    return "cp866";
}

std::optional<CEncoding> EncodingByName(std::string_view name) {
    static constexpr struct {
        std::string_view name;
        CEncoding encoding;
    } kNames[] = {
        {"cp866", CEncoding::Cp866},         {"ibm866", CEncoding::Cp866}, {"866", CEncoding::Cp866},
        {"utf-8", CEncoding::Utf8},          {"utf8", CEncoding::Utf8},    {"cp1251", CEncoding::Cp1251},
        {"windows-1251", CEncoding::Cp1251}, {"1251", CEncoding::Cp1251},
    };
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    for (const auto& known : kNames) {
        if (known.name.size() == name.size() &&
            std::equal(name.begin(), name.end(), known.name.begin(),
                       [&](char a, char b) { return lower(a) == b; }))
            return known.encoding;
    }
    return std::nullopt;
}

void AppendDecodedLine(std::string_view raw, CEncoding encoding, std::string& out) {
    switch (encoding) {
    case CEncoding::Utf8:
        AppendUtf8Sanitized(raw, out);
        break;
    case CEncoding::Cp1251:
        AppendCp1251AsUtf8(raw, out);
        break;
    case CEncoding::Cp866:
        AppendCp866AsUtf8(raw, out);
        break;
    }
}
