// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test files as teachers store them: the cp866 bytes of a text, by the code page's own table.
#include <optional>
#include <string>
#include <string_view>

// The cp866 bytes of UTF-8 `utf8`; nothing when it holds a character that cp866 lacks (or is not
// UTF-8).
std::optional<std::string> TryToCp866(std::string_view utf8);
// The same for a text that has a cp866 form; throws std::invalid_argument otherwise.
std::string ToCp866(std::string_view utf8);
