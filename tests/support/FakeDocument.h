#pragma once
// A document to hand the view: the path the test sets, the title the shell would give it.
#include <QString>

#include "KvilView.h"

class CFakeDocument : public CViewDocument {
public:
    QString GetPathName() const override { return m_path; }
    QString GetTitle() const override { return m_path.isEmpty() ? QStringLiteral("Untitled") : m_path; }
    QString m_path;
};
