#pragma once
// Code pages of test files and report texts; everything inside is UTF-8.
#include <cstdint>
#include <string>
#include <string_view>

// Appends the UTF-8 form of cp866 `bytes` to `out` (bytes below 0x80 are copied).
void AppendCp866AsUtf8(std::string_view bytes, std::string& out);
std::string Cp866ToUtf8(std::string_view bytes);

// The UTF-8 form of the one character that cp1251 code `code` stands for.
std::string Cp1251CharToUtf8(std::uint8_t code);

// Upper-cases, in place, exactly the lower-case letters of cp1251: Latin a-z, U+0430-U+045F
// and U+0491. Nothing else changes; the byte length stays the same. Independent of the locale.
void UpperCp1251InPlace(std::string& utf8);
std::string UpperCp1251(std::string_view utf8);
