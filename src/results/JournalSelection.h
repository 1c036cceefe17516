// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Which pupils the window's filter keeps: the table's rows and the figures under it are both
// narrowed by it, so they share this one rule.
#include <QString>

// The filter as typed, its blanks made single.
QString NormalFilterText(const QString& text);
// Whether a pupil's row is kept by `filter` (already normal): its surname or class (with or
// without its letter) contains it, in any case; an empty filter keeps every row.
bool FilterKeeps(const QString& filter, const QString& surname, const QString& schoolClass, const QString& letter);
