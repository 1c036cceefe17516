// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A line of static text that shows its text as plain text, never as rich text: every text a
// pupil sees on a label goes through here, whether it comes from a test file or from the program.
#include <QLabel>
#include <QString>

class CPlainLabel : public QLabel {
public:
    explicit CPlainLabel(const QString& text, QWidget* parent) : QLabel(parent) {
        setTextFormat(Qt::PlainText);
        setText(text);
    }
};
