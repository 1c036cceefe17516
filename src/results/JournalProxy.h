// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The table as the teacher sees it: sorted by any column and narrowed by a filter text, with the
// foot rows of the figures always last, in their own order, whatever the sort and the filter.
#include <QSortFilterProxyModel>
#include <QString>

class CJournalProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit CJournalProxy(QObject* parent = nullptr);

    // Rows whose surname or class (with or without its letter) contains `text`, in any case;
    // an empty text keeps every row.
    void SetFilterText(const QString& text);
    QString FilterText() const { return m_filter; }
    void setSourceModel(QAbstractItemModel* model) override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    QString m_filter;
    // The source as the class table, whose rows it compares and filters without going through QVariant.
    class CJournalModel* m_journal = nullptr;
};
