// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Byte sources for the reader's and the parser's tests.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "TestReader.h"

// Hands out one byte per Read, so that every line and every UTF-8 sequence spans reads.
class COneByteSource : public CByteSource {
public:
    explicit COneByteSource(std::string bytes) : m_bytes(std::move(bytes)) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        if (size == 0 || m_position == m_bytes.size())
            return 0;
        *buffer = m_bytes[m_position++];
        return 1;
    }
    void Rewind() override { m_position = 0; }
private:
    std::string m_bytes;
    std::size_t m_position = 0;
};

// A huge file that is never held in memory: `prefix`, then bytes from a fixed pseudo-random
// sequence (or all `fill` when given) up to `size` bytes. Counts the bytes handed out.
class CHugeSource : public CByteSource {
public:
    CHugeSource(std::string prefix, std::uint64_t size, int fill = -1)
        : m_prefix(std::move(prefix)), m_size(size), m_fill(fill) {}
    std::size_t Read(char* buffer, std::size_t size) override {
        const std::size_t count =
            static_cast<std::size_t>(std::min<std::uint64_t>(size, m_size - m_position));
        for (std::size_t i = 0; i < count; ++i, ++m_position)
            buffer[i] = ByteAt(m_position);
        m_served += count;
        return count;
    }
    void Rewind() override { m_position = 0; }
    std::uint64_t Served() const { return m_served; }
private:
    char ByteAt(std::uint64_t position) const {
        if (position < m_prefix.size())
            return m_prefix[position];
        if (m_fill >= 0)
            return static_cast<char>(m_fill);
        std::uint64_t x = position * 0x9E3779B97F4A7C15ull;  // splitmix64 of the position
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return static_cast<char>(x ^ (x >> 31));
    }
    std::string m_prefix;
    std::uint64_t m_size;
    int m_fill;
    std::uint64_t m_position = 0;
    std::uint64_t m_served = 0;
};
