#pragma once
// The one document type: it keeps the path of the open test and its title, nothing else.
#include <QString>

#include "KvilView.h"

class CKvilDoc : public CViewDocument {
public:
    QString GetPathName() const override { return m_pathName; }
    QString GetTitle() const override { return m_title; }

    // Empties the document: no path, the title "Untitled".
    bool OnNewDocument();
    // Makes sure the file can be opened for reading; on failure `error` gets the message to show.
    bool OnOpenDocument(const QString& path, QString* error) const;
    // Stores the path; the title becomes the file name with its extension.
    void SetPathName(const QString& path);

private:
    QString m_pathName;
    QString m_title = QStringLiteral("Untitled");
};

// The absolute form of `path` with symbolic links replaced by their targets where the file
// exists, so that two names of one file compare equal.
QString ResolveDocumentPath(const QString& path);
