#pragma once
// What the shell's tests share: a recorder in place of the boxes and dialogs, and tiny test
// files in a temporary folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <string>
#include <vector>

#include "FakeDocument.h"
#include "KvilView.h"
#include "RecordingFeedback.h"

// A question file in plain ASCII (the same bytes in cp866): `questions` radio questions, each
// with the text "Qn" and the answers "An1" (1 point) and "An2".
inline std::string TestFileBytes(int questions) {
    std::string bytes;
    for (int n = 1; n <= questions; ++n) {
        const std::string q = std::to_string(n);
        bytes += "@QUESTION RADIO\r\n@TEXT \"Q" + q + "\"\r\n@CASE 1 \"A" + q + "1\"\r\n@CASE 0 \"A" + q +
            "2\"\r\n";
    }
    return bytes;
}

class CTempFiles {
public:
    QString Write(const QString& name, const std::string& bytes) {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path;
    }
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString Dir() const { return m_dir.path(); }
private:
    QTemporaryDir m_dir;
};

// The texts of the answer buttons of the question the view shows.
inline QStringList ShownAnswers(const CKvilView& view) {
    QStringList texts;
    for (const QAbstractButton* button : view.Form()->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(view.Form()))
            texts << button->text();
    return texts;
}

inline QAbstractButton* ShownAnswer(const CKvilView& view, const QString& text) {
    for (QAbstractButton* button : view.Form()->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(view.Form()) && button->text() == text)
            return button;
    return nullptr;
}
