// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureItem.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <algorithm>
#include <cmath>

CItemPicture::CItemPicture(std::shared_ptr<const CPictureSource> source, const CPicture& picture, const QString& name,
                           QWidget* parent)
    : QWidget(parent), m_source(std::move(source)), m_file(picture.file), m_natural(picture.width, picture.height) {
    setAccessibleName(name);
    setToolTip(name);
    setFocusPolicy(Qt::NoFocus);
}

int CItemPicture::Place(int left, int top, int width, int rowHeight) {
    if (m_natural.width() <= 0 || m_natural.height() <= 0) {
        // A picture whose size is not known (it was never checked) keeps one row for its frame.
        m_shown = QSize(std::min(width, rowHeight * 4), rowHeight);
    } else {
        const int shownWidth = std::min(width, m_natural.width());
        const auto height = static_cast<int>(std::lround(
            static_cast<double>(m_natural.height()) * shownWidth / m_natural.width()));
        m_shown = QSize(shownWidth, std::max(1, height));
    }
    setGeometry(left, top, m_shown.width(), m_shown.height());
    return std::max(1, (m_shown.height() + rowHeight - 1) / rowHeight);
}

void CItemPicture::Decode(qreal ratio) {
    m_pixmap = QPixmap();
    if (!m_source || m_natural.isEmpty()) {
        m_failed = true;
        return;
    }
    CPictureBytes read = m_source->Read(m_file);
    if (!read.fault.Empty()) {
        m_failed = true;
        return;
    }
    QByteArray bytes = QByteArray::fromStdString(read.bytes);
    read.bytes.clear();
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Decoded straight at the size shown where the format can (SVG, JPEG), scaled smoothly otherwise.
    const QSize device(std::max(1, static_cast<int>(std::lround(m_shown.width() * ratio))),
                       std::max(1, static_cast<int>(std::lround(m_shown.height() * ratio))));
    reader.setScaledSize(device);
    QImage image = reader.read();
    if (image.isNull()) {
        m_failed = true;
        return;
    }
    if (image.size() != device)
        image = image.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    m_pixmap = QPixmap::fromImage(std::move(image));
    m_pixmap.setDevicePixelRatio(ratio);
    m_failed = false;
}

void CItemPicture::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    if (!m_failed && (m_pixmap.isNull() || m_pixmap.devicePixelRatio() != ratio))
        Decode(ratio);
    QPainter painter(this);
    if (!m_pixmap.isNull()) {
        painter.drawPixmap(QPointF(0, 0), m_pixmap);
        return;
    }
    // What cannot be shown is a frame with the picture's name in it.
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.drawText(rect().adjusted(4, 0, -4, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     accessibleName());
}
