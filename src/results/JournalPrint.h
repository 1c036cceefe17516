// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The printed journal: the table as shown (sorted and filtered, its foot rows last), 40 rows to a
// page under the column names, each page headed by the folder, the test, the date and the filter;
// then the chart and the summary, under the last rows when they fit there, else on a page of their own.
#include <QString>
#include <vector>

class QAbstractItemModel;
class QChartView;
class QPagedPaintDevice;

struct CPrintHeader {
    QString folder;
    QString test;
    QString date;
    QString filter;  // what the filter in force keeps ("Отбор: 7Б, учеников: 2"), "" for none
    QString summary;  // the summary line, printed last
};

constexpr int kPrintRowsPerPage = 40;

// How the journal lies on its pages.
struct CPrintPlan {
    int tablePages = 1;  // of at most kPrintRowsPerPage pupils' rows each, the foot rows on the last
    bool chartBeside = false;  // the chart and the summary under the last page's rows, or on one more
    int Pages() const { return tablePages + (chartBeside ? 0 : 1); }
    bool operator==(const CPrintPlan&) const = default;
};
// The plan for `rows` pupils' rows and `footRows` foot rows on pages `pageLines` rows high, the
// chart with the summary taking `chartLines` rows; a page's heading and column names take
// kPrintHeadingLines.
CPrintPlan PlanPrint(int rows, int footRows, double pageLines, double chartLines);
constexpr double kPrintHeadingLines = 4.5;

// Paints the `columns` of `table` in that order on `device` (a printer or a PDF writer); false
// with `error` when painting failed.
bool PrintJournal(QPagedPaintDevice& device, const QAbstractItemModel& table, const std::vector<int>& columns,
                  const CPrintHeader& header, QChartView* chart, QString* error);
