#include "KvilDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

bool CKvilDoc::OnNewDocument() {
    m_pathName.clear();
    m_title = QStringLiteral("Untitled");
    return true;
}

bool CKvilDoc::OnOpenDocument(const QString& path, QString* error) const {
    const QFileInfo info(path);
    const QString title = info.fileName();
    QString text;
    if (!info.exists()) {
        text = QStringLiteral("%1 was not found.");
    } else if (info.isDir()) {
        // A folder cannot be read as a file; the platform calls this a denied access.
        text = QStringLiteral("Access to %1 was denied.");
    } else {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            return true;
        text = info.isReadable() ? QStringLiteral("An unknown error occurred while accessing %1.")
                                 : QStringLiteral("Access to %1 was denied.");
    }
    if (error)
        *error = text.arg(title);
    return false;
}

void CKvilDoc::SetPathName(const QString& path) {
    m_pathName = path;
    m_title = QFileInfo(path).fileName();
}

QString ResolveDocumentPath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}
