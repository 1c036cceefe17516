// SPDX-License-Identifier: GPL-3.0-or-later
#include "Codepage.h"

#include <array>
#include <bit>
#include <cstring>

namespace {

// Unicode of the bytes 0x80..0xFF; the lower half of both code pages is ASCII.
constexpr char16_t kCp866High[128] = {
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // 80 АБВГДЕЖЗ
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // 88 ИЙКЛМНОП
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // 90 РСТУФХЦЧ
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // 98 ШЩЪЫЬЭЮЯ
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // A0 абвгдежз
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // A8 ийклмноп
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0 ░▒▓│┤╡╢╖
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8 ╕╣║╗╝╜╛┐
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0 └┴┬├─┼╞╟
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8 ╚╔╩╦╠═╬╧
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0 ╨╤╥╙╘╒╓╫
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8 ╪┘┌█▄▌▐▀
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // E0 рстуфхцч
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // E8 шщъыьэюя
    0x0401, 0x0451, 0x0404, 0x0454, 0x0407, 0x0457, 0x040E, 0x045E,  // F0 ЁёЄєЇїЎў
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x2116, 0x00A4, 0x25A0, 0x00A0,  // F8 °∙·√№¤■.
};
constexpr char16_t kCp1251High[128] = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021,  // 80 ЂЃ‚ѓ„…†‡
    0x20AC, 0x2030, 0x0409, 0x2039, 0x040A, 0x040C, 0x040B, 0x040F,  // 88 €‰Љ‹ЊЌЋЏ
    0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  // 90 ђ‘’“”•–—
    0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F,  // 98 .™љ›њќћџ
    0x00A0, 0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7,  // A0 .ЎўЈ¤Ґ¦§
    0x0401, 0x00A9, 0x0404, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x0407,  // A8 Ё©Є«¬.®Ї
    0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6, 0x00B7,  // B0 °±Ііґµ¶·
    0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,  // B8 ё№є»јЅѕї
    0x0410, 0x0411, 0x0412, 0x0413, 0x0414, 0x0415, 0x0416, 0x0417,  // C0 АБВГДЕЖЗ
    0x0418, 0x0419, 0x041A, 0x041B, 0x041C, 0x041D, 0x041E, 0x041F,  // C8 ИЙКЛМНОП
    0x0420, 0x0421, 0x0422, 0x0423, 0x0424, 0x0425, 0x0426, 0x0427,  // D0 РСТУФХЦЧ
    0x0428, 0x0429, 0x042A, 0x042B, 0x042C, 0x042D, 0x042E, 0x042F,  // D8 ШЩЪЫЬЭЮЯ
    0x0430, 0x0431, 0x0432, 0x0433, 0x0434, 0x0435, 0x0436, 0x0437,  // E0 абвгдежз
    0x0438, 0x0439, 0x043A, 0x043B, 0x043C, 0x043D, 0x043E, 0x043F,  // E8 ийклмноп
    0x0440, 0x0441, 0x0442, 0x0443, 0x0444, 0x0445, 0x0446, 0x0447,  // F0 рстуфхцч
    0x0448, 0x0449, 0x044A, 0x044B, 0x044C, 0x044D, 0x044E, 0x044F,  // F8 шщъыьэюя
};

// The UTF-8 form of one character of the Basic Multilingual Plane in one word: its bytes in
// memory order in the low three bytes, its length in the high byte.
constexpr std::uint32_t PackUtf8(char32_t c) {
    std::uint8_t bytes[3] = {};
    std::uint32_t length = 0;
    if (c < 0x80) {
        bytes[0] = static_cast<std::uint8_t>(c);
        length = 1;
    } else if (c < 0x800) {
        bytes[0] = static_cast<std::uint8_t>(0xC0 | (c >> 6));
        bytes[1] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
        length = 2;
    } else {
        bytes[0] = static_cast<std::uint8_t>(0xE0 | (c >> 12));
        bytes[1] = static_cast<std::uint8_t>(0x80 | ((c >> 6) & 0x3F));
        bytes[2] = static_cast<std::uint8_t>(0x80 | (c & 0x3F));
        length = 3;
    }
    if constexpr (std::endian::native == std::endian::little)
        return bytes[0] | bytes[1] << 8 | bytes[2] << 16 | length << 24;
    else
        return static_cast<std::uint32_t>(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | length;
}

constexpr std::uint32_t PackedLength(std::uint32_t packed) {
    return std::endian::native == std::endian::little ? packed >> 24 : packed & 0xFF;
}

// The capital of the lower-case letters of cp1251; any other character itself.
constexpr char32_t UpperCp1251Letter(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= 0x0430 && c <= 0x044F))
        return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F)
        return c - 0x50;
    return c == 0x0491 ? 0x0490 : c;
}

