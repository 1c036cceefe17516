// SPDX-License-Identifier: GPL-3.0-or-later
#include "KvilDoc.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>

#include "PasswordDlg.h"
#include "PictureChecker.h"
#include "SafeRead.h"
#include "TestReader.h"

bool CKvilDoc::OnNewDocument() {
    m_pathName.clear();
    m_title = QStringLiteral("Untitled");
    m_test.reset();
    m_readFailure.clear();
    m_openedPath.clear();
    m_opened.reset();
    m_openedFailure.clear();
    return true;
}

bool CKvilDoc::OnOpenDocument(const QString& path, QString* error) {
    // Only a regular file is opened, and never in a way that waits (a FIFO, a device).
    CReadCheck check;
    const int fd = OpenRegularFile(QFile::encodeName(path).toStdString(), check);
    if (fd >= 0) {
        CFileSource source(fd);
        m_openedPath = path;
        m_opened.reset();
        m_openedFailure.clear();
        CLoadHooks hooks;
        hooks.password = m_passwordPrompt;
        try {
            // The pictures are files of the test's folder (a sealed test's are in its seal), checked
            // as Qt's readers see them.
            static const CQtPictureChecker checker;
            hooks.pictures = {std::make_shared<CFolderPictures>(
                                  QFile::encodeName(QFileInfo(path).absolutePath()).toStdString()),
                              &checker};
            m_opened = std::make_shared<const CLoadedTest>(LoadTestFrom(source, hooks));
        } catch (const CNoPasswordError&) {
            m_openedPath.clear();
            if (error)
                error->clear();
            return false;
        } catch (const CNotSealedError&) {
            m_openedPath.clear();
            if (error)
                *error = CPasswordDlg::NotSealedText(QFileInfo(path).fileName());
            return false;
        } catch (const CWrongPasswordError&) {
            m_openedPath.clear();
            if (error)
                *error = CPasswordDlg::WrongPasswordText();
            return false;
        } catch (const CReadError& failure) {
            m_openedFailure = failure.what();
        }
        return true;
    }
    QString text;
    QString reason;
    switch (check.error) {
    case ENOENT:
    case ENOTDIR:
        text = QStringLiteral("%1 was not found.");
        break;
    case EISDIR:  // a folder cannot be read as a file; the platform calls this a denied access
    case EACCES:
    case EPERM:
        text = QStringLiteral("Access to %1 was denied.");
        break;
    default:
        if (check.notRegular) {
            text = QStringLiteral("%1 is not a regular file.");
        } else {
            // Any other failure (a link loop, say) names the system's reason, as the console does.
            text = QStringLiteral("An unexpected error occurred while reading %1.");
            reason = QLatin1Char('\n') + QString::fromLocal8Bit(check.reason);
        }
    }
    if (error)
        *error = text.arg(QFileInfo(path).fileName()) + reason;
    return false;
}

void CKvilDoc::SetPathName(const QString& path) {
    m_pathName = path;
    m_title = QFileInfo(path).fileName();
    if (path == m_openedPath) {
        m_test = std::move(m_opened);
        m_readFailure = std::move(m_openedFailure);
    } else {
        m_test.reset();
        m_readFailure.clear();
    }
    m_openedPath.clear();
    m_opened.reset();
    m_openedFailure.clear();
}

QString ResolveDocumentPath(const QString& path) {
    const QFileInfo info(path);
    const QString canonical = info.canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : canonical;
}
