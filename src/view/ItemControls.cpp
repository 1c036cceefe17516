#include "ItemControls.h"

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

CItemLabel::CItemLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    // A static text line is top-aligned and wraps within its row, as a line of a form does.
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setWordWrap(true);
    setText(StripMnemonic(text));
}

int CItemCheck::GetState() const {
    switch (checkState()) {
    case Qt::Checked: return 1;
    case Qt::PartiallyChecked: return 2;
    default: return 0;
    }
}
