// SPDX-License-Identifier: GPL-3.0-or-later
#include "AnswerField.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>
#include <algorithm>

#include "PlainLabel.h"
#include "TypedAnswer.h"

namespace {

bool IsEnter(const QKeyEvent* event) { return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter; }

// The field's width in average characters: a phrase, or a number.
constexpr int kWordCharacters = 48;
constexpr int kNumberCharacters = 20;

}  // namespace

bool CAnswerEdit::event(QEvent* event) {
    // Enter belongs to the field: no shortcut of the window takes it from here.
    if (event->type() == QEvent::ShortcutOverride && IsEnter(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

void CAnswerEdit::keyPressEvent(QKeyEvent* event) {
    QLineEdit::keyPressEvent(event);
    // The line edit lets Enter go on to its parents; here it ends in the field.
    if (IsEnter(event))
        event->accept();
}

CItemField::CItemField(bool number, const QString& text, QWidget* parent)
    : QWidget(parent), m_number(number), m_edit(new CAnswerEdit(this)) {
    m_edit->setMaxLength(static_cast<int>(kMaxTypedCharacters));
    m_edit->setText(text);
    m_edit->setFocusPolicy(Qt::StrongFocus);
    if (number) {
        m_edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
        m_hint = new CPlainLabel(NumberHint(), this);
        m_hint->hide();
        UpdateHint();
    }
}

QString CItemField::NumberHint() { return QCoreApplication::translate("CItemField", "Введите число"); }

int CItemField::Place(int left, int top, int width, int rowHeight) {
    const int characters = m_number ? kNumberCharacters : kWordCharacters;
    const int fieldWidth = std::min(width, m_edit->fontMetrics().averageCharWidth() * characters);
    setGeometry(left, top, width, rowHeight);
    m_edit->setGeometry(0, 0, fieldWidth, rowHeight);
    if (m_hint) {
        const int gap = m_edit->fontMetrics().averageCharWidth();
        m_hint->setGeometry(fieldWidth + gap, 0, std::max(0, width - fieldWidth - gap), rowHeight);
    }
    return 1;
}

void CItemField::UpdateHint() {
    if (!m_hint)
        return;
    const std::string text = m_edit->text().toStdString();
    const bool empty = FoldForMatch(text).empty();
    m_hint->setVisible(!empty && !ReadTypedNumber(text));
}
