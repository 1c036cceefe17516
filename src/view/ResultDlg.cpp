// SPDX-License-Identifier: GPL-3.0-or-later
#include "ResultDlg.h"

#include <QCoreApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStringList>
#include <QTextLayout>
#include <QTextOption>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "Codepage.h"
#include "Feedback.h"
#include "PdfFile.h"

QFont ReportFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSize(10);
    return font;
}

CResultDlg::CResultDlg(CFeedback& feedback, const QString& title, QWidget* parent)
    : CTemplateDialog(feedback, parent, ReportFont(), tr("Результаты тестирования"), 306, 178,
                      false),
      m_title(title) {
    QPushButton* close = AddButton(tr("Закрыть"), "IDOK", 249, 7, 50, 14);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* print = AddButton(tr("Печать..."), "IDC_PRINT", 249, 25, 50, 14);
    connect(print, &QPushButton::clicked, this, &CResultDlg::OnPrint);

    m_reportEdit = new QPlainTextEdit(this);
    m_reportEdit->setObjectName(QStringLiteral("IDC_REPORT"));
    m_reportEdit->setReadOnly(true);
    // Read-only but with a caret, so the keys scroll through lines wider than the control.
    m_reportEdit->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_reportEdit->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_reportEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_reportEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_reportEdit->setTabChangesFocus(true);
    m_reportEdit->setFocusPolicy(Qt::StrongFocus);
    Place(m_reportEdit, 7, 7, 237, 153, CFit::Template);

    // "учиелю" is the system's own text: kept as it is.
    AddLabel(tr("После просмотра покажите их своему учиелю для выставления отметки"), 7, 163, 261,
             8);

    FinishTemplate(close);
}

QString CResultDlg::ShownReport() const {
    QString shown = QString::fromStdString(UpperCp1251(m_report.toStdString()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

void CResultDlg::LoadData() { m_reportEdit->setPlainText(ShownReport()); }

void CResultDlg::showEvent(QShowEvent* event) {
    CTemplateDialog::showEvent(event);
    if (m_notice.isEmpty())
        return;
    // Once the dialog is on the screen, so that the box stands over the report.
    QTimer::singleShot(0, this, [this] {
        const QString notice = std::exchange(m_notice, QString());
        if (!notice.isEmpty())
            GetFeedback().Message(this, notice);
    });
}

void CResultDlg::OnPrint() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(m_title);
    printer.setPageMargins(QMarginsF(20, 15, 15, 15), QPageLayout::Millimeter);
    QPrintDialog dialog(&printer, this);
    if (GetFeedback().Exec(dialog) != QDialog::Accepted)
        return;
    QString reason;
    if (!PrintReport(printer, m_title, ShownReport(), &reason))
        GetFeedback().Message(this, tr(kPrintFailed).arg(reason));
}

namespace {

// Breaks `line` into pieces no wider than `width`, at word boundaries where it can.
void BreakLine(const QString& line, const QFont& font, QPaintDevice* device, qreal width,
               QStringList& pieces) {
    if (line.isEmpty()) {
        pieces.append(QString());
        return;
    }
    QTextLayout layout(line, font, device);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (QTextLine piece = layout.createLine(); piece.isValid(); piece = layout.createLine()) {
        piece.setLineWidth(width);
        pieces.append(line.mid(piece.textStart(), piece.textLength()));
    }
    layout.endLayout();
}

}  // namespace

namespace {

// The report on the pages of `device`, whose printable area is `area` (device pixels), with a
// painter that has begun on it. False when the painter could not finish.
bool PaintReport(QPainter& painter, QPagedPaintDevice& device, const QRectF& area, const QString& heading,
                 const QString& text) {
    const QFont font = ReportFont();
    QFont headingFont = font;
    headingFont.setBold(true);

    QStringList lines = text.split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the line break that ends the last line
    QStringList pieces;
    for (const QString& line : lines)
        BreakLine(line, font, &device, area.width(), pieces);

    const QFontMetricsF metrics(font, &device);
    const QFontMetricsF headingMetrics(headingFont, &device);
    const QString shownHeading = headingMetrics.elidedText(heading, Qt::ElideRight, area.width());
    const qreal top = headingMetrics.lineSpacing() + metrics.lineSpacing();  // the heading and a blank line
    const qsizetype perPage =
        std::max<qsizetype>(1, static_cast<qsizetype>((area.height() - top) / metrics.lineSpacing()));

    for (qsizetype first = 0; first < pieces.size() || first == 0; first += perPage) {
        if (first > 0)
            device.newPage();
        painter.setFont(headingFont);
        painter.drawText(QPointF(0, headingMetrics.ascent()), shownHeading);
        painter.setFont(font);
        const qsizetype last = std::min(pieces.size(), first + perPage);
        for (qsizetype i = first; i < last; ++i)
            painter.drawText(QPointF(0, top + (i - first) * metrics.lineSpacing() + metrics.ascent()),
                             pieces[i]);
    }
    return painter.end();
}

// A PDF file, written whole or not at all.
bool PrintToPdfFile(QPrinter& printer, const QString& heading, const QString& text, QString& reason) {
    const CPdfWritten written = WritePdfFile(printer, [&](QPdfWriter& writer) {
        QPainter painter;
        return painter.begin(&writer) &&
            PaintReport(painter, writer, writer.pageLayout().paintRectPixels(writer.resolution()), heading, text);
    });
    const QString file = printer.outputFileName();
    switch (written.failure) {
    case CPdfWritten::CFailure::None:
        return true;
    case CPdfWritten::CFailure::Painting:
        reason = QCoreApplication::translate("CResultDlg", "не удалось подготовить файл %1").arg(file);
        return false;
    case CPdfWritten::CFailure::Writing:
        break;
    }
    reason = QCoreApplication::translate("CResultDlg", "файл %1 не записан (%2)").arg(file, written.reason);
    return false;
}

}  // namespace

const char* const kPrintFailed = QT_TRANSLATE_NOOP("CResultDlg", "Отчет не напечатан: %1");

bool PrintReport(QPrinter& printer, const QString& heading, const QString& text, QString* reason) {
    QString why;
    if (PrintsToPdfFile(printer)) {
        if (PrintToPdfFile(printer, heading, text, why))
            return true;
    } else {
        // What the print system lets us see: a job it will not start, or one it ends in an error.
        QPainter painter;
        const bool started = painter.begin(&printer);
        const bool ended =
            started && PaintReport(painter, printer, printer.pageRect(QPrinter::DevicePixel), heading, text);
        if (ended && PrintJobAccepted(printer))
            return true;
        why = printer.printerName().isEmpty()
            ? QCoreApplication::translate("CResultDlg", "система печати не приняла задание")
            : QCoreApplication::translate("CResultDlg", "принтер «%1» не принял задание").arg(printer.printerName());
    }
    if (reason)
        *reason = why;
    return false;
}
