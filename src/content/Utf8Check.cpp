// SPDX-License-Identifier: GPL-3.0-or-later
#include "Utf8Check.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "Codepage.h"

namespace {

bool IsC1(const CUtf8Step& step) { return step.codePoint >= 0x80 && step.codePoint <= 0x9F; }

#if defined(__x86_64__) || defined(__i386__)
// The validation by lookup tables of Keiser and Lemire ("Validating UTF-8 in less than one
// instruction per byte"): each pair of adjacent bytes is classed by three 16-entry tables (the
// high and low half of the first byte, the high half of the second) whose AND is non-zero for a
// fault; the third and fourth bytes of longer sequences are checked by the bytes two and three
// before. A C1 control is C2 followed by 80-9F.
constexpr char kTooShort = 1 << 0;  // a lead or ASCII byte, then a lead byte; a lead byte, then ASCII
constexpr char kTooLong = 1 << 1;  // ASCII, then a continuation
constexpr char kOverlong3 = 1 << 2;  // E0 80-9F
constexpr char kTooLarge = 1 << 3;  // F4 90-BF, F5-FF
constexpr char kSurrogate = 1 << 4;  // ED A0-BF
constexpr char kOverlong2 = 1 << 5;  // C0, C1
constexpr char kTooLarge1000 = 1 << 6;  // F5-FF 80-8F
constexpr char kOverlong4 = 1 << 6;  // F0 80-8F
constexpr char kTwoConts = static_cast<char>(1 << 7);  // a continuation, then one more not allowed
constexpr char kCarry = kTooShort | kTooLong | kTwoConts;

struct CAvx2Tables {
    __m256i firstHigh, firstLow, secondHigh;
};

__attribute__((target("avx2"))) inline __m256i Prior(__m256i input, __m256i previous, int n) {
    const __m256i joined = _mm256_permute2x128_si256(previous, input, 0x21);
    switch (n) {
    case 1:
        return _mm256_alignr_epi8(input, joined, 15);
    case 2:
        return _mm256_alignr_epi8(input, joined, 14);
    default:
        return _mm256_alignr_epi8(input, joined, 13);
    }
}

// The faults of block `input` after `previous`: non-zero bytes where a rule is broken.
__attribute__((target("avx2"))) inline __m256i BlockFaults(__m256i input, __m256i previous) {
    const __m256i firstHigh = _mm256_setr_epi8(
        kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong, kTwoConts, kTwoConts,
        kTwoConts, kTwoConts, kTooShort | kOverlong2, kTooShort, kTooShort | kOverlong3 | kSurrogate,
        kTooShort | kTooLarge | kTooLarge1000 | kOverlong4, kTooLong, kTooLong, kTooLong, kTooLong, kTooLong,
        kTooLong, kTooLong, kTooLong, kTwoConts, kTwoConts, kTwoConts, kTwoConts, kTooShort | kOverlong2,
        kTooShort, kTooShort | kOverlong3 | kSurrogate, kTooShort | kTooLarge | kTooLarge1000 | kOverlong4);
    constexpr char kLarge = kCarry | kTooLarge | kTooLarge1000;
    const __m256i firstLow = _mm256_setr_epi8(
        kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry, kCarry, kCarry | kTooLarge,
        kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge | kSurrogate, kLarge, kLarge,
        kCarry | kOverlong3 | kOverlong2 | kOverlong4, kCarry | kOverlong2, kCarry, kCarry, kCarry | kTooLarge,
        kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge, kLarge | kSurrogate, kLarge, kLarge);
    constexpr char kCont = kTooLong | kOverlong2 | kTwoConts;
    const __m256i secondHigh = _mm256_setr_epi8(
        kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
        kCont | kOverlong3 | kTooLarge1000 | kOverlong4, kCont | kOverlong3 | kTooLarge, kCont | kSurrogate | kTooLarge,
        kCont | kSurrogate | kTooLarge, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kTooShort,
        kTooShort, kTooShort, kTooShort, kTooShort, kTooShort, kCont | kOverlong3 | kTooLarge1000 | kOverlong4,
        kCont | kOverlong3 | kTooLarge, kCont | kSurrogate | kTooLarge, kCont | kSurrogate | kTooLarge, kTooShort,
        kTooShort, kTooShort, kTooShort);
    const __m256i nibble = _mm256_set1_epi8(0x0F);
    const __m256i prior1 = Prior(input, previous, 1);
    const __m256i pairs = _mm256_and_si256(
        _mm256_and_si256(_mm256_shuffle_epi8(firstHigh, _mm256_and_si256(_mm256_srli_epi16(prior1, 4), nibble)),
                         _mm256_shuffle_epi8(firstLow, _mm256_and_si256(prior1, nibble))),
        _mm256_shuffle_epi8(secondHigh, _mm256_and_si256(_mm256_srli_epi16(input, 4), nibble)));
    // The third and fourth bytes of a sequence must be continuations, and only they may follow one.
    const __m256i third = _mm256_subs_epu8(Prior(input, previous, 2), _mm256_set1_epi8(static_cast<char>(0xE0 - 0x80)));
    const __m256i fourth = _mm256_subs_epu8(Prior(input, previous, 3), _mm256_set1_epi8(static_cast<char>(0xF0 - 0x80)));
    const __m256i mustContinue =
        _mm256_and_si256(_mm256_or_si256(third, fourth), _mm256_set1_epi8(static_cast<char>(0x80)));
    const __m256i lengths = _mm256_xor_si256(mustContinue, pairs);
    const __m256i c1 = _mm256_and_si256(_mm256_cmpeq_epi8(prior1, _mm256_set1_epi8(static_cast<char>(0xC2))),
                                        _mm256_cmpgt_epi8(_mm256_set1_epi8(static_cast<char>(0xA0)), input));
    return _mm256_or_si256(lengths, c1);
}

// Checks whole blocks of `s`, the block before in `previous`; returns whether none has a fault.
__attribute__((target("avx2"))) bool CheckBlocksAvx2(const unsigned char* s, std::size_t blocks,
                                                     unsigned char* previous) {
    __m256i before = _mm256_load_si256(reinterpret_cast<const __m256i*>(previous));
    __m256i faults = _mm256_setzero_si256();
    for (std::size_t b = 0; b < blocks; ++b) {
        const __m256i input = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 32 * b));
        // A block of ASCII after a block that ends no sequence has nothing to check.
        if (_mm256_movemask_epi8(_mm256_or_si256(input, before)) != 0)
            faults = _mm256_or_si256(faults, BlockFaults(input, before));
        before = input;
    }
    _mm256_store_si256(reinterpret_cast<__m256i*>(previous), before);
    return _mm256_testz_si256(faults, faults);
}