// `undefined`: the byte that the code page leaves without a character, decoded as U+FFFD.
constexpr std::array<std::uint32_t, 256> MakeTable(const char16_t (&high)[128], bool upper = false,
                                                   int undefined = -1) {
    std::array<std::uint32_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        const char32_t c = b == undefined ? 0xFFFD : b < 128 ? static_cast<char32_t>(b) : high[b - 128];
        table[b] = PackUtf8(upper ? UpperCp1251Letter(c) : c);
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kCp866 = MakeTable(kCp866High);
constexpr std::array<std::uint32_t, 256> kCp866Upper = MakeTable(kCp866High, true);
// The report's class letters keep the best-fit character of 0x98; test files decode it as U+FFFD.
constexpr std::array<std::uint32_t, 256> kCp1251 = MakeTable(kCp1251High);
constexpr int kCp1251Undefined = 0x98;
constexpr std::array<std::uint32_t, 256> kCp1251Text = MakeTable(kCp1251High, false, kCp1251Undefined);
constexpr std::array<std::uint32_t, 256> kCp1251TextUpper = MakeTable(kCp1251High, true, kCp1251Undefined);

// At most three bytes per character, plus room for the last 4-byte copy.
char* WriteByTable(std::string_view bytes, const std::array<std::uint32_t, 256>& table, char* write) {
    for (const char byte : bytes) {
        const std::uint32_t packed = table[static_cast<unsigned char>(byte)];
        std::memcpy(write, &packed, 4);
        write += PackedLength(packed);
    }
    return write;
}

}  // namespace

namespace {

void AppendByTable(std::string_view bytes, const std::array<std::uint32_t, 256>& table, std::string& out) {
    const std::size_t start = out.size();
    out.resize(start + bytes.size() * 3 + 1);
    const char* end = WriteByTable(bytes, table, out.data() + start);
    out.resize(static_cast<std::size_t>(end - out.data()));
}

}  // namespace

void AppendCp866AsUtf8(std::string_view bytes, std::string& out) { AppendByTable(bytes, kCp866, out); }

char* WriteCp866AsUpperUtf8(std::string_view bytes, char* out) {
    return WriteByTable(bytes, kCp866Upper, out);
}

void AppendCp1251AsUtf8(std::string_view bytes, std::string& out) { AppendByTable(bytes, kCp1251Text, out); }

char* WriteCp1251AsUpperUtf8(std::string_view bytes, char* out) {
    return WriteByTable(bytes, kCp1251TextUpper, out);
}

std::string Cp866ToUtf8(std::string_view bytes) {
    std::string out;
    AppendCp866AsUtf8(bytes, out);
    return out;
}

std::string Cp1251CharToUtf8(std::uint8_t code) {
    const std::uint32_t packed = kCp1251[code];
    char bytes[4];
    std::memcpy(bytes, &packed, 4);
    return std::string(bytes, PackedLength(packed));
}

namespace {

constexpr std::array<char, 128> MakeUpperAscii() {
    std::array<char, 128> table{};
    for (int c = 0; c < 128; ++c)
        table[c] = static_cast<char>(UpperCp1251Letter(static_cast<char32_t>(c)));
    return table;
}

// The upper-case form of the two-byte sequences D0..D3 xx, indexed by the lead's low two bits and
// the second byte's low six bits; the lead is in the high byte. The capitals of these letters are
// two-byte sequences from D0 on as well.
constexpr std::array<std::uint16_t, 256> MakeUpperCyrillic() {
    std::array<std::uint16_t, 256> table{};
    for (unsigned lead = 0xD0; lead <= 0xD3; ++lead) {
        for (unsigned next = 0x80; next <= 0xBF; ++next) {
            const char32_t upper =
                UpperCp1251Letter(static_cast<char32_t>((lead & 0x1F) << 6 | (next & 0x3F)));
            const unsigned upperLead = 0xC0 | (upper >> 6);
            const unsigned upperNext = 0x80 | (upper & 0x3F);
            table[((lead & 3) << 6) | (next & 0x3F)] = static_cast<std::uint16_t>(upperLead << 8 | upperNext);
        }
    }
    return table;
}

constexpr std::array<char, 128> kUpperAscii = MakeUpperAscii();
constexpr std::array<std::uint16_t, 256> kUpperCyrillic = MakeUpperCyrillic();

}  // namespace

