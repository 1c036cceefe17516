// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The picture checker of the program: Qt's image readers (PNG, JPEG, GIF's first frame, SVG through
// Qt SVG, and what other installed plugins offer), bounded by Qt's allocation limit.
#include <string_view>

#include "PictureSource.h"

// The most memory one decoded picture may take, in MiB: Qt's allocation limit for every reader.
constexpr int kPictureAllocationMiB = 256;

class CQtPictureChecker : public CPictureChecker {
public:
    // `decodeWhole`: decode every picture completely (the teacher's --check) rather than read its
    // format and size from its header (opening a test, where the pictures are decoded when shown).
    explicit CQtPictureChecker(bool decodeWhole = false);
    CPictureCheck Check(std::string_view bytes) const override;
private:
    bool m_decodeWhole;
};
