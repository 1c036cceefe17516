// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The widget of a picture item: the picture scaled down to its row's width (never up), its aspect
// kept, decoded from the test's picture source when it is first painted and held only at the size
// shown, at the screen's device pixel ratio.
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>
#include <memory>
#include <string>

#include "ItemControls.h"
#include "PictureSource.h"
#include "Question.h"

class CItemPicture : public QWidget, public CItemWidget {
public:
    // `name`: what a screen reader says (the alternative text, or the file name).
    CItemPicture(std::shared_ptr<const CPictureSource> source, const CPicture& picture, const QString& name,
                 QWidget* parent);
    int GetState() const override { return 0; }
    QWidget* Widget() override { return this; }
    // As many rows as the picture's height at the width shown needs.
    int Place(int left, int top, int width, int rowHeight) override;
    // The size shown, in the widget's pixels.
    QSize ShownSize() const { return m_shown; }
    // The bitmap held, in device pixels; empty until the picture has been painted.
    QSize HeldSize() const { return m_pixmap.size(); }
    // The picture could not be decoded when it was to be shown.
    bool Failed() const { return m_failed; }
protected:
    void paintEvent(QPaintEvent* event) override;
private:
    // Decodes the picture at the size shown times `ratio`.
    void Decode(qreal ratio);
    std::shared_ptr<const CPictureSource> m_source;
    std::string m_file;
    QSize m_natural;
    QSize m_shown;
    QPixmap m_pixmap;
    bool m_failed = false;
};
