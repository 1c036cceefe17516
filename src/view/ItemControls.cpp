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
    Wrap();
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
    m_wrapped.reset();
    m_wrapWidth = 0;
    const int textWidth = width - contentsMargins().left() - contentsMargins().right();
    int rows = 1;
    if (fontMetrics().horizontalAdvance(StripMnemonic(m_text)) > textWidth) {
        // Broken by the same rule as a wrapped answer, which also breaks a word wider than the row.
        m_wrapWidth = textWidth;
        Wrap();
        rows = RowsFor(m_wrapped->Height(), rowHeight);
    }
    setGeometry(left, top, width, rows * rowHeight);
    return rows;
}

void CItemLabel::Wrap() {
    if (m_wrapWidth <= 0)
        return;
    // The mnemonic is underlined only while the line leads to an answer, as the label shows it.
    const bool underline = buddy() && style()->styleHint(QStyle::SH_UnderlineShortcut, nullptr, this);
    m_wrapped = std::make_unique<CWrappedText>(m_text, font(), m_wrapWidth, underline);
    update();
}

void CItemLabel::paintEvent(QPaintEvent* event) {
    if (!m_wrapped) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    m_wrapped->Draw(painter, contentsRect().topLeft(), palette().color(foregroundRole()));
}

CWrappedText::CWrappedText(const QString& text, const QFont& font, int width, bool underlineMnemonic)
    : m_layout(std::make_unique<QTextLayout>(StripMnemonic(text), font)) {
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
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
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    m_layout->endLayout();
    m_height = static_cast<int>(std::ceil(y));
}

void CWrappedText::Draw(QPainter& painter, QPoint topLeft, const QColor& color) const {
    painter.save();
    painter.setPen(color);
    m_layout->draw(&painter, topLeft);
    painter.restore();
}

QRect CWrappedText::Bounds() const { return m_layout->boundingRect().toAlignedRect(); }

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
    m_wrapped.reset();
    this->setGeometry(left, top, width, rowHeight);
    const QStyleOptionButton option = FirstRowOption();
    const QRect contents = this->style()->subElementRect(
        kRadio<Button> ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, this);
    if (this->fontMetrics().horizontalAdvance(StripMnemonic(this->text())) <= contents.width())
        return 1;
    const bool underline = this->style()->styleHint(QStyle::SH_UnderlineShortcut, &option, this);
    m_wrapped = std::make_unique<CWrappedText>(this->text(), this->font(), contents.width(), underline);
    // The first line stands where the style puts a line of its own: centred in the first row.
    const int firstLineTop = std::max(0, (rowHeight - this->fontMetrics().height()) / 2);
    const int rows = RowsFor(firstLineTop + m_wrapped->Height(), rowHeight);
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
    if (!m_wrapped) {
        Button::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionButton option = FirstRowOption();
    const bool focus = option.state & QStyle::State_HasFocus;
    // The box as the style draws it in the first row; the text below is drawn wrapped.
    option.text.clear();
    option.state &= ~QStyle::State_HasFocus;
    painter.drawControl(kRadio<Button> ? QStyle::CE_RadioButton : QStyle::CE_CheckBox, option);
    option.text = this->text();
    const QRect contents = this->style()->subElementRect(
        kRadio<Button> ? QStyle::SE_RadioButtonContents : QStyle::SE_CheckBoxContents, &option, this);
    const QPoint topLeft(contents.left(), std::max(0, (m_rowHeight - this->fontMetrics().height()) / 2));
    const QPalette::ColorRole role = this->foregroundRole();
    m_wrapped->Draw(painter, topLeft,
                    this->palette().color(this->isEnabled() ? QPalette::Active : QPalette::Disabled, role));
    if (focus) {
        QStyleOptionFocusRect frame;
        frame.initFrom(this);
        frame.rect = m_wrapped->Bounds().translated(topLeft).adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, frame);
    }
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
