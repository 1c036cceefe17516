// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The encodings a test file may be written in, their names, and the decoding of one line.
#include <optional>
#include <string>
#include <string_view>

enum class CEncoding { Cp866, Utf8, Cp1251 };
const char* EncodingName(CEncoding encoding);  // "cp866", "utf-8" or "cp1251"
// The encoding that a name in a `coding` declaration stands for, in any letter case: cp866,
// ibm866, 866; utf-8, utf8; cp1251, windows-1251, 1251. Nothing for any other name.
std::optional<CEncoding> EncodingByName(std::string_view name);
// Appends the UTF-8 form of one line in `encoding` (as ReadRawLines gives it: without its end).
void AppendDecodedLine(std::string_view raw, CEncoding encoding, std::string& out);
