// SPDX-License-Identifier: GPL-3.0-or-later
#include "MimeApps.h"

namespace {

constexpr std::string_view kDefaultsGroup = "[Default Applications]";
constexpr std::string_view kSpace = " \t\r\n\v\f";

std::string_view Trimmed(std::string_view text) {
    const std::size_t begin = text.find_first_not_of(kSpace);
    if (begin == std::string_view::npos)
        return {};
    return text.substr(begin, text.find_last_not_of(kSpace) - begin + 1);
}

bool IsBlank(const CListLine& line) { return Trimmed(line.text).empty(); }

// The end that new lines take: the one the list already uses.
std::string_view LineEnd(const std::vector<CListLine>& lines) {
    for (const CListLine& line : lines)
        if (!line.end.empty())
            return line.end;
    return "\n";
}

// Ends a last line that had no end. A CR at its end stays part of its text, so it takes CR LF.
void EndLastLine(std::string& out, const CListLine& line, std::string_view end) {
    if (line.end.empty())
        out += !line.text.empty() && line.text.back() == '\r' ? "\r\n" : end;
}

void Append(std::string& out, const CListLine& line) {
    out += line.text;
    out += line.end;
}

std::string DefaultLine(std::string_view mimeType, std::string_view desktopFile) {
    std::string line(mimeType);
    line += '=';
    line += desktopFile;
    return line;
}

}  // namespace

std::vector<CListLine> SplitListLines(std::string_view list) {
    std::vector<CListLine> lines;
    bool inDefaults = false;
    while (!list.empty()) {
        const std::size_t newline = list.find('\n');
        CListLine line;
        if (newline == std::string_view::npos) {
            line.text = list;
            list = {};
        } else {
            const bool crlf = newline > 0 && list[newline - 1] == '\r';
            line.text = list.substr(0, crlf ? newline - 1 : newline);
            line.end = list.substr(line.text.size(), newline + 1 - line.text.size());
            list.remove_prefix(newline + 1);
        }
        const std::string_view trimmed = Trimmed(line.text);
        line.header = !trimmed.empty() && trimmed.front() == '[';
        if (line.header)
            inDefaults = trimmed == kDefaultsGroup;
        else
            line.inDefaults = inDefaults;
        lines.push_back(line);
    }
    return lines;
}

std::optional<std::pair<std::string_view, std::string_view>> ListEntry(std::string_view text) {
    const std::string_view trimmed = Trimmed(text);
    const std::size_t equals = trimmed.find('=');
    if (trimmed.empty() || trimmed.front() == '#' || trimmed.front() == '[' || equals == 0 ||
        equals == std::string_view::npos)
        return std::nullopt;
    return std::make_pair(Trimmed(trimmed.substr(0, equals)), Trimmed(trimmed.substr(equals + 1)));
}

bool IsDefaultLine(const CListLine& line, std::string_view mimeType) {
    if (!line.inDefaults)
        return false;
    const auto entry = ListEntry(line.text);
    return entry && entry->first == mimeType;
}

std::optional<std::string> FindDefaultApplication(std::string_view list, std::string_view mimeType) {
    for (const CListLine& line : SplitListLines(list))
        if (IsDefaultLine(line, mimeType))
            if (const auto entry = ListEntry(line.text); !entry->second.empty())
                return std::string(entry->second);
    return std::nullopt;
}

std::string SetDefaultApplication(std::string_view list, std::string_view mimeType,
                                  std::string_view desktopFile) {
    const std::vector<CListLine> lines = SplitListLines(list);
    const std::string_view end = LineEnd(lines);
    const std::string ours = DefaultLine(mimeType, desktopFile);
    std::string out;
    out.reserve(list.size() + ours.size() + kDefaultsGroup.size() + 6);

    bool changed = false;
    for (const CListLine& line : lines) {
        if (!IsDefaultLine(line, mimeType)) {
            Append(out, line);
        } else if (!changed) {
            out += ours;
            out += line.end;
            changed = true;
        }
    }
    if (changed)
        return out;

    // Added at the end of the first defaults group, before the blank lines that part it from the next.
    std::size_t header = 0;
    while (header < lines.size() && !(lines[header].header && Trimmed(lines[header].text) == kDefaultsGroup))
        ++header;
    out.clear();
    if (header < lines.size()) {
        std::size_t at = header + 1;
        while (at < lines.size() && !lines[at].header)
            ++at;
        while (at > header + 1 && IsBlank(lines[at - 1]))
            --at;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i == at) {
                out += ours;
                out += end;
            }
            Append(out, lines[i]);
            if (i + 1 == at)
                EndLastLine(out, lines[i], end);
        }
        if (at == lines.size()) {
            out += ours;
            out += end;
        }
        return out;
    }
    out = list;
    if (!lines.empty())
        EndLastLine(out, lines.back(), end);
    if (!lines.empty() && !IsBlank(lines.back()))
        out += end;
    out += kDefaultsGroup;
    out += end;
    out += ours;
    out += end;
    return out;
}

std::string RemoveDefaultApplication(std::string_view list, std::string_view mimeType,
                                     std::string_view desktopFile) {
    const std::vector<CListLine> lines = SplitListLines(list);
    const std::string withSeparator = std::string(desktopFile) + ';';
    std::vector<bool> dropped(lines.size(), false);
    bool removed = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!IsDefaultLine(lines[i], mimeType))
            continue;
        const std::string_view value = ListEntry(lines[i].text)->second;
        if (value == desktopFile || value == withSeparator)
            dropped[i] = removed = true;
    }
    if (!removed)
        return std::string(list);

    // A defaults group that lost a line and holds nothing else goes too, header and blank lines.
    for (std::size_t header = 0; header < lines.size(); ++header) {
        if (!lines[header].header || Trimmed(lines[header].text) != kDefaultsGroup)
            continue;
        std::size_t end = header + 1;
        bool lost = false, empty = true;
        for (; end < lines.size() && !lines[end].header; ++end) {
            lost = lost || dropped[end];
            empty = empty && (dropped[end] || IsBlank(lines[end]));
        }
        if (lost && empty)
            for (std::size_t i = header; i < end; ++i)
                dropped[i] = true;
    }
    std::string out;
    out.reserve(list.size());
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (!dropped[i])
            Append(out, lines[i]);
    return out;
}

bool IsBlankList(std::string_view list) { return Trimmed(list).empty(); }