bool HasAvx2() {
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
}
#else
bool HasAvx2() { return false; }
bool CheckBlocksAvx2(const unsigned char*, std::size_t, unsigned char*) { return false; }
#endif

}  // namespace

void CUtf8Check::Feed(std::string_view bytes) {
    if (!m_valid || m_finished || bytes.empty())
        return;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    if (HasAvx2())
        FeedBlocks(s, bytes.size(), false);
    else
        FeedScalar(s, bytes.size());
}

void CUtf8Check::FeedBlocks(const unsigned char* s, std::size_t n, bool last) {
    if (m_pendingSize > 0 || last) {
        const std::size_t taken = std::min(n, sizeof m_pending - m_pendingSize);
        std::memcpy(m_pending + m_pendingSize, s, taken);
        m_pendingSize += taken;
        s += taken;
        n -= taken;
        if (last) {
            // Padded with ASCII, which ends no sequence: one left open is a fault.
            std::memset(m_pending + m_pendingSize, 0, sizeof m_pending - m_pendingSize);
            m_pendingSize = sizeof m_pending;
        }
        if (m_pendingSize < sizeof m_pending)
            return;
        m_valid = CheckBlocksAvx2(m_pending, 1, m_previous) && m_valid;
        m_pendingSize = 0;
    }
    const std::size_t blocks = n / 32;
    if (blocks > 0)
        m_valid = CheckBlocksAvx2(s, blocks, m_previous) && m_valid;
    std::memcpy(m_pending, s + blocks * 32, n - blocks * 32);
    m_pendingSize = n - blocks * 32;
}

void CUtf8Check::FeedScalar(const unsigned char* s, std::size_t n) {
    std::size_t i = 0;
    if (m_pendingSize > 0) {
        // A sequence begun in the bytes before: completed from these.
        unsigned char joined[8];
        std::memcpy(joined, m_pending, m_pendingSize);
        const std::size_t taken = std::min<std::size_t>(n, 4);
        std::memcpy(joined + m_pendingSize, s, taken);
        const CUtf8Step step = ScanUtf8(joined, m_pendingSize + taken);
        if (step.truncated && taken == n) {
            std::memcpy(m_pending, joined, m_pendingSize + taken);
            m_pendingSize += taken;
            return;
        }
        if (!step.valid || IsC1(step)) {
            m_valid = false;
            return;
        }
        i = step.length - m_pendingSize;
        m_pendingSize = 0;
    }
    while (i < n) {
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        const CUtf8Step step = ScanUtf8(s + i, n - i);
        if (step.truncated) {
            // The rest of the sequence comes with the next bytes.
            m_pendingSize = n - i;
            std::memcpy(m_pending, s + i, m_pendingSize);
            return;
        }
        if (!step.valid || IsC1(step)) {
            m_valid = false;
            return;
        }
        i += step.length;
    }
}

bool CUtf8Check::Finish() {
    if (!m_finished) {
        if (m_valid) {
            static const unsigned char kNone = 0;
            if (HasAvx2())
                FeedBlocks(&kNone, 0, true);
            else if (m_pendingSize > 0)
                m_valid = false;  // the stream ends inside a sequence
        }
        m_finished = true;
    }
    return m_valid;
}

bool IsCleanUtf8(std::string_view bytes) {
    CUtf8Check check;
    check.Feed(bytes);
    return check.Finish();
}
