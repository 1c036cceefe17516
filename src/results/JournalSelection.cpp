// SPDX-License-Identifier: GPL-3.0-or-later
#include "JournalSelection.h"

QString NormalFilterText(const QString& text) { return text.simplified(); }

bool FilterKeeps(const QString& filter, const QString& surname, const QString& schoolClass, const QString& letter) {
    if (filter.isEmpty())
        return true;
    for (const QString& candidate :
         {surname, schoolClass, schoolClass + letter, schoolClass + QLatin1Char(' ') + letter})
        if (candidate.contains(filter, Qt::CaseInsensitive))
            return true;
    return false;
}
