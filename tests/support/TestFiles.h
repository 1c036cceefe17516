// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Test files for the Qt tests, in a temporary folder of their own, with Qt's names for paths.
#include <QFile>
#include <QString>
#include <initializer_list>
#include <string>
#include <vector>

#include "Cp866Encoder.h"
#include "TempFolder.h"

class CTestFiles {
public:
    // Writes `bytes` as they are and returns the file's path.
    QString Write(const QString& name, const std::string& bytes) const {
        return QFile::decodeName(m_folder.Write(QFile::encodeName(name).toStdString(), bytes).c_str());
    }
    // Writes `lines` in cp866, each ended by CR LF, and returns the file's path.
    QString Write(const QString& name, const std::vector<QString>& lines) const {
        std::string bytes;
        for (const QString& line : lines)
            bytes += ToCp866(line.toStdString()) + "\r\n";
        return Write(name, bytes);
    }
    // Lines given in braces: {"@QUESTION RADIO", "@CASE 1 \"a\""}.
    QString Write(const QString& name, std::initializer_list<QString> lines) const {
        return Write(name, std::vector<QString>(lines));
    }
    QString Path(const QString& name) const { return Dir() + u'/' + name; }
    QString Dir() const { return QFile::decodeName(m_folder.Dir().c_str()); }
    // A path in the folder where no file is.
    QString Missing() const { return Path(QStringLiteral("missing.kvil")); }

private:
    CTempFolder m_folder;
};
