// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the desktop integration's tests share: a temporary home (CTestFiles), reading and planting
// files in it,
// and an integration that records the tools it would run instead of running them.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "DesktopIntegration.h"
#include "TestFiles.h"

// The bytes of the file at `path`; "<missing>" when it cannot be read.
inline QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Writes `bytes` to `path`, making its folders first.
inline void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

class CRecordingIntegration : public CDesktopIntegration {
public:
    using CDesktopIntegration::CDesktopIntegration;
    QStringList m_runs;  // "program arguments..." of each tool it would have run
protected:
    void RunTool(const QString& program, const QStringList& args) override {
        m_runs << program + QLatin1Char(' ') + args.join(QLatin1Char(' '));
    }
};
