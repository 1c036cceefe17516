#pragma once
// The printed journal: the table as shown (sorted and filtered, its foot rows last), 40 rows to a
// page, each page headed by the folder, the test and the date; then the chart on a page of its own.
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
};

constexpr int kPrintRowsPerPage = 40;

// The number of pages PrintJournal paints for `rows` pupils' rows (the foot rows ride on the last
// page of rows; the chart takes one more).
int PrintPageCount(int rows);

// Paints the `columns` of `table` in that order on `device` (a printer or a PDF writer); false
// with `error` when painting failed.
bool PrintJournal(QPagedPaintDevice& device, const QAbstractItemModel& table, const std::vector<int>& columns,
                  const CPrintHeader& header, QChartView* chart, QString* error);
