// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Whether a stream of bytes is well-formed UTF-8 without C1 controls (U+0080-U+009F), fed in pieces
// of any size: 32 bytes at a time where the processor has AVX2, one sequence at a time elsewhere.
#include <cstddef>
#include <string_view>

class CUtf8Check {
public:
    // The next bytes of the stream.
    void Feed(std::string_view bytes);
    // No byte fed so far breaks the rule. A fault may be seen only up to 31 bytes later than it
    // stands (a sequence may span pieces); once false, it stays false.
    bool Valid() const { return m_valid; }
    // The stream ends here (inside a sequence is a fault); returns Valid().
    bool Finish();

private:
    void FeedBlocks(const unsigned char* s, std::size_t n, bool last);
    void FeedScalar(const unsigned char* s, std::size_t n);

    bool m_valid = true;
    bool m_finished = false;
    // The bytes that did not fill a block yet, or the start of a sequence the next bytes complete.
    unsigned char m_pending[32] = {};
    std::size_t m_pendingSize = 0;
    // The last block checked with AVX2: its last three bytes begin sequences the next block ends.
    alignas(32) unsigned char m_previous[32] = {};
};

// Whether `bytes` as a whole are well-formed UTF-8 without C1 controls.
bool IsCleanUtf8(std::string_view bytes);
