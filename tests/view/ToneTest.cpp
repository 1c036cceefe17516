// SPDX-License-Identifier: GPL-3.0-or-later
// The samples of the error tone: its pitch, length, level and soft ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "Tone.h"

namespace {

class ToneSamples : public ::testing::TestWithParam<int> {};

TEST_P(ToneSamples, AreTheToneOf3000HzFor100Ms) {
    const int rate = GetParam();
    const std::vector<std::int16_t> samples = MakeToneSamples(rate);
    ASSERT_EQ(samples.size(), static_cast<std::size_t>(rate / 10));

    // The pitch, from the sign changes: two per period.
    int crossings = 0;
    int sign = 0;
    for (const std::int16_t s : samples) {
        const int now = s > 0 ? 1 : s < 0 ? -1 : 0;
        if (now != 0 && sign != 0 && now != sign)
            ++crossings;
        if (now != 0)
            sign = now;
    }
    const double frequency = crossings / 2.0 / 0.1;
    EXPECT_NEAR(frequency, 3000, 30);

    // Full level in the middle, half of full scale.
    int peak = 0;
    for (const std::int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_NEAR(peak, 16384, 200);

    // Soft ends: silence at both ends, rising over the first milliseconds.
    EXPECT_LE(std::abs(samples.front()), 1);
    EXPECT_LE(std::abs(samples.back()), 1);
    const auto peakOf = [&](std::size_t from, std::size_t count) {
        int p = 0;
        for (std::size_t i = from; i < from + count; ++i)
            p = std::max(p, std::abs(static_cast<int>(samples[i])));
        return p;
    };
    const std::size_t ms = rate / 1000;
    EXPECT_LT(peakOf(0, ms), peak / 5);
    EXPECT_LT(peakOf(samples.size() - ms, ms), peak / 5);
    EXPECT_GT(peakOf(ms * 2, ms), peak / 4);
    EXPECT_NEAR(peakOf(samples.size() / 2, ms), peak, peak / 50);
}

INSTANTIATE_TEST_SUITE_P(Rates, ToneSamples, ::testing::Values(8000, 44100, 48000, 96000));

TEST(ToneSamplesShape, LengthAndFadeFollowTheArguments) {
    EXPECT_EQ(MakeToneSamples(48000, 1000, 250, 5).size(), 12000u);
    EXPECT_TRUE(MakeToneSamples(48000, 1000, 0, 5).empty());
    // A fade longer than half the tone is cut to half; the ends stay silent.
    const auto shortTone = MakeToneSamples(48000, 1000, 4, 100);
    ASSERT_EQ(shortTone.size(), 192u);
    EXPECT_EQ(shortTone.front(), 0);
    EXPECT_LE(std::abs(shortTone.back()), 1);
}

}  // namespace
