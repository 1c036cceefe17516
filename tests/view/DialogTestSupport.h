// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the finishing tests share: a feedback whose Exec runs a script on the real dialog, typing
// any text into a widget, and reading the words of a PDF back with their places.
#include <gtest/gtest.h>

#include <QDialog>
#include <QPrintDialog>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QTest>
#include <QXmlStreamReader>
#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "ConfirmEndTestDlg.h"
#include "Feedback.h"
#include "FioIdentDlg.h"
#include "RecordingFeedback.h"
#include "ResultDlg.h"

inline void PrintTo(const QString& text, std::ostream* out) { *out << '"' << text.toStdString() << '"'; }

// Which of our dialogs `dialog` is: "confirm", "ident", "result", "print" or "other".
inline std::string DialogKind(QDialog& dialog) {
    if (dynamic_cast<CConfirmEndTest*>(&dialog))
        return "confirm";
    if (dynamic_cast<CFioIdentDlg*>(&dialog))
        return "ident";
    if (dynamic_cast<CResultDlg*>(&dialog))
        return "result";
    if (dynamic_cast<QPrintDialog*>(&dialog))
        return "print";
    return "other";
}

// Records like CRecordingFeedback, naming each dialog run by its kind ("confirm", "ident", ...);
// a flow that keeps running dialogs ends with a failure, not a hang.
class CScriptedFeedback : public CRecordingFeedback {
public:
    // More runs than any test needs.
    static constexpr int kMaxRuns = 20;

    explicit CScriptedFeedback(std::function<int(QDialog&)> script = {}) { m_onExec = std::move(script); }

    int Exec(QDialog& dialog) override {
        if (++m_runs > kMaxRuns) {
            m_events.push_back(ExecEvent(dialog));
            ADD_FAILURE() << "dialogs keep coming";
            dialog.accept();
            return QDialog::Accepted;
        }
        return CRecordingFeedback::Exec(dialog);
    }

protected:
    std::string ExecEvent(QDialog& dialog) override { return DialogKind(dialog); }

private:
    int m_runs = 0;
};

template <class T> T* Child(QWidget& parent, const char* name) {
    T* child = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(child, nullptr) << name;
    return child;
}

// Types `text` into `widget` one character at a time, as the keyboard does (any alphabet).
inline void TypeText(QWidget* widget, const QString& text) {
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

struct CPdfWord {
    QString text;
    double left, top, right;
};
using CPdfLine = std::vector<CPdfWord>;
struct CPdfPage {
    double width;
    std::vector<CPdfLine> lines;  // top to bottom
};

// The words of the PDF at `path` with their boxes in points, page by page, grouped into lines.
inline std::vector<CPdfPage> PdfPages(const QString& path) {
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (tool.isEmpty()) {
        ADD_FAILURE() << "pdftotext (poppler-utils) is needed to read the printout back";
        return {};
    }
    QProcess process;
    process.start(tool,
                  {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
                   QStringLiteral("-")});
    EXPECT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    std::vector<CPdfPage> pages;
    std::vector<std::vector<CPdfWord>> words;
    QXmlStreamReader xml(process.readAllStandardOutput());
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("page")) {
            pages.push_back({attributes.value(QLatin1String("width")).toDouble(), {}});
            words.emplace_back();
        } else if (xml.name() == QLatin1String("word") && !pages.empty()) {
            CPdfWord word{{},
                          attributes.value(QLatin1String("xMin")).toDouble(),
                          attributes.value(QLatin1String("yMin")).toDouble(),
                          attributes.value(QLatin1String("xMax")).toDouble()};
            // A ligature the font draws reads back as the letters it joins.
            word.text = xml.readElementText().normalized(QString::NormalizationForm_KC);
            words.back().push_back(word);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    // The tool may list the words in its own reading order: lines come from the boxes.
    for (std::size_t p = 0; p < pages.size(); ++p) {
        std::sort(words[p].begin(), words[p].end(), [](const CPdfWord& a, const CPdfWord& b) {
            return std::abs(a.top - b.top) > 1.0 ? a.top < b.top : a.left < b.left;
        });
        std::vector<CPdfLine>& lines = pages[p].lines;
        for (const CPdfWord& word : words[p]) {
            if (lines.empty() || std::abs(lines.back().front().top - word.top) > 1.0)
                lines.emplace_back();
            lines.back().push_back(word);
        }
    }
    return pages;
}

// The words of `line` with one space between them.
inline QString LineText(const CPdfLine& line) {
    QStringList words;
    for (const CPdfWord& word : line)
        words << word.text;
    return words.join(QLatin1Char(' '));
}
