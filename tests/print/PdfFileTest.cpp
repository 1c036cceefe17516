// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfFile.h"

#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <gtest/gtest.h>

#include "TestFiles.h"

namespace {

QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A printer that writes the PDF file `path`.
void ToFile(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

bool PaintLine(QPdfWriter& writer) {
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    painter.drawText(100, 100, QStringLiteral("Иванов"));
    return painter.end();
}

TEST(PdfFileTest, WritesTheFileAsThePrinterIsSetUp) {
    CTestFiles files;
    const QString path = files.Write(QStringLiteral("journal.pdf"), std::string("old"));
    QPrinter printer(QPrinter::HighResolution);
    ToFile(printer, path);
    printer.setPdfVersion(QPagedPaintDevice::PdfVersion_1_6);
    ASSERT_TRUE(PrintsToPdfFile(printer));
    const CPdfWritten written = WritePdfFile(printer, PaintLine);
    EXPECT_TRUE(written.Ok()) << written.reason.toStdString();
    EXPECT_TRUE(Read(path).startsWith("%PDF-1.6")) << Read(path).left(16).toStdString();
}

TEST(PdfFileTest, AFailureLeavesTheOldFileByteForByte) {
    CTestFiles files;
    const QString path = files.Write(QStringLiteral("journal.pdf"), std::string("old"));
    QPrinter printer(QPrinter::HighResolution);
    ToFile(printer, path);
    const CPdfWritten painted = WritePdfFile(printer, [](QPdfWriter&) { return false; });
    EXPECT_EQ(painted.failure, CPdfWritten::CFailure::Painting);
    EXPECT_EQ(Read(path), "old");

    ToFile(printer, files.Path(QStringLiteral("no such folder/journal.pdf")));
    const CPdfWritten written = WritePdfFile(printer, PaintLine);
    EXPECT_EQ(written.failure, CPdfWritten::CFailure::Writing);
    EXPECT_EQ(written.reason, QStringLiteral("No such file or directory"));
    EXPECT_EQ(Read(path), "old");
}

TEST(PdfFileTest, APrinterWithoutAFileGoesToThePrintSystem) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    EXPECT_FALSE(PrintsToPdfFile(printer));  // no file named
    printer.setOutputFormat(QPrinter::NativeFormat);
    printer.setOutputFileName(QString());
    EXPECT_FALSE(PrintsToPdfFile(printer));
    EXPECT_TRUE(PrintJobAccepted(printer));
}

}  // namespace
