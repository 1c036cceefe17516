// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one document type: it keeps the path of the open test, its title and the test as loaded.
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "KvilView.h"

class CKvilDoc : public CViewDocument {
public:
    QString GetPathName() const override { return m_pathName; }
    QString GetTitle() const override { return m_title; }
    std::shared_ptr<const CLoadedTest> GetTest() const override { return m_test; }

    // Empties the document: no path, the title "Untitled", no test.
    bool OnNewDocument();
    // Opens the file (only a regular file, never waiting) and loads the test from it, once; on
    // failure to open, `error` gets the message to show. The test becomes the document's with
    // SetPathName(path), so that a document kept (the pupil would not leave the test) stays whole.
    // A file that opens but cannot be read is still opened, without a test: the reason is
    // ReadFailure().
    // A sealed test asks `SetPasswordPrompt`'s prompt until it opens: given up, it is not opened and
    // `error` stays empty; a file that is no sealed test Kvil can read is not opened either.
    bool OnOpenDocument(const QString& path, QString* error);
    // How a sealed test's password is asked (see CLoadHooks::password).
    void SetPasswordPrompt(std::function<bool(bool again, CSecret& password)> prompt) {
        m_passwordPrompt = std::move(prompt);
    }
    // Stores the path; the title becomes the file name with its extension; the test loaded from
    // `path` by OnOpenDocument becomes the document's.
    void SetPathName(const QString& path);
    // The system's reason why the document's file could not be read; empty when it was.
    QString ReadFailure() const override { return QString::fromLocal8Bit(m_readFailure.c_str()); }

private:
    QString m_pathName;
    QString m_title = QStringLiteral("Untitled");
    std::shared_ptr<const CLoadedTest> m_test;
    std::string m_readFailure;
    // The last OnOpenDocument's, until SetPathName takes it.
    QString m_openedPath;
    std::shared_ptr<const CLoadedTest> m_opened;
    std::string m_openedFailure;
    std::function<bool(bool again, CSecret& password)> m_passwordPrompt;
};

// The absolute form of `path` with symbolic links replaced by their targets where the file
// exists, so that two names of one file compare equal.
QString ResolveDocumentPath(const QString& path);
