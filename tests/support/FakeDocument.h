#pragma once
// A document to hand the view: the path the test sets, the title the shell would give it.
#include <QString>

#include "KvilView.h"
#include "LoadedTest.h"

class CFakeDocument : public CViewDocument {
public:
    QString GetPathName() const override { return m_path; }
    QString GetTitle() const override { return m_path.isEmpty() ? QStringLiteral("Untitled") : m_path; }
    std::shared_ptr<const CLoadedTest> GetTest() const override { return m_test; }
    QString m_path;
    // A test made by hand for the path, in place of the file's; nullptr: the file is read.
    std::shared_ptr<const CLoadedTest> m_test;
};
