#include "ItemControls.h"

#include <QShortcutEvent>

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

CItemLabel::CItemLabel(const QString& text, QWidget* parent) : QLabel(parent), m_text(text) {
    setTextFormat(Qt::PlainText);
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
