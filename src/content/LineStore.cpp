// SPDX-License-Identifier: GPL-3.0-or-later
#include "LineStore.h"

#include <algorithm>
#include <stdexcept>

void CLineStore::Reset(CEncoding encoding) {
    m_encoding = encoding;
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_marks.clear();
    m_marks.shrink_to_fit();
    m_count = 0;
}

void CLineStore::Append(std::string_view raw) {
    if (m_count % kMarkEvery == 0)
        m_marks.push_back(m_bytes.size());
    m_bytes.insert(m_bytes.end(), raw.begin(), raw.end());
    m_bytes.push_back('\n');
    ++m_count;
}

std::string CLineStore::operator[](std::size_t index) const {
    if (index >= m_count)
        throw std::out_of_range("CLineStore: no such line");
    auto start = m_bytes.begin() + static_cast<std::ptrdiff_t>(m_marks[index / kMarkEvery]);
    for (std::size_t skip = index % kMarkEvery; skip > 0; --skip)
        start = std::find(start, m_bytes.end(), '\n') + 1;
    const auto end = std::find(start, m_bytes.end(), '\n');
    const std::string raw(start, end);
    std::string line;
    AppendDecodedLine(raw, m_encoding, line);
    return line;
}
