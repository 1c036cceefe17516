// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Code pages of test files and report texts; everything inside is UTF-8.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Appends the UTF-8 form of cp866 `bytes` to `out` (bytes below 0x80 are copied).
void AppendCp866AsUtf8(std::string_view bytes, std::string& out);
std::string Cp866ToUtf8(std::string_view bytes);
// AppendCp866AsUtf8 and UpperCp1251InPlace in one step, written to `out`, which has room for
// 3 * bytes.size() + 1 bytes; returns the end of what was written.
char* WriteCp866AsUpperUtf8(std::string_view bytes, char* out);
// The same two for cp1251 text; the one byte that cp1251 leaves undefined (0x98) becomes U+FFFD.
void AppendCp1251AsUtf8(std::string_view bytes, std::string& out);
char* WriteCp1251AsUpperUtf8(std::string_view bytes, char* out);

// One step over UTF-8: the sequence at the start of `s` (n > 0 bytes available). When it is
// well-formed, `length` is its length and `codePoint` its value; otherwise `length` is the length of
// its maximal ill-formed subpart, and `truncated` tells that the bytes ran out before it could end.
struct CUtf8Step {
    std::size_t length;
    char32_t codePoint;
    bool valid;
    bool truncated;
};
CUtf8Step ScanUtf8(const unsigned char* s, std::size_t n);

// Appends `bytes` to `out`, each maximal ill-formed subsequence of UTF-8 replaced by U+FFFD.
void AppendUtf8Sanitized(std::string_view bytes, std::string& out);
// Appends the UTF-8 bytes of the code point `c`.
void AppendUtf8(char32_t c, std::string& out);

// The UTF-8 form of the one character that cp1251 code `code` stands for.
std::string Cp1251CharToUtf8(std::uint8_t code);

// Upper-cases, in place, exactly the lower-case letters of cp1251: Latin a-z, U+0430-U+045F
// and U+0491. Nothing else changes; the byte length stays the same. Independent of the locale.
void UpperCp1251InPlace(std::string& utf8);
std::string UpperCp1251(std::string_view utf8);
