// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the results window names the signatures of a sealed test's results: each result's state,
// and the line of the summary that counts them, the forged files apart and by name.
#include <QCoreApplication>
#include <QString>
#include <vector>

#include "Journal.h"
#include "JournalGroups.h"

class CSignatureTexts {
    Q_DECLARE_TR_FUNCTIONS(CSignatureTexts)

public:
    // "подпись верна", "подпись неверна", "без подписи", or "подпись не проверена" (a signature
    // that no password checked: never shown as good).
    static QString State(const CResultRecord& result);
    // The summary's part on signatures: the counts of a test's results by state, then the forged
    // files by name; empty when nothing is signed and no password was given.
    static QString Summary(const CSignatureCounts& counts, const std::vector<CSkippedFile>& forged, bool checked);
};
