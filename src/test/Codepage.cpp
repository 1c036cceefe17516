#include "Codepage.h"

#include <array>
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

// The UTF-8 form of one byte of a code page, padded so that it can be stored with one 4-byte copy.
struct CUtf8Char {
    char bytes[4];
    std::uint8_t length;
};

constexpr CUtf8Char EncodeUtf8(char32_t c)
{
    CUtf8Char u{};
    if (c < 0x80) {
        u.bytes[0] = static_cast<char>(c);
        u.length = 1;
    } else if (c < 0x800) {
        u.bytes[0] = static_cast<char>(0xC0 | (c >> 6));
        u.bytes[1] = static_cast<char>(0x80 | (c & 0x3F));
        u.length = 2;
    } else {
        u.bytes[0] = static_cast<char>(0xE0 | (c >> 12));
        u.bytes[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        u.bytes[2] = static_cast<char>(0x80 | (c & 0x3F));
        u.length = 3;
    }
    return u;
}

constexpr std::array<CUtf8Char, 256> MakeTable(const char16_t (&high)[128])
{
    std::array<CUtf8Char, 256> table{};
    for (int b = 0; b < 128; ++b)
        table[b] = EncodeUtf8(static_cast<char32_t>(b));
    for (int b = 0; b < 128; ++b)
        table[128 + b] = EncodeUtf8(high[b]);
    return table;
}

constexpr std::array<CUtf8Char, 256> kCp866 = MakeTable(kCp866High);
constexpr std::array<CUtf8Char, 256> kCp1251 = MakeTable(kCp1251High);

}  // namespace

void AppendCp866AsUtf8(std::string_view bytes, std::string& out)
{
    const std::size_t start = out.size();
    // At most three bytes per character, plus room for the last 4-byte copy.
    out.resize(start + bytes.size() * 3 + 1);
    char* write = out.data() + start;
    for (const char byte : bytes) {
        const CUtf8Char& c = kCp866[static_cast<unsigned char>(byte)];
        std::memcpy(write, c.bytes, 4);
        write += c.length;
    }
    out.resize(static_cast<std::size_t>(write - out.data()));
}

std::string Cp866ToUtf8(std::string_view bytes)
{
    std::string out;
    AppendCp866AsUtf8(bytes, out);
    return out;
}

std::string Cp1251CharToUtf8(std::uint8_t code)
{
    const CUtf8Char& c = kCp1251[code];
    return std::string(c.bytes, c.length);
}

void UpperCp1251InPlace(std::string& utf8)
{
    const std::size_t size = utf8.size();
    char* s = utf8.data();
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(s[i]);
        if (byte < 0x80) {
            if (byte >= 'a' && byte <= 'z')
                s[i] = static_cast<char>(byte - ('a' - 'A'));
            continue;
        }
        if (i + 1 >= size)
            break;
        const auto next = static_cast<unsigned char>(s[i + 1]);
        if (byte == 0xD0 && next >= 0xB0 && next <= 0xBF) {  // U+0430..U+043F
            s[i + 1] = static_cast<char>(next - 0x20);
            ++i;
        } else if (byte == 0xD1 && next >= 0x80 && next <= 0x8F) {  // U+0440..U+044F
            s[i] = static_cast<char>(0xD0);
            s[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        } else if (byte == 0xD1 && next >= 0x90 && next <= 0x9F) {  // U+0450..U+045F
            s[i] = static_cast<char>(0xD0);
            s[i + 1] = static_cast<char>(next - 0x10);
            ++i;
        } else if (byte == 0xD2 && next == 0x91) {  // U+0491
            s[i + 1] = static_cast<char>(0x90);
            ++i;
        }
    }
}

std::string UpperCp1251(std::string_view utf8)
{
    std::string out(utf8);
    UpperCp1251InPlace(out);
    return out;
}

CUtf8Step ScanUtf8(const unsigned char* s, std::size_t n)
{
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

void AppendUtf8Sanitized(std::string_view bytes, std::string& out)
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t runStart = 0;  // start of the well-formed run not yet copied
    std::size_t i = 0;
    while (i < n) {
        if (s[i] < 0x80) {
            ++i;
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
