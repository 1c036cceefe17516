// SPDX-License-Identifier: GPL-3.0-or-later
#include "AbsentPupils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <exception>

#include "TestLoader.h"

namespace {

// A journal lies at most this many folders below its test.
constexpr int kMostLevels = 8;

}  // namespace

std::vector<CListedPupil> ClassListOf(const QString& folder, const std::string& test) {
    const QString journal = QDir(folder).absolutePath();
    const QString name = QString::fromStdString(test);
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return {};
    QDir dir(journal);
    for (int level = 0; level <= kMostLevels; ++level) {
        const QString path = dir.filePath(name);
        if (QFileInfo(path).isFile()) {
            try {
                const CTestSettings settings = LoadTestFile(QFile::encodeName(path).toStdString()).directives.settings;
                if (!settings.journal.empty() && !settings.pupils.empty() &&
                    QDir::cleanPath(dir.filePath(QString::fromStdString(settings.journal))) == journal) {
                    std::vector<CListedPupil> pupils;
                    std::string reason;
                    if (ReadClassList(QFile::encodeName(dir.filePath(QString::fromStdString(settings.pupils))).toStdString(),
                                      pupils, reason))
                        return pupils;
                    return {};
                }
            } catch (const std::exception&) {
                // A test that cannot be read names no list.
            }
        }
        if (!dir.cdUp())
            break;
    }
    return {};
}

QStringList PupilsWithoutResult(const std::vector<CListedPupil>& list, const CJournalGroup& test) {
    QStringList absent;
    for (const CListedPupil& pupil : list) {
        bool found = false;
        for (const CJournalRow& row : test.rows) {
            const CResultRecord& result = *row.record;
            found = IsListedPupil(pupil, result.className, result.letter, result.surname, result.name);
            if (found)
                break;
        }
        if (!found)
            absent << QStringLiteral("%1 %2 (%3%4)")
                          .arg(QString::fromStdString(pupil.surname), QString::fromStdString(pupil.name),
                               QString::fromStdString(pupil.className), QString::fromStdString(pupil.letter))
                          .simplified();
    }
    return absent;
}
