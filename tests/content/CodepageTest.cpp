// SPDX-License-Identifier: GPL-3.0-or-later
#include "Codepage.h"

#include <gtest/gtest.h>

#include <set>

namespace {

struct CByteCase {
    unsigned char byte;
    const char* utf8;
};

TEST(Cp866ToUtf8Test, DecodesEachRegionOfTheTable) {
    const CByteCase cases[] = {
        {0x41, "A"}, {0x7F, "\x7F"}, {0x80, "А"},      {0x8F, "П"}, {0x90, "Р"}, {0x9F, "Я"}, {0xA0, "а"},
        {0xAF, "п"}, {0xB0, "░"},    {0xB2, "▓"},      {0xB3, "│"}, {0xBA, "║"}, {0xBF, "┐"}, {0xC0, "└"},
        {0xC4, "─"}, {0xC5, "┼"},    {0xCD, "═"},      {0xCE, "╬"}, {0xDB, "█"}, {0xDF, "▀"}, {0xE0, "р"},
        {0xEF, "я"}, {0xF0, "Ё"},    {0xF1, "ё"},      {0xF2, "Є"}, {0xF3, "є"}, {0xF4, "Ї"}, {0xF5, "ї"},
        {0xF6, "Ў"}, {0xF7, "ў"},    {0xF8, "°"},      {0xF9, "∙"}, {0xFA, "·"}, {0xFB, "√"}, {0xFC, "№"},
        {0xFD, "¤"}, {0xFE, "■"},    {0xFF, "\u00A0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(Cp866ToUtf8(std::string(1, static_cast<char>(c.byte))), c.utf8);
    }
}

TEST(Cp866ToUtf8Test, EveryByteIsADistinctCharacter) {
    std::set<std::string> seen;
    for (int b = 0; b < 256; ++b)
        seen.insert(Cp866ToUtf8(std::string(1, static_cast<char>(b))));
    EXPECT_EQ(seen.size(), 256u);
}

TEST(Cp866ToUtf8Test, AppendsAWholeStringKeepingAsciiAndNul) {
    std::string out = "x";
    using namespace std::string_literals;
    AppendCp866AsUtf8("\x8F\xE0\xA8\xA2\xA5\xE2 \0\xC9\xCD\xBB 1"s, out);
    EXPECT_EQ(out, "xПривет \0╔═╗ 1"s);
}

TEST(Cp866ToUtf8Test, UpperCaseFormIsTheDecodedFormInCapitals) {
    std::string all;
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        char out[4] = {};
        char* end = WriteCp866AsUpperUtf8(byte, out);
        SCOPED_TRACE(b);
        EXPECT_EQ(std::string(out, end), UpperCp1251(Cp866ToUtf8(byte)));
        all += byte;
    }
    std::string out(all.size() * 3 + 1, '\0');
    out.resize(static_cast<std::size_t>(WriteCp866AsUpperUtf8(all, out.data()) - out.data()));
    EXPECT_EQ(out, UpperCp1251(Cp866ToUtf8(all)));
    EXPECT_NE(out, Cp866ToUtf8(all));
}

TEST(Cp1251CharToUtf8Test, DecodesTheCodePage) {
    const CByteCase cases[] = {
        {0x41, "A"}, {0x80, "Ђ"},      {0x82, "‚"}, {0x84, "„"},      {0x85, "…"}, {0x88, "€"}, {0x96, "–"},
        {0x97, "—"}, {0x98, "\u0098"}, {0x99, "™"}, {0xA0, "\u00A0"}, {0xA5, "Ґ"}, {0xA8, "Ё"}, {0xAB, "«"},
        {0xB2, "І"}, {0xB3, "і"},      {0xB4, "ґ"}, {0xB8, "ё"},      {0xB9, "№"}, {0xBB, "»"}, {0xBF, "ї"},
        {0xC0, "А"}, {0xC5, "Е"},      {0xDF, "Я"}, {0xE0, "а"},      {0xFF, "я"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.byte));
        EXPECT_EQ(Cp1251CharToUtf8(c.byte), c.utf8);
    }
    std::set<std::string> seen;
    for (int b = 0; b < 256; ++b)
        seen.insert(Cp1251CharToUtf8(static_cast<std::uint8_t>(b)));
    EXPECT_EQ(seen.size(), 256u);
}

struct CTextCase {
    const char* input;
    const char* expected;
};

