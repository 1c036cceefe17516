// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The lines of a loaded test file, kept compactly: their bytes as the file has them, one after the
// other in blocks that never need moving, decoded only when a line is asked for.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "Encoding.h"

class CLineStore {
public:
    // Forgets every line; the lines appended from now on are in `encoding`.
    void Reset(CEncoding encoding);
    // The lines are in `encoding` (when it is known only once they are all read).
    void SetEncoding(CEncoding encoding) { m_encoding = encoding; }
    // One line as ReadRawLines gives it: undecoded, without its end.
    void Append(std::string_view raw);
    std::size_t size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    void clear() { Reset(m_encoding); }
    // Line `index` (from 0) decoded to UTF-8; throws std::out_of_range past the last line.
    std::string operator[](std::size_t index) const;

private:
    // Every this many lines the offset of the next is kept; a line is found from the one before it.
    static constexpr std::size_t kMarkEvery = 64;
    CEncoding m_encoding = CEncoding::Cp866;
    std::deque<char> m_bytes;  // each line followed by '\n', which no line holds
    std::vector<std::uint64_t> m_marks;  // the offset of lines 0, kMarkEvery, 2 * kMarkEvery ...
    std::size_t m_count = 0;
};
