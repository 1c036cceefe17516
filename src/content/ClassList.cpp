// SPDX-License-Identifier: GPL-3.0-or-later
#include "ClassList.h"

#include "Codepage.h"
#include "Encoding.h"
#include "SafeRead.h"
#include "TestReader.h"

namespace {

// A cell longer than this is cut: no name is.
constexpr std::size_t kMaxCell = 64;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && (IsBlank(s.back()) || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The cell as it is kept: trimmed, without control characters, at most kMaxCell bytes (never
// cutting a character in two).
std::string Cell(std::string_view raw) {
    std::string out;
    for (const char c : Trim(raw))
        if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f)
            out += c;
    if (out.size() > kMaxCell) {
        std::size_t cut = kMaxCell;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;
        out.resize(cut);
    }
    return out;
}

std::string Upper(std::string text) {
    UpperCp1251InPlace(text);
    return text;
}

}  // namespace

std::vector<CListedPupil> ParseClassList(std::string_view bytes) {
    CStringSource source{std::string(bytes)};
    const CEncoding encoding = DetectEncoding(source);
    std::vector<CListedPupil> pupils;
    std::string line;
    std::size_t start = 0;
    while (start < bytes.size() && pupils.size() < kMaxListedPupils) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string_view::npos)
            end = bytes.size();
        line.clear();
        AppendDecodedLine(bytes.substr(start, end - start), encoding, line);
        start = end + 1;
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty() || trimmed.front() == '#')
            continue;
        std::vector<std::string> cells;
        std::size_t from = 0;
        for (std::size_t i = 0; i <= trimmed.size(); ++i) {
            if (i == trimmed.size() || trimmed[i] == '\t' || trimmed[i] == ';') {
                cells.push_back(Cell(trimmed.substr(from, i - from)));
                from = i + 1;
            }
        }
        if (cells.size() < 3)
            continue;
        const std::string& number = cells[0];
        int value = 0;
        bool digits = !number.empty() && number.size() <= 2;
        for (std::size_t i = 0; digits && i < number.size(); ++i) {
            digits = number[i] >= '0' && number[i] <= '9';
            value = value * 10 + (number[i] - '0');
        }
        if (!digits || value < 1 || value > 11 || cells[2].empty())
            continue;
        pupils.push_back({std::to_string(value), Upper(cells[1]), cells[2], cells.size() > 3 ? cells[3] : ""});
    }
    return pupils;
}

bool ReadClassList(const std::string& path, std::vector<CListedPupil>& pupils, std::string& reason) {
    std::string bytes;
    const CReadCheck check = ReadRegularFile(path, kMaxClassListSize, bytes);
    if (!check.Ok()) {
        reason = check.reason;
        return false;
    }
    pupils = ParseClassList(bytes);
    return true;
}

bool IsListedPupil(const CListedPupil& pupil, std::string_view className, std::string_view letter,
                   std::string_view surname, std::string_view name) {
    return pupil.className == className && pupil.letter == Upper(std::string(letter)) &&
        Upper(pupil.surname) == Upper(std::string(surname)) && Upper(pupil.name) == Upper(std::string(name));
}
