// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The field of a WORD or NUMBER question: one line of at most kMaxTypedCharacters characters.
// Enter in it stays in it (it never finishes the test); a NUMBER field that holds something other
// than a number says so beside it.
#include <QLabel>
#include <QLineEdit>
#include <QString>

#include "ItemControls.h"

class CAnswerEdit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// The field and its hint lie on one widget of the row's size.
class CItemField : public QWidget, public CItemWidget {
public:
    // `number`: the field of a NUMBER question. `text`: what it holds to begin with.
    CItemField(bool number, const QString& text, QWidget* parent);
    int GetState() const override { return 0; }
    // The line itself: it takes the focus in item order.
    QWidget* Widget() override { return m_edit; }
    int Place(int left, int top, int width, int rowHeight) override;
    QLineEdit* Edit() const { return m_edit; }
    // The hint beside a NUMBER field ("Введите число"), shown while the field holds no number.
    QLabel* Hint() const { return m_hint; }
    // Shows or hides the hint for the text now in the field.
    void UpdateHint();
    static QString NumberHint();
private:
    bool m_number;
    CAnswerEdit* m_edit;
    QLabel* m_hint = nullptr;
};
