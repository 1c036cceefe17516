// SPDX-License-Identifier: GPL-3.0-or-later
#include "ItemControls.h"

#include <QPainter>
#include <QShortcutEvent>
#include <QStyle>
#include <QStylePainter>
#include <algorithm>
#include <cmath>
#include <type_traits>

QString StripMnemonic(const QString& text) {
    QString shown;
    shown.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            shown += text[i];
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            shown += u'&';
            ++i;
        }
    }
    return shown;
}

bool IsCommandSpace(const QKeyEvent* event) {
    return event->key() == Qt::Key_Space && (event->modifiers() & Qt::ControlModifier);
}

CItemLabel::CItemLabel(const QString& text, QWidget* parent) : CPlainLabel(QString(), parent), m_text(text) {
    // A static text line is top-aligned and wraps within its row, as a line of a form does.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setText(StripMnemonic(text));
}

void CItemLabel::SetMnemonicTarget(QWidget* answer) {
    if (!HasMnemonic())
        return;
    // A label hides its '&' and underlines the mnemonic only while it has a buddy; without one
    // it would show the '&', so the stripped text stays.
    setText(answer ? m_text : StripMnemonic(m_text));
    setBuddy(answer);
    Layout();
}

int CItemCheck::GetState() const {
    switch (checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    default:
        return 0;
    }
}

bool CItemLabel::event(QEvent* event) {
    // A label would click a button buddy; a check box only takes the focus.
    if (event->type() == QEvent::Shortcut) {
        if (auto* check = qobject_cast<QCheckBox*>(buddy())) {
            check->setFocus(Qt::ShortcutFocusReason);
            return true;
        }
    }
    return QLabel::event(event);
}

namespace {

// The index in `shown` (the text without its '&' marks) of the mnemonic of `text`, or -1.
int MnemonicIndex(const QString& text) {
    int shown = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            ++shown;
        } else if (i + 1 < text.size() && text[i + 1] == u'&') {
            ++shown;
            ++i;
        } else if (i + 1 < text.size()) {
            return shown;
        }
    }
    return -1;
}

// Rows of `rowHeight` that `height` pixels of text take, one at least.
int RowsFor(int height, int rowHeight) { return std::max(1, (height + rowHeight - 1) / rowHeight); }

}  // namespace

int CItemLabel::Place(int left, int top, int width, int rowHeight) {
    m_textWidth = std::max(1, width - contentsMargins().left() - contentsMargins().right());
    Layout();
    // Broken by the same rule as a wrapped answer, which also breaks a word wider than the row.
    const int rows = m_layout->LineCount() > 1 ? RowsFor(m_layout->Height(), rowHeight) : 1;
    setGeometry(left, top, width, rows * rowHeight);
    return rows;
}

void CItemLabel::Layout() {
    if (m_textWidth <= 0)
        return;
    // The mnemonic is underlined only while the line leads to an answer, as the label shows it.
    const bool underline = buddy() && style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this);
    m_layout = std::make_unique<CItemText>(m_text, font(), this, m_textWidth, underline);
    update();
}

void CItemLabel::changeEvent(QEvent* event) {
    // A new font or style after placing: a line that fits is drawn by the label itself again.
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && m_layout &&
        m_layout->LineCount() == 1)
        m_layout.reset();
    CPlainLabel::changeEvent(event);
}

void CItemLabel::paintEvent(QPaintEvent* event) {
    if (!m_layout) {
        QLabel::paintEvent(event);
        return;
    }
    // Where and in what colour the label draws a plain text of its own.
    QPainter painter(this);
    const QRect text = contentsRect();
    m_layout->Draw(painter, text.topLeft(), palette().brush(foregroundRole()), text);
}

CItemText::CItemText(const QString& text, const QFont& font, const QPaintDevice* device, int width,
                     bool underlineMnemonic)
    : m_layout(std::make_unique<QTextLayout>(ShownOnALine(StripMnemonic(text)), font, device)) {
    QTextOption option(Qt::AlignLeft);
    option.setTextDirection(Qt::LeftToRight);
    if (width > 0) {
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    } else {
        // One line as the style lays a control's text out: as long as it is, trailing spaces too.
        option.setFlags(QTextOption::IncludeTrailingSpaces);
    }
    m_layout->setTextOption(option);
    m_layout->setCacheEnabled(true);
    if (const int mnemonic = MnemonicIndex(text); mnemonic >= 0 && underlineMnemonic) {
        QTextLayout::FormatRange range;
        range.start = mnemonic;
        range.length = 1;
        range.format.setFontUnderline(true);
        m_layout->setFormats({range});
    }
    m_layout->beginLayout();
    qreal y = 0;
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(width > 0 ? width : 0x01000000);
        line.setPosition(QPointF(0, y));
        y += line.height();
        m_naturalWidth = std::max(m_naturalWidth, line.naturalTextWidth());
    }
    m_layout->endLayout();
    m_height = static_cast<int>(std::ceil(y));
    // The style centres a line by its ascent and descent, not rounded to whole pixels.
    m_lineHeight = m_layout->lineCount() == 1 ? m_layout->lineAt(0).ascent() + m_layout->lineAt(0).descent() : y;
}

