#pragma once
// The widgets that show the items of a question. Each reports its answer state to the question
// that owns it (CItemControl::GetState) and is deleted by that question.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QString>

#include "Question.h"

// The text a static line shows for `text`, where '&' marks a mnemonic as on a plain static text
// control: a single '&' is not shown, "&&" shows one '&'.
QString StripMnemonic(const QString& text);

// True for Ctrl+Space, a key of the window's command table.
bool IsCommandSpace(const QKeyEvent* event);

// A line of text: plain text always, never rich text. Its '&' is not shown; once the line knows
// the answer that follows it in the tab order, the character after the '&' is its mnemonic and
// takes the focus to that answer. A radio answer taking the focus so is chosen; a check box is not
// toggled.
class CItemLabel : public QLabel, public CItemControl {
public:
    CItemLabel(const QString& text, QWidget* parent);
    int GetState() const override { return 0; }
    // `answer`: the answer that comes next in the tab order, or nullptr when the question has none.
    void SetMnemonicTarget(QWidget* answer);
    bool HasMnemonic() const { return m_text.contains(u'&'); }
protected:
    bool event(QEvent* event) override;
private:
    QString m_text;
};

// An answer button. Qt's buttons take Space as a press whatever the modifiers; Ctrl+Space
// belongs to the window and must not choose an answer.
template <class Button> class CItemButton : public Button, public CItemControl {
public:
    CItemButton(const QString& text, QWidget* parent) : Button(text, parent) {
        this->setFocusPolicy(Qt::StrongFocus);
    }
protected:
    // The whole row answers a click, not only the indicator and the text.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
    void keyPressEvent(QKeyEvent* event) override {
        if (IsCommandSpace(event))
            event->ignore();
        else
            Button::keyPressEvent(event);
    }
    void keyReleaseEvent(QKeyEvent* event) override {
        if (IsCommandSpace(event))
            event->ignore();
        else
            Button::keyReleaseEvent(event);
    }
};

class CItemRadio : public CItemButton<QRadioButton> {
public:
    using CItemButton::CItemButton;
    int GetState() const override { return isChecked() ? 1 : 0; }
};

class CItemCheck : public CItemButton<QCheckBox> {
public:
    using CItemButton::CItemButton;
    int GetState() const override;
};
