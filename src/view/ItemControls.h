#pragma once
// The widgets that show the items of a question. Each reports its answer state to the question
// that owns it (CItemControl::GetState) and is deleted by that question.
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
class CItemWidget : public CItemControl {
public:
    virtual QWidget* Widget() = 0;
    // Gives the item its place: `width` wide, as many rows of `rowHeight` as its text needs at its
    // font (one while the text fits on one line, more where it wraps). Returns the rows taken.
    virtual int Place(int left, int top, int width, int rowHeight) = 0;
};

// The text of an item too long for its row, broken into lines: at word boundaries, inside a
// word only where the word alone is wider than the line. Its '&' marks the mnemonic as on the
// control itself.
class CWrappedText {
public:
    CWrappedText(const QString& text, const QFont& font, int width, bool underlineMnemonic);
    int Height() const { return m_height; }
    void Draw(QPainter& painter, QPoint topLeft, const QColor& color) const;
    // The bounding rectangle of the lines, relative to their top left.
    QRect Bounds() const;
private:
    std::unique_ptr<QTextLayout> m_layout;
    int m_height = 0;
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
    void paintEvent(QPaintEvent* event) override;
private:
    void Wrap();
    QString m_text;
    int m_wrapWidth = 0;  // the width its text wraps in, while it takes more than one row
    std::unique_ptr<CWrappedText> m_wrapped;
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
    std::unique_ptr<CWrappedText> m_wrapped;  // only while the text takes more than one row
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
