// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QPdfWriter>
#include <QPrinter>
#include <string_view>

#include "SafeWrite.h"

bool PrintsToPdfFile(const QPrinter& printer) {
    return printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty();
}

bool PrintJobAccepted(const QPrinter& printer) {
    return printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

CPdfWritten WritePdfFile(const std::string& path, CWriteCommit commit,
                         const std::function<bool(QPdfWriter&)>& paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    if (!paint(writer))
        return {CPdfWritten::CFailure::Painting, {}};
    const QByteArray& bytes = buffer.data();
    const CWriteResult written =
        SafeWriteFile(path, std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), commit);
    if (!written.Ok())
        return {CPdfWritten::CFailure::Writing, QString::fromLocal8Bit(written.reason), written.error};
    return {};
}

CPdfWritten WritePdfFile(const QPrinter& printer, const std::function<bool(QPdfWriter&)>& paint) {
    return WritePdfFile(QFile::encodeName(printer.outputFileName()).toStdString(), CWriteCommit::Replace,
                        [&](QPdfWriter& writer) {
                            writer.setPdfVersion(printer.pdfVersion());
                            writer.setResolution(printer.resolution());
                            writer.setPageLayout(printer.pageLayout());
                            writer.setTitle(printer.docName());
                            writer.setCreator(printer.creator());
                            return paint(writer);
                        });
}
