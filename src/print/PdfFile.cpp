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

CPdfWritten WritePdfFile(const QPrinter& printer, const std::function<bool(QPdfWriter&)>& paint) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPdfVersion(printer.pdfVersion());
    writer.setResolution(printer.resolution());
    writer.setPageLayout(printer.pageLayout());
    writer.setTitle(printer.docName());
    writer.setCreator(printer.creator());
    if (!paint(writer))
        return {CPdfWritten::CFailure::Painting, {}};
    const QByteArray& bytes = buffer.data();
    const CWriteResult written = SafeWriteFile(
        QFile::encodeName(printer.outputFileName()).toStdString(),
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), CWriteCommit::Replace);
    if (!written.Ok())
        return {CPdfWritten::CFailure::Writing, QString::fromLocal8Bit(written.reason)};
    return {};
}