QString CItemText::ShownOnALine(QString text) {
    // As the style shows a control's text: a tab is a space, and so is a carriage return.
    for (QChar& c : text)
        if (c == u'\t' || c == u'\r')
            c = u' ';
    return text;
}

int CItemText::LineCount() const { return m_layout->lineCount(); }

void CItemText::Draw(QPainter& painter, QPointF topLeft, const QBrush& brush, const QRect& clip) const {
    painter.save();
    painter.setPen(QPen(brush, painter.pen().widthF()));
    if (!QRectF(clip).contains(QRectF(topLeft, QSizeF(m_naturalWidth, m_lineHeight))))
        painter.setClipRect(clip, Qt::IntersectClip);
    m_layout->draw(&painter, topLeft);
    painter.restore();
}

QRect CItemText::Bounds() const { return m_layout->boundingRect().toAlignedRect(); }

namespace {

template <class Button> constexpr bool kRadio = std::is_same_v<Button, QRadioButton>;

}  // namespace

template <class Button> QStyleOptionButton CItemButton<Button>::FirstRowOption() const {
    QStyleOptionButton option;
    this->initStyleOption(&option);
    option.rect.setHeight(m_rowHeight > 0 ? m_rowHeight : this->height());
    return option;
}

template <class Button> int CItemButton<Button>::Place(int left, int top, int width, int rowHeight) {
    m_rowHeight = rowHeight;
    this->setGeometry(left, top, width, rowHeight);
    const QStyleOptionButton option = FirstRowOption();
    const QRect contents = this->style()->subElementRect(
        kRadio<Button> ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, this);
    const bool underline = this->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this);
    m_layout = std::make_unique<CItemText>(this->text(), this->font(), this, 0, underline);
    m_wrapped = qRound(m_layout->NaturalWidth()) > contents.width();
    if (!m_wrapped)
        return 1;
    m_layout = std::make_unique<CItemText>(this->text(), this->font(), this, contents.width(), underline);
    // The first line stands where the style puts a line of its own: centred in the first row.
    const int firstLineTop = std::max(0, (rowHeight - this->fontMetrics().height()) / 2);
    const int rows = RowsFor(firstLineTop + m_layout->Height(), rowHeight);
    this->setGeometry(left, top, width, rows * rowHeight);
    return rows;
}

template <class Button> QRect CItemButton<Button>::BoxAndTextStart() const {
    const QStyleOptionButton option = FirstRowOption();
    const QRect contents = this->style()->subElementRect(
        kRadio<Button> ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, this);
    // The start of the text: its first few characters.
    const int start = std::min(this->fontMetrics().horizontalAdvance(StripMnemonic(this->text())),
                               this->fontMetrics().averageCharWidth() * 10);
    return QRect(0, 0, std::min(this->width(), contents.left() + start), option.rect.height());
}

template <class Button> void CItemButton<Button>::paintEvent(QPaintEvent* event) {
    if (!m_layout) {
        Button::paintEvent(event);
        return;
    }
    // The button as the style draws it, piece by piece: the box in the first row, the text from
    // the layout made when the button was placed, where and in what colour the style draws a
    // control's text, and the focus frame around the text.
    constexpr bool radio = kRadio<Button>;
    QStylePainter painter(this);
    const QStyleOptionButton option = FirstRowOption();
    QStyleOptionButton box = option;
    box.rect = this->style()->subElementRect(radio ? QStyle::SE_RadioButtonIndicator : QStyle::SE_CheckBoxIndicator,
                                             &option, this);
    painter.drawPrimitive(radio ? QStyle::PE_IndicatorRadioButton : QStyle::PE_IndicatorCheckBox, box);
    const QRect contents =
        this->style()->subElementRect(radio ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, this);
    // The palette's current group is the disabled one while the button is.
    const QBrush brush = option.palette.brush(QPalette::WindowText);
    const bool focus = option.state & QStyle::State_HasFocus;
    QStyleOptionFocusRect frame;
    frame.QStyleOption::operator=(option);
    if (!m_wrapped) {
        // One line centred in the row, as the style centres it.
        const QPointF topLeft(contents.left(), contents.top() + (contents.height() - m_layout->LineHeight()) / 2.0);
        m_layout->Draw(painter, topLeft, brush, contents);
        if (focus)
            frame.rect = this->style()->subElementRect(
                radio ? QStyle::SE_RadioButtonFocusRect : QStyle::SE_CheckBoxFocusRect, &option, this);
    } else {
        const QPoint topLeft(contents.left(), std::max(0, (m_rowHeight - this->fontMetrics().height()) / 2));
        m_layout->Draw(painter, topLeft, brush, this->rect());
        frame.rect = m_layout->Bounds().translated(topLeft).adjusted(-1, 0, 1, 0);
    }
    if (focus)
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
}

template class CItemButton<QRadioButton>;
template class CItemButton<QCheckBox>;

std::optional<QRect> AnswerBoxAndTextStart(QWidget* answer) {
    if (auto* radio = dynamic_cast<CItemRadio*>(answer))
        return radio->BoxAndTextStart();
    if (auto* check = dynamic_cast<CItemCheck*>(answer))
        return check->BoxAndTextStart();
    return std::nullopt;
}
