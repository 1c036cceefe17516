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

void ShuffleAnswers(CQuestion& question, CShuffleRandom& random) {
    // Controls move only when every item has its entry; otherwise none was made yet.
    const bool controls = question.m_controls.size() == question.m_kinds.size();
    std::vector<std::size_t> rows;
    for (std::size_t k = 0; k < question.m_kinds.size(); ++k)
        if (question.m_kinds[k] != ITEM_TEXT)
            rows.push_back(k);
    // Fisher-Yates over the answer rows only.
    for (std::size_t i = rows.size(); i > 1; --i) {
        const std::size_t j = static_cast<std::size_t>(random.Below(i));
        const std::size_t a = rows[i - 1];
        const std::size_t b = rows[j];
        if (a == b)
            continue;
        std::swap(question.m_kinds[a], question.m_kinds[b]);
        std::swap(question.m_pointsChecked[a], question.m_pointsChecked[b]);
        std::swap(question.m_pointsUnchecked[a], question.m_pointsUnchecked[b]);
        std::swap(question.m_texts[a], question.m_texts[b]);
        if (controls)
            std::swap(question.m_controls[a], question.m_controls[b]);
    }
}

std::vector<std::size_t> ShuffledOrder(std::size_t count, CShuffleRandom& random) {
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i)
        order[i] = i;
    for (std::size_t i = count; i > 1; --i)
        std::swap(order[i - 1], order[static_cast<std::size_t>(random.Below(i))]);
    return order;
}
