#pragma once
// What the desktop integration's tests share: reading and writing files, and an integration that
// records the cache tools it would run instead of running them.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include "DesktopIntegration.h"

inline QByteArray Read(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

inline void Write(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

class CRecordingIntegration : public CDesktopIntegration {
public:
    using CDesktopIntegration::CDesktopIntegration;
    QStringList m_runs;
protected:
    void RunTool(const QString& program, const QStringList& args) override {
        m_runs << program + QLatin1Char(' ') + args.join(QLatin1Char(' '));
    }
};
