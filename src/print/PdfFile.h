// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Printing to a PDF file, for every window that prints: Qt's PDF output reports no failed write of
// its own, so the document is made in memory and written whole (or not at all) by the one helper
// that writes files.
#include <QString>
#include <functional>
#include <string>

#include "SafeWrite.h"

class QPdfWriter;
class QPrinter;

// Whether `printer` writes a PDF file rather than giving the job to the print system.
bool PrintsToPdfFile(const QPrinter& printer);
// Whether the print system took the job that `printer` was given: it is neither in error nor aborted.
bool PrintJobAccepted(const QPrinter& printer);

struct CPdfWritten {
    enum class CFailure { None, Painting, Writing };
    CFailure failure = CFailure::None;
    QString reason;  // the system's reason when the writing failed
    int error = 0;  // errno of the failed write (EEXIST: the name was taken)
    bool Ok() const { return failure == CFailure::None; }
};

// Paints the document by `paint` on a PDF writer set up as `printer` is (resolution, page layout,
// PDF version, title, creator), then writes it as `printer`'s output file, replacing the file there.
// `paint` ends its painting and returns false when it could not paint; then no file is written.
CPdfWritten WritePdfFile(const QPrinter& printer, const std::function<bool(QPdfWriter&)>& paint);
// Paints the document by `paint` on a PDF writer of the default setup (`paint` sets the page) and
// writes it at `path` as `commit` says: Create never replaces a file that is there (EEXIST).
CPdfWritten WritePdfFile(const std::string& path, CWriteCommit commit,
                         const std::function<bool(QPdfWriter&)>& paint);
