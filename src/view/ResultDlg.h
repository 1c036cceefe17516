// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Результаты тестирования": the report, read-only, every letter a capital, in a fixed-pitch font;
// "Закрыть", Enter and Esc close it; "Печать..." prints it. No close box.
#include <QFont>
#include <QString>

#include "TemplateDialog.h"

class QPlainTextEdit;
class QPrinter;

class CResultDlg : public CTemplateDialog {
    Q_OBJECT
public:
    // `title`: the test's title, the heading of every printed page.
    explicit CResultDlg(CFeedback& feedback, const QString& title = QString(), QWidget* parent = nullptr);

    QString m_report;  // the report as built, lines ending in "\r\n"

    // The report as the pupil sees it: every letter a capital, lines ending in '\n'.
    QString ShownReport() const;
    // The system's print dialog, then the report on the printer chosen; cancelling prints nothing.
    void OnPrint();
    // A box with `text` over the report as soon as the dialog is shown (once); "" for none.
    void SetNotice(const QString& text) { m_notice = text; }
    const QString& Notice() const { return m_notice; }

protected:
    void LoadData() override;
    void showEvent(QShowEvent* event) override;

private:
    QString m_title;
    QString m_notice;
    QPlainTextEdit* m_reportEdit;
};

// The results dialog's font, also used for its printout: the system's fixed-pitch font at 10 pt.
QFont ReportFont();

// Prints `text` ('\n' between lines) in ReportFont with `heading` at the top of every page, over
// as many pages as it needs; a line wider than the page goes on in the next printed line. A PDF
// file is written whole or not at all. False when the print failed, with `reason` telling why
// (in Russian, for the pupil's box).
bool PrintReport(QPrinter& printer, const QString& heading, const QString& text, QString* reason = nullptr);
// The box shown when printing fails: "Отчет не напечатан: %1", the reason in place of %1.
extern const char* const kPrintFailed;