TEST(UpperCp1251Test, UpperCasesExactlyTheLettersOfTheCodePage) {
    const CTextCase cases[] = {
        {"abcdefghijklmnopqrstuvwxyz", "ABCDEFGHIJKLMNOPQRSTUVWXYZ"},
        {"абвгдежзийклмноп", "АБВГДЕЖЗИЙКЛМНОП"},
        {"рстуфхцчшщъыьэюя", "РСТУФХЦЧШЩЪЫЬЭЮЯ"},
        {"ѐёђѓєѕіїјљњћќѝўџ", "ЀЁЂЃЄЅІЇЈЉЊЋЌЍЎЏ"},
        {"ґ", "Ґ"},
        {"Ёлка, ёж и Ї", "ЁЛКА, ЁЖ И Ї"},
        {"ABC АБВ ЁЇҐ", "ABC АБВ ЁЇҐ"},
        {"0123 @#\"-_{}[]~`", "0123 @#\"-_{}[]~`"},
        // Letters outside cp1251 and other characters stay as they are.
        {"äéßÿµàñ", "äéßÿµàñ"},
        {"αβγ ѡ ѣ ӑ ԁ", "αβγ ѡ ѣ ӑ ԁ"},
        {"«»—–…№ ╔═╗ √ \uFFFD", "«»—–…№ ╔═╗ √ \uFFFD"},
        // Bytes that are not valid UTF-8 are left alone without reading past the end.
        {"a\xD1", "A\xD1"},
        {"\xD0", "\xD0"},
        {"\x80\xB0z", "\x80\xB0Z"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(UpperCp1251(c.input), c.expected);
    }
}

std::string EncodeUtf8(const std::u32string& text) {
    std::string out;
    for (const char32_t c : text) {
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
    return out;
}

// The same mapping done on code points, to compare the byte-wise work with.
char32_t UpperCodePoint(char32_t c) {
    if ((c >= U'a' && c <= U'z') || (c >= 0x0430 && c <= 0x044F))
        return c - 0x20;
    if (c >= 0x0450 && c <= 0x045F)
        return c - 0x50;
    return c == 0x0491 ? 0x0490 : c;
}

TEST(UpperCp1251Test, AgreesWithTheMappingByCodePointsOnLongTexts) {
    // The whole Cyrillic block and characters around it, in texts of many lengths, so that every
    // kind of character falls on every position of the blocks that the bytes are worked in.
    std::u32string pool = U" aZz{09@`\"#éµßαΩ—№╔√😀\u00A0";
    for (char32_t c = 0x0400; c <= 0x04FF; ++c)
        pool += c;
    std::uint32_t seed = 866;
    auto next = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
    for (int round = 0; round < 5000; ++round) {
        std::u32string text, upper;
        const auto length = next() % 100;
        for (std::uint32_t k = 0; k < length; ++k) {
            text += pool[next() % pool.size()];
            upper += UpperCodePoint(text.back());
        }
        SCOPED_TRACE(EncodeUtf8(text));
        ASSERT_EQ(UpperCp1251(EncodeUtf8(text)), EncodeUtf8(upper));
    }
}

TEST(UpperCp1251Test, TreatsEveryByteTheSameWhereverItStands) {
    // Neighbouring bytes as they may stand in broken text; each triple is upper-cased alone and
    // at every offset inside a long ASCII text, which must give the same three bytes.
    const unsigned char bytes[] = {0x00, 'a',  'z',  '{',  0x7F, 0x80, 0x8F, 0x90, 0x91, 0x9F, 0xA0, 0xAF,
                                   0xB0, 0xBF, 0xC0, 0xCF, 0xD0, 0xD1, 0xD2, 0xD3, 0xD4, 0xE2, 0xFF};
    for (const unsigned char p : bytes) {
        for (const unsigned char c : bytes) {
            for (const unsigned char n : bytes) {
                const std::string triple{static_cast<char>(p), static_cast<char>(c), static_cast<char>(n)};
                const std::string alone = UpperCp1251(triple);
                for (const std::size_t offset : {0u, 1u, 14u, 15u, 16u, 17u, 31u, 40u}) {
                    std::string text(offset, '.');
                    text += triple + std::string(40, '.');
                    UpperCp1251InPlace(text);
                    ASSERT_EQ(text.substr(offset, 3), alone)
                        << int(p) << ' ' << int(c) << ' ' << int(n) << " at " << offset;
                }
            }
        }
    }
}

TEST(UpperCp1251Test, DoesNotDependOnTheLocale) {
    const char* previous = std::setlocale(LC_ALL, nullptr);
    const std::string saved = previous ? previous : "C";
    std::setlocale(LC_ALL, "C.UTF-8");
    EXPECT_EQ(UpperCp1251("iя"), "IЯ");
    std::setlocale(LC_ALL, saved.c_str());
}

struct CSanitizeCase {
    const char* name;
    std::string input;
    std::string expected;
};

TEST(AppendUtf8SanitizedTest, ReplacesEachMaximalIllFormedSubpart) {
    const CSanitizeCase cases[] = {
        {"valid", "Привет, мир! 😀", "Привет, мир! 😀"},
        {"lone continuation", "a\x80z", "a\uFFFDz"},
        {"truncated two-byte at end", "a\xD0", "a\uFFFD"},
        {"truncated three-byte", "\xE2\x80z", "\uFFFDz"},
        {"overlong two-byte", "\xC0\xAF", "\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x90\x80", "\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"truncated four-byte", "\xF0\x9F\x98!", "\uFFFD!"},
        {"invalid lead", "\xFF\xFE", "\uFFFD\uFFFD"},
        {"cp866 text", "\x8F\xE0\xA8", "\uFFFD\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string out = ">";
        AppendUtf8Sanitized(c.input, out);
        EXPECT_EQ(out, ">" + c.expected);
    }
}

}  // namespace
