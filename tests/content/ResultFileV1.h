// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A result file of the first version, as Kvil wrote it before answers were recorded: the header,
// the pupil's row and the best row. Readers must still read such files.
#include <string>

#include "ResultFile.h"

inline std::string VersionOneBytes(const CResultRecord& record) {
    const auto tabbed = [](std::string& out, const std::string& cell) { out.append("\t").append(cell); };
    std::string out = "finished\ttest\tsurname\tname\tclass\tletter\tcomputer\telapsed";
    for (std::size_t q = 0; q < record.points.size(); ++q)
        tabbed(out, "q" + std::to_string(q + 1));
    out.append("\ttotal\tmaximum\tgrade\n");
    out.append(record.finished);
    for (const std::string& text : {record.test, record.surname, record.name, record.className, record.letter,
                                    record.computer, std::to_string(record.elapsed)})
        tabbed(out, text);
    for (const std::int64_t p : record.points)
        tabbed(out, std::to_string(p));
    for (const std::string& text :
         {std::to_string(record.total), std::to_string(record.maximum), record.grade})
        tabbed(out, text);
    out.append("\nmaximum\t\t\t\t\t\t\t");
    for (std::size_t q = 0; q < record.points.size(); ++q)
        tabbed(out, std::to_string(q < record.best.size() ? record.best[q] : 0));
    tabbed(out, std::to_string(record.maximum));
    out.append("\t\t\n");
    return out;
}
