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
    std::shared_ptr<const CLoadedTest> GetTest() const override {
        if (m_path.isEmpty())
            return nullptr;
        try {
            return std::make_shared<const CLoadedTest>(LoadTestFile(QFile::encodeName(m_path).toStdString()));
        } catch (const CReadError&) {
            return nullptr;
        }
    }
    QString m_path;
};
