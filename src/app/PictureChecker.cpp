// SPDX-License-Identifier: GPL-3.0-or-later
#include "PictureChecker.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

CQtPictureChecker::CQtPictureChecker(bool decodeWhole) : m_decodeWhole(decodeWhole) {
    QImageReader::setAllocationLimit(kPictureAllocationMiB);
}

CPictureCheck CQtPictureChecker::Check(std::string_view bytes) const {
    CPictureCheck check;
    QByteArray data = QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()));
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return check;
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return check;
    check.width = size.width();
    check.height = size.height();
    // The bitmap it decodes to, as the allocation limit weighs it (four bytes a pixel), before
    // anything is allocated.
    const double mebibytes = static_cast<double>(size.width()) * size.height() * 4 / (1024.0 * 1024.0);
    if (mebibytes > kPictureAllocationMiB) {
        check.verdict = CPictureCheck::CVerdict::TooManyPixels;
        return check;
    }
    if (m_decodeWhole && reader.read().isNull())
        return check;
    check.verdict = CPictureCheck::CVerdict::Picture;
    return check;
}
