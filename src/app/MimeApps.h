// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Editing a freedesktop.org mimeapps.list as bytes. The file belongs to the user and to every
// other program: only the one line of our type in [Default Applications] is ever added, changed or
// removed; every other line keeps its bytes, its end (LF or CR LF) and its place. Nothing here
// decodes, so bytes in any encoding pass through.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct CListLine {
    std::string_view text;  // the bytes of the line without its end
    std::string_view end;  // "\n", "\r\n", or "" for a last line without an end
    bool header = false;  // a group header ("[...]")
    bool inDefaults = false;  // inside a [Default Applications] group (not its header)
};

// The lines of `list` (views into it), in order.
std::vector<CListLine> SplitListLines(std::string_view list);

// The key and the value of a "key=value" line, both trimmed; nothing for comments, headers, blanks.
std::optional<std::pair<std::string_view, std::string_view>> ListEntry(std::string_view text);

// Whether `line` is a line of `mimeType`'s default (whatever its value).
bool IsDefaultLine(const CListLine& line, std::string_view mimeType);

// The first non-empty default of `mimeType`, nothing when the list holds none.
std::optional<std::string> FindDefaultApplication(std::string_view list, std::string_view mimeType);

// `list` with `mimeType`'s default set to `desktopFile`: its first default line changed (keeping its
// end), any further ones dropped, or a line added at the end of the first defaults group (before its
// trailing blank lines), or a new group at the end of the list.
std::string SetDefaultApplication(std::string_view list, std::string_view mimeType,
                                  std::string_view desktopFile);

// `list` without the default lines of `mimeType` that name `desktopFile` alone; a defaults group left
// holding only blank lines goes with them. Unchanged when no such line is there.
std::string RemoveDefaultApplication(std::string_view list, std::string_view mimeType,
                                     std::string_view desktopFile);

// Whether `list` holds nothing but blank lines (then it is nobody's and may be removed).
bool IsBlankList(std::string_view list);
