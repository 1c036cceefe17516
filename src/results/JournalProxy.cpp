// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalProxy.h"

#include "JournalModel.h"
#include "JournalSelection.h"

CJournalProxy::CJournalProxy(QObject* parent) : QSortFilterProxyModel(parent) {
    setSortRole(CJournalModel::SortRole);
    setDynamicSortFilter(true);
}

void CJournalProxy::SetFilterText(const QString& text) {
    const QString filter = NormalFilterText(text);
    if (filter == m_filter)
        return;
    m_filter = filter;
    // The figures under the table follow the rows it keeps.
    if (auto* model = qobject_cast<CJournalModel*>(sourceModel()))
        model->SetFilterText(filter);
    if (m_journal && sortColumn() >= 0)
        m_journal->PrepareSort(sortColumn());
    // The rows kept anew in one change of the layout: a row removed at a time would make every view
    // go over all its rows for each.
    invalidate();
}

void CJournalProxy::setSourceModel(QAbstractItemModel* model) {
    m_journal = qobject_cast<CJournalModel*>(model);
    QSortFilterProxyModel::setSourceModel(model);
}

void CJournalProxy::sort(int column, Qt::SortOrder order) {
    if (m_journal && column >= 0)
        m_journal->PrepareSort(column);
    QSortFilterProxyModel::sort(column, order);
}

bool CJournalProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (m_filter.isEmpty())
        return true;
    if (m_journal && !sourceParent.isValid())
        return sourceRow >= m_journal->PupilCount() || m_journal->FilterKeepsRow(sourceRow, m_filter);
    const QAbstractItemModel* source = sourceModel();
    const QModelIndex first = source->index(sourceRow, 0, sourceParent);
    if (source->data(first, CJournalModel::FootRole).toBool())
        return true;
    const auto text = [&](int column) {
        return source->data(source->index(sourceRow, column, sourceParent), Qt::DisplayRole).toString();
    };
    return FilterKeeps(m_filter, text(CJournalModel::kSurnameColumn), text(CJournalModel::kClassColumn),
                       text(CJournalModel::kLetterColumn));
}

bool CJournalProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    const bool direct = m_journal && left.model() == m_journal && sortRole() == CJournalModel::SortRole;
    const bool leftFoot = direct ? left.row() >= m_journal->PupilCount() : left.data(CJournalModel::FootRole).toBool();
    const bool rightFoot =
        direct ? right.row() >= m_journal->PupilCount() : right.data(CJournalModel::FootRole).toBool();
    // The sort turns the order round when it descends; the foot must stay put either way.
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    if (leftFoot || rightFoot) {
        if (leftFoot && rightFoot)
            return ascending ? left.row() < right.row() : left.row() > right.row();
        return rightFoot == ascending;
    }
    if (direct && left.column() == right.column()) {
        const int order = m_journal->CompareRows(left.row(), right.row(), left.column());
        if (order != 0)
            return order < 0;
        return ascending ? left.row() < right.row() : left.row() > right.row();
    }
    const QVariant a = left.data(sortRole());
    const QVariant b = right.data(sortRole());
    const QPartialOrdering order = QVariant::compare(a, b);
    if (order == QPartialOrdering::Less)
        return true;
    if (order == QPartialOrdering::Greater)
        return false;
    // Equal keys keep the order of the files, the order of finishing.
    return ascending ? left.row() < right.row() : left.row() > right.row();
}
