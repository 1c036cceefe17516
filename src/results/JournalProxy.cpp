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
    invalidateRowsFilter();
}

bool CJournalProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (m_filter.isEmpty())
        return true;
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
    const bool leftFoot = left.data(CJournalModel::FootRole).toBool();
    const bool rightFoot = right.data(CJournalModel::FootRole).toBool();
    // The sort turns the order round when it descends; the foot must stay put either way.
    const bool ascending = sortOrder() == Qt::AscendingOrder;
    if (leftFoot || rightFoot) {
        if (leftFoot && rightFoot)
            return ascending ? left.row() < right.row() : left.row() > right.row();
        return rightFoot == ascending;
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
