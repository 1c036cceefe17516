// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalPrint.h"

#include <QCoreApplication>
#include <QAbstractItemModel>
#include <QChartView>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <vector>

#include "JournalModel.h"

namespace {

constexpr double kBasePointSize = 9;
constexpr double kSmallestPointSize = 4;
constexpr int kHeaderLines = 3;

struct CLayout {
    QFont font;
    QFont bold;
    std::vector<double> widths;
    double rowHeight = 0;
    double padding = 0;
};

QString Cell(const QAbstractItemModel& table, int row, int column) {
    return table.data(table.index(row, column), Qt::DisplayRole).toString();
}

QString Heading(const QAbstractItemModel& table, int column) {
    return table.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

bool IsFoot(const QAbstractItemModel& table, int row) {
    return table.data(table.index(row, 0), CJournalModel::FootRole).toBool();
}

std::vector<double> ColumnWidths(const QAbstractItemModel& table, const std::vector<int>& columns,
                                 const QFont& font, const QFont& bold, QPaintDevice* device, double padding) {
    const QFontMetricsF metrics(font, device);
    const QFontMetricsF boldMetrics(bold, device);
    std::vector<double> widths;
    for (const int column : columns) {
        double width = boldMetrics.horizontalAdvance(Heading(table, column));
        for (int row = 0; row < table.rowCount(); ++row) {
            const QFontMetricsF& used = IsFoot(table, row) ? boldMetrics : metrics;
            width = std::max(width, used.horizontalAdvance(Cell(table, row, column)));
        }
        widths.push_back(width + 2 * padding);
    }
    return widths;
}

// The font shrinks until every column fits the page's width, down to a size still legible.
CLayout Layout(const QAbstractItemModel& table, const std::vector<int>& columns, QPaintDevice* device,
               double pageWidth, double pageHeight) {
    CLayout layout;
    layout.font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    double size = kBasePointSize;
    for (;;) {
        layout.font.setPointSizeF(size);
        layout.bold = layout.font;
        layout.bold.setBold(true);
        // A whole character's room on each side: a right-aligned number never meets the next column's text.
        layout.padding = QFontMetricsF(layout.font, device).averageCharWidth();
        layout.widths = ColumnWidths(table, columns, layout.font, layout.bold, device, layout.padding);
        double total = 0;
        for (const double width : layout.widths)
            total += width;
        if (total <= pageWidth || size <= kSmallestPointSize) {
            if (total > pageWidth)
                for (double& width : layout.widths)
                    width *= pageWidth / total;
            break;
        }
        size = std::max(kSmallestPointSize, size * pageWidth / total * 0.98);
    }
    // Room for the heading, the column names, 40 rows and the foot rows on every page.
    const double natural = QFontMetricsF(layout.font, device).height() * 1.35;
    layout.rowHeight =
        std::min(natural, pageHeight / (kPrintHeadingLines + kPrintRowsPerPage + CJournalModel::kFootRows + 1));
    return layout;
}

void PaintHeading(QPainter& painter, const CPrintHeader& header, const CLayout& layout, double width,
                  int page, int pages) {
    painter.setFont(layout.bold);
    const double h = layout.rowHeight;
    painter.drawText(QRectF(0, 0, width, h), Qt::AlignLeft | Qt::AlignVCenter,
                     QCoreApplication::translate("CJournalPrint", "Журнал: %1").arg(header.folder));
    painter.setFont(layout.font);
    painter.drawText(QRectF(0, 0, width, h), Qt::AlignRight | Qt::AlignVCenter,
                     QCoreApplication::translate("CJournalPrint", "%1, стр. %2 из %3").arg(header.date).arg(page).arg(pages));
    painter.drawText(QRectF(0, h, width, h), Qt::AlignLeft | Qt::AlignVCenter, header.test);
    if (!header.filter.isEmpty())
        painter.drawText(QRectF(0, 2 * h, width, h), Qt::AlignLeft | Qt::AlignVCenter, header.filter);
}

void PaintRow(QPainter& painter, const CLayout& layout, double y, const std::vector<QString>& cells,
              const std::vector<Qt::Alignment>& alignments, bool bold, bool shaded) {
    double x = 0;
    const double h = layout.rowHeight;
    double rowWidth = 0;
    for (const double width : layout.widths)
        rowWidth += width;
    if (shaded)
        painter.fillRect(QRectF(0, y, rowWidth, h), QColor(0xee, 0xee, 0xee));
    painter.setFont(bold ? layout.bold : layout.font);
    painter.setPen(QColor(0xb0, 0xb0, 0xb0));
    painter.drawLine(QPointF(0, y + h), QPointF(rowWidth, y + h));
    for (std::size_t column = 1; column < cells.size(); ++column) {
        x += layout.widths[column - 1];
        painter.drawLine(QPointF(x, y), QPointF(x, y + h));
    }
    x = 0;
    painter.setPen(Qt::black);
    for (std::size_t column = 0; column < cells.size(); ++column) {
        const QRectF cell(x + layout.padding, y, layout.widths[column] - 2 * layout.padding, h);
        painter.drawText(cell, alignments[column], cells[column]);
        x += layout.widths[column];
    }
}

}  // namespace

CPrintPlan PlanPrint(int rows, int footRows, double pageLines, double chartLines) {
    CPrintPlan plan;
    plan.tablePages = std::max(1, (rows + kPrintRowsPerPage - 1) / kPrintRowsPerPage);
    const int lastRows = rows - (plan.tablePages - 1) * kPrintRowsPerPage;
    plan.chartBeside = kPrintHeadingLines + lastRows + footRows + 1 + chartLines <= pageLines;
    return plan;
}

bool PrintJournal(QPagedPaintDevice& device, const QAbstractItemModel& table, const std::vector<int>& columns,
                  const CPrintHeader& header, QChartView* chart, QString* error) {
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error)
            *error = QCoreApplication::translate("CJournalPrint", "печать не началась");
        return false;
    }
    const QRectF page = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const double width = page.width();
    const CLayout layout = Layout(table, columns, &device, width, page.height());

    std::vector<int> rows;
    std::vector<int> foot;
    for (int row = 0; row < table.rowCount(); ++row)
        (IsFoot(table, row) ? foot : rows).push_back(row);
    // The chart keeps its shape on screen: no room is left empty under it.
    const double aspect = chart && chart->width() > 0 ? static_cast<double>(chart->height()) / chart->width() : 0.5;
    const double chartHeight = std::min(width * aspect, page.height() * 0.5);
    const QRectF summaryRoom =
        QFontMetricsF(layout.font, &device).boundingRect(QRectF(0, 0, width, page.height()), Qt::TextWordWrap, header.summary);
    const double chartLines = (chartHeight + summaryRoom.height()) / layout.rowHeight + 1;
    const CPrintPlan plan = PlanPrint(static_cast<int>(rows.size()), static_cast<int>(foot.size()),
                                      page.height() / layout.rowHeight, chartLines);
    const int pages = plan.Pages();

    std::vector<QString> headings;
    std::vector<Qt::Alignment> left;
    std::vector<Qt::Alignment> alignments;  // as the table aligns the column's cells
    for (const int column : columns) {
        headings.push_back(Heading(table, column));
        left.push_back(Qt::AlignLeft | Qt::AlignVCenter);
        const QVariant alignment = table.data(table.index(0, column), Qt::TextAlignmentRole);
        alignments.push_back(alignment.isValid() ? Qt::Alignment(alignment.toInt()) : left.back());
    }
    const auto cells = [&](int row) {
        std::vector<QString> texts;
        for (const int column : columns)
            texts.push_back(Cell(table, row, column));
        return texts;
    };

    const int tablePages = plan.tablePages;
    double y = 0;
    for (int page = 0; page < tablePages; ++page) {
        if (page > 0)
            device.newPage();
        PaintHeading(painter, header, layout, width, page + 1, pages);
        y = (kHeaderLines + 0.5) * layout.rowHeight;
        PaintRow(painter, layout, y, headings, left, true, true);
        y += layout.rowHeight;
        const std::size_t first = static_cast<std::size_t>(page) * kPrintRowsPerPage;
        const std::size_t last = std::min(rows.size(), first + kPrintRowsPerPage);
        for (std::size_t i = first; i < last; ++i, y += layout.rowHeight)
            PaintRow(painter, layout, y, cells(rows[i]), alignments, false, false);
        if (page == tablePages - 1)
            for (const int row : foot) {
                PaintRow(painter, layout, y, cells(row), alignments, true, true);
                y += layout.rowHeight;
            }
    }
    if (plan.chartBeside) {
        y += layout.rowHeight;
    } else {
        device.newPage();
        PaintHeading(painter, header, layout, width, pages, pages);
        y = (kHeaderLines + 0.5) * layout.rowHeight;
    }
    if (chart) {
        const QRectF target(0, y, width, chartHeight);
        chart->render(&painter, target, QRect(), Qt::KeepAspectRatio);
        y += chartHeight;
    }
    painter.setFont(layout.font);
    painter.drawText(QRectF(0, y, width, page.height() - y), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop,
                     header.summary);
    if (!painter.end()) {
        if (error)
            *error = QCoreApplication::translate("CJournalPrint", "печать не закончилась");
        return false;
    }
    return true;
}
