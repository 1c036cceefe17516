// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target over the editing of mimeapps.list. For any bytes it checks, and traps otherwise:
// - setting our default leaves every other line byte for byte and in its order (the last line may
//   gain an end; a list without a defaults group gains a blank line and the group's header), and
//   the result holds exactly one line of our type, naming us;
// - setting it again changes nothing;
// - removing it drops our line and nothing but it and a defaults group it leaves empty.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "FuzzCheck.h"
#include "MimeApps.h"

namespace {

constexpr std::string_view kType = "application/x-kvil";
constexpr std::string_view kEntry = "kvil.desktop";

std::vector<CListLine> OtherLines(std::string_view list) {
    std::vector<CListLine> lines;
    for (const CListLine& line : SplitListLines(list))
        if (!IsDefaultLine(line, kType))
            lines.push_back(line);
    return lines;
}

// Whether some header reads "[Default Applications]" between blanks.
bool HasDefaultsGroup(const std::vector<CListLine>& lines) {
    constexpr std::string_view blanks = " \t\r\n\v\f";
    for (const CListLine& line : lines) {
        const std::size_t begin = line.text.find_first_not_of(blanks);
        if (line.header &&
            line.text.substr(begin, line.text.find_last_not_of(blanks) + 1 - begin) ==
                "[Default Applications]")
            return true;
    }
    return false;
}

void CheckSet(std::string_view before, std::string_view after) {
    const std::vector<CListLine> lines = SplitListLines(after);
    std::size_t ours = 0;
    for (const CListLine& line : lines)
        if (IsDefaultLine(line, kType)) {
            ++ours;
            KVIL_CHECK(line.text == std::string(kType) + "=" + std::string(kEntry));
        }
    KVIL_CHECK(ours == 1);
    KVIL_CHECK(FindDefaultApplication(after, kType) == std::string(kEntry));

    const std::vector<CListLine> old = OtherLines(before);
    const std::vector<CListLine> now = OtherLines(after);
    KVIL_CHECK(now.size() >= old.size());
    for (std::size_t i = 0; i < old.size(); ++i) {
        KVIL_CHECK(now[i].text == old[i].text);
        const bool lastWithoutEnd = i + 1 == old.size() && old[i].end.empty();
        KVIL_CHECK(now[i].end == old[i].end || (lastWithoutEnd && !now[i].end.empty()));
    }
    const std::size_t added = now.size() - old.size();
    if (added > 0) {
        // Only a new group: its header, after a blank line where the list did not end in one.
        KVIL_CHECK(!HasDefaultsGroup(SplitListLines(before)));
        KVIL_CHECK(added <= 2);
        KVIL_CHECK(now.back().text == "[Default Applications]");
        if (added == 2)
            KVIL_CHECK(now[old.size()].text.empty());
    }
}

void CheckRemove(std::string_view before, std::string_view after) {
    // What is left is `before` with some lines taken out, none of them changed.
    const std::vector<CListLine> old = SplitListLines(before);
    const std::vector<CListLine> now = SplitListLines(after);
    std::size_t j = 0;
    for (const CListLine& line : now) {
        while (j < old.size() && (old[j].text != line.text || old[j].end != line.end)) {
            KVIL_CHECK(IsDefaultLine(old[j], kType) || old[j].header || old[j].inDefaults);
            ++j;
        }
        KVIL_CHECK(j < old.size());
        ++j;
    }
    for (const CListLine& line : now)
        if (IsDefaultLine(line, kType)) {
            const std::string_view value = ListEntry(line.text)->second;
            KVIL_CHECK(value != kEntry && value != std::string(kEntry) + ";");
        }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view list(reinterpret_cast<const char*>(data), size);
    const std::string set = SetDefaultApplication(list, kType, kEntry);
    CheckSet(list, set);
    KVIL_CHECK(SetDefaultApplication(set, kType, kEntry) == set);
    CheckRemove(set, RemoveDefaultApplication(set, kType, kEntry));
    CheckRemove(list, RemoveDefaultApplication(list, kType, kEntry));
    return 0;
}
