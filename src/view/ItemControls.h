// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The widgets that show the items of a question. They show the answers the exam session holds;
// the view tells the session of every change.
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QRadioButton>
#include <QString>
#include <QStyleOptionButton>
#include <QTextLayout>
#include <memory>
#include <optional>

#include "PlainLabel.h"

#include "Question.h"

// The text a static line shows for `text`, where '&' marks a mnemonic as on a plain static text
// control: a single '&' is not shown, "&&" shows one '&'.
QString StripMnemonic(const QString& text);

// True for Ctrl+Space, a key of the window's command table.
bool IsCommandSpace(const QKeyEvent* event);

// What the view asks of the widget of an item to lay its question out.
class CItemWidget {
public:
    virtual ~CItemWidget() = default;
    // Button state bits as shown: 1 checked, 2 indeterminate; 0 for a line of text.
    virtual int GetState() const = 0;
    virtual QWidget* Widget() = 0;
    // Gives the item its place: `width` wide, as many rows of `rowHeight` as its text needs at its
    // font (one while the text fits on one line, more where it wraps). Returns the rows taken.
    virtual int Place(int left, int top, int width, int rowHeight) = 0;
};

// The text of an item, laid out once when the item is placed and drawn from that layout at every
// paint, so that showing a question does not shape its texts again. Its '&' marks the mnemonic as
// on the control itself. On one line it is laid out and placed exactly as the style draws a
// control's text; where it does not fit, it breaks into lines at word boundaries, inside a word
// only where the word alone is wider than the line.
class CItemText {
public:
    // `device`: the widget the text is drawn on, whose font metrics the layout uses. `width`: the
    // width to break lines at, or 0 for one line however long.
    CItemText(const QString& text, const QFont& font, const QPaintDevice* device, int width,
              bool underlineMnemonic);
    // The height of all its lines, and the width of the widest.
    int Height() const { return m_height; }
    qreal NaturalWidth() const { return m_naturalWidth; }
    // The height of the lines as the style measures them, in fractions of a pixel.
    qreal LineHeight() const { return m_lineHeight; }
    int LineCount() const;
    // Draws the lines from `topLeft` in `brush`, with the painter's pen width; clipped to `clip`
    // where they reach past it, as the style clips a control's text.
    void Draw(QPainter& painter, QPointF topLeft, const QBrush& brush, const QRect& clip) const;
    // The bounding rectangle of the lines, relative to their top left.
    QRect Bounds() const;
private:
    static QString ShownOnALine(QString text);
    std::unique_ptr<QTextLayout> m_layout;
    int m_height = 0;
    qreal m_naturalWidth = 0;
    qreal m_lineHeight = 0;
};

// A line of text: plain text always, never rich text. Its '&' is not shown; once the line knows
// the answer that follows it in the tab order, the character after the '&' is its mnemonic and
// takes the focus to that answer. A radio answer taking the focus so is chosen; a check box is not
// toggled.
class CItemLabel : public CPlainLabel, public CItemWidget {
public:
    CItemLabel(const QString& text, QWidget* parent);
    int GetState() const override { return 0; }
    QWidget* Widget() override { return this; }
    int Place(int left, int top, int width, int rowHeight) override;
    // `answer`: the answer that comes next in the tab order, or nullptr when the question has none.
    void SetMnemonicTarget(QWidget* answer);
    bool HasMnemonic() const { return m_text.contains(u'&'); }
protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
private:
    // Lays the text out again as it is now shown: at its width, its mnemonic underlined while it
    // leads to an answer.
    void Layout();
    QString m_text;
    int m_textWidth = 0;  // the width its lines break at; 0 until placed
    std::unique_ptr<CItemText> m_layout;
};

// An answer button. Qt's buttons take Space as a press whatever the modifiers; Ctrl+Space
// belongs to the window and must not choose an answer. A text that does not fit its row wraps
// onto the rows below; the box stays in the first row.
template <class Button> class CItemButton : public Button, public CItemWidget {
public:
    CItemButton(const QString& text, QWidget* parent) : Button(text, parent) {
        this->setFocusPolicy(Qt::StrongFocus);
    }
    QWidget* Widget() override { return this; }
    int Place(int left, int top, int width, int rowHeight) override;
    // The part of the button that shows its box and the start of its text, in its own coordinates.
    QRect BoxAndTextStart() const;
protected:
    // The whole of its rows answers a click, not only the indicator and the text.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
    void paintEvent(QPaintEvent* event) override;
    // A new font or style after placing: a text on one line is drawn by the button itself again.
    void changeEvent(QEvent* event) override {
        if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && !m_wrapped)
            m_layout.reset();
        Button::changeEvent(event);
    }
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
private:
    // The style's options for the first row of the button.
    QStyleOptionButton FirstRowOption() const;
    int m_rowHeight = 0;
    std::unique_ptr<CItemText> m_layout;  // its text as placed; until then the button paints itself
    bool m_wrapped = false;  // the text takes more than one row
};

extern template class CItemButton<QRadioButton>;
extern template class CItemButton<QCheckBox>;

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

// The box and the start of the text of `answer` in its own coordinates, when it is a radio or a
// check answer; nothing for any other widget.
std::optional<QRect> AnswerBoxAndTextStart(QWidget* answer);
