// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Dialog templates are laid out in dialog units; these become pixels from the dialog font's
// metrics the way MapDialogRect does: x * baseX / 4, y * baseY / 8, each rounded to the nearest
// pixel (halves away from zero).
#include <QFont>
#include <QRect>
#include <QSize>

class CDialogUnits {
public:
    explicit CDialogUnits(const QFont& font);
    CDialogUnits(int baseX, int baseY) : m_baseX(baseX), m_baseY(baseY) {}
    int X(int units) const;
    int Y(int units) const;
    QRect Rect(int x, int y, int width, int height) const;
    QSize Size(int width, int height) const;
private:
    int m_baseX;
    int m_baseY;
};