namespace {

// The upper-case form of byte `c` of a UTF-8 text, given the bytes before (`p`) and after (`n`) it
// as they were before any change. A two-byte letter changes in both bytes: each byte is worked out
// from its own side of the pair, so every byte can be done on its own.
inline unsigned char UpperByte(unsigned char p, unsigned char c, unsigned char n) {
    if (c < 0x80)
        return static_cast<unsigned char>(kUpperAscii[c]);
    if ((c & 0xC0) == 0x80) {
        if ((p & 0xFC) == 0xD0)
            return static_cast<unsigned char>(kUpperCyrillic[((p & 3) << 6) | (c & 0x3F)]);
        return c;
    }
    if ((c & 0xFC) == 0xD0 && (n & 0xC0) == 0x80)
        return static_cast<unsigned char>(kUpperCyrillic[((c & 3) << 6) | (n & 0x3F)] >> 8);
    return c;
}

#if defined(__GNUC__)
// Sixteen bytes at a time with the compiler's portable vector types (SSE2, NEON, ...).
using CBytes = unsigned char __attribute__((vector_size(16)));

inline CBytes LoadBytes(const unsigned char* p) {
    CBytes v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// UpperByte for sixteen neighbouring bytes.
inline CBytes UpperBytes(CBytes p, CBytes c, CBytes n) {
    const CBytes isContinuation = (c & 0xC0) == 0x80;
    // Latin a-z.
    const CBytes lower = (c >= 'a') & (c <= 'z');
    CBytes out = c - (lower & 0x20);
    // The lead D1 of U+0440..U+045F becomes D0.
    const CBytes lead = (c == 0xD1) & ((n & 0xE0) == 0x80);
    out = out - (lead & 0x01);
    // Second bytes.
    const CBytes afterD0 = (p == 0xD0) & (c >= 0xB0) & isContinuation;  // U+0430..U+043F
    const CBytes afterD1Low = (p == 0xD1) & (c >= 0x80) & (c <= 0x8F);  // U+0440..U+044F
    const CBytes afterD1High = (p == 0xD1) & (c >= 0x90) & (c <= 0x9F);  // U+0450..U+045F
    const CBytes afterD2 = (p == 0xD2) & (c == 0x91);  // U+0491
    out = out - (afterD0 & 0x20) + (afterD1Low & 0x20) - (afterD1High & 0x10) - (afterD2 & 0x01);
    return out;
}
#endif

}  // namespace

void UpperCp1251InPlace(std::string& utf8) {
    const std::size_t size = utf8.size();
    auto* s = reinterpret_cast<unsigned char*>(utf8.data());
#if defined(__GNUC__)
    std::size_t i = 0;
    unsigned char previous = 0;  // the byte before s[i] as it was before any change
    if (size >= 18) {
        // Each block is worked out from bytes loaded before the block before it was stored, so
        // that it sees its neighbours unchanged.
        CBytes p = LoadBytes(s), c = LoadBytes(s + 1), n = LoadBytes(s + 2);
        s[0] = UpperByte(0, s[0], s[1]);
        i = 1;
        while (i + 16 + 17 <= size) {
            const CBytes out = UpperBytes(p, c, n);
            p = LoadBytes(s + i + 15);
            c = LoadBytes(s + i + 16);
            n = LoadBytes(s + i + 17);
            std::memcpy(s + i, &out, sizeof out);
            i += 16;
        }
        const CBytes out = UpperBytes(p, c, n);
        previous = c[15];
        std::memcpy(s + i, &out, sizeof out);
        i += 16;
    }
    // The rest, fewer than 33 bytes, in a copy with room for whole blocks around it.
    const std::size_t rest = size - i;
    unsigned char in[64] = {}, out[64];
    in[0] = previous;
    std::memcpy(in + 1, s + i, rest);
    for (std::size_t j = 1; j <= rest; j += 16) {
        const CBytes block = UpperBytes(LoadBytes(in + j - 1), LoadBytes(in + j), LoadBytes(in + j + 1));
        std::memcpy(out + j, &block, sizeof block);
    }
    std::memcpy(s + i, out + 1, rest);
#else
    unsigned char previous = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const unsigned char current = s[i];
        s[i] = UpperByte(previous, current, i + 1 < size ? s[i + 1] : 0);
        previous = current;
    }
#endif
}

std::string UpperCp1251(std::string_view utf8) {
    std::string out(utf8);
    UpperCp1251InPlace(out);
    return out;
}

CUtf8Step ScanUtf8(const unsigned char* s, std::size_t n) {
    const unsigned char lead = s[0];
    if (lead < 0x80)
        return {1, lead, true, false};
    std::size_t length = 0;
    char32_t c = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        c = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        c = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;  // no overlong forms
        else if (lead == 0xED)
            high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        c = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;  // nothing beyond U+10FFFF
    } else {
        return {1, 0, false, false};
    }
    for (std::size_t k = 1; k < length; ++k) {
        if (k >= n)
            return {k, 0, false, true};
        const unsigned char lo = k == 1 ? low : 0x80;
        const unsigned char hi = k == 1 ? high : 0xBF;
        if (s[k] < lo || s[k] > hi)
            return {k, 0, false, false};
        c = (c << 6) | (s[k] & 0x3F);
    }
    return {length, c, true, false};
}

void AppendUtf8Sanitized(std::string_view bytes, std::string& out) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t runStart = 0;  // start of the well-formed run not yet copied
    std::size_t i = 0;
    while (i < n) {
        // The common cases without a call: eight ASCII bytes, then one ASCII byte or a two-byte
        // sequence (Cyrillic).
        if (n - i >= 8) {
            std::uint64_t word;
            std::memcpy(&word, s + i, sizeof word);
            if ((word & 0x8080808080808080u) == 0) {
                i += 8;
                continue;
            }
        }
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        if (s[i] >= 0xC2 && s[i] <= 0xDF && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            i += 2;
            continue;
        }
        const CUtf8Step step = ScanUtf8(s + i, n - i);
        if (!step.valid) {
            out.append(bytes.data() + runStart, i - runStart);
            out.append("\xEF\xBF\xBD");
            runStart = i + step.length;
        }
        i += step.length;
    }
    out.append(bytes.data() + runStart, n - runStart);
}

void AppendUtf8(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}
