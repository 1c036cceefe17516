// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A document to hand the view: the path the test sets, the title the shell would give it, and the
// test at that path as the loader gives it.
#include <QFile>
#include <QString>
#include <memory>

#include "KvilView.h"
#include "TestLoader.h"

class CFakeDocument : public CViewDocument {
public:
    QString GetPathName() const override { return m_path; }
    QString GetTitle() const override { return m_path.isEmpty() ? QStringLiteral("Untitled") : m_path; }
    // The test made by hand when there is one, else the file at the path, loaded as the shell loads it.
    std::shared_ptr<const CLoadedTest> GetTest() const override {
        m_readFailure.clear();
        if (m_test)
            return m_test;
        if (m_path.isEmpty())
            return nullptr;
        try {
            return std::make_shared<const CLoadedTest>(
                LoadTestFile(QFile::encodeName(m_path).toStdString(), m_pictureChecker));
        } catch (const CReadError& error) {
            m_readFailure = QString::fromLocal8Bit(error.what());
            return nullptr;
        }
    }
    QString ReadFailure() const override { return m_readFailure; }
    QString m_path;
    // A test made by hand for the path, in place of the file's; nullptr: the file is read.
    std::shared_ptr<const CLoadedTest> m_test;
    // What checks the test's pictures; without one a picture is a fault.
    const CPictureChecker* m_pictureChecker = nullptr;

private:
    mutable QString m_readFailure;
};
