// SPDX-License-Identifier: GPL-3.0-or-later
#include "Shuffle.h"

#include <charconv>
#include <random>
#include <utility>

std::uint64_t CShuffleRandom::Next() {
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

std::uint64_t CShuffleRandom::Below(std::uint64_t bound) {
    // Values from the incomplete last stretch of the range are drawn again, so every result is
    // equally likely.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t value = Next();
    while (value >= limit)
        value = Next();
    return value % bound;
}

std::uint64_t ShuffleSeed(std::optional<std::string_view> fixed) {
    if (fixed && !fixed->empty()) {
        std::uint64_t seed = 0;
        const char* end = fixed->data() + fixed->size();
        const auto [stop, error] = std::from_chars(fixed->data(), end, seed);
        if (error == std::errc() && stop == end)
            return seed;
    }
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device();
}

namespace {

// Whether an item of `kind` takes part in the shuffle; the others keep their rows.
bool Moves(CItemKind kind) {
    switch (kind) {
    case CItemKind::Text:
    case CItemKind::Picture:  // kept in place, as text lines
    case CItemKind::Answer:  // typed answers are never shown as rows of their own
        return false;
    case CItemKind::Radio:
    case CItemKind::Check:
        return true;
    }
    return false;
}

}  // namespace

std::vector<std::uint32_t> ShuffledRows(const CQuestion& question, CShuffleRandom& random) {
    const std::size_t count = question.ItemCount();
    std::vector<std::uint32_t> shown(count);
    std::vector<std::size_t> rows;
    for (std::size_t k = 0; k < count; ++k) {
        shown[k] = static_cast<std::uint32_t>(k);
        if (Moves(question.Kind(k)))
            rows.push_back(k);
    }
    // Fisher-Yates over the answer rows only.
    for (std::size_t i = rows.size(); i > 1; --i) {
        const std::size_t j = static_cast<std::size_t>(random.Below(i));
        std::swap(shown[rows[i - 1]], shown[rows[j]]);
    }
    return shown;
}

std::vector<std::size_t> ShuffledOrder(std::size_t count, CShuffleRandom& random) {
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = i;
    for (std::size_t i = count; i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(random.Below(i))]);
    return order;
}
