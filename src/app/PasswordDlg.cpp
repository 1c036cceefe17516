// SPDX-License-Identifier: GPL-3.0-or-later
#include "PasswordDlg.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <sodium.h>

CPasswordDlg::CPasswordDlg(QWidget* parent, bool again) : QDialog(parent) {
    setWindowTitle(QStringLiteral("Kvil"));
    auto* layout = new QVBoxLayout(this);
    m_failure = new QLabel(WrongPasswordText(), this);
    m_failure->setVisible(again);
    layout->addWidget(m_failure);
    auto* prompt = new QLabel(tr("Пароль теста:"), this);
    layout->addWidget(prompt);
    m_field = new QLineEdit(this);
    m_field->setEchoMode(QLineEdit::Password);
    // Nothing typed here may leave the field: no copy, no drag, no input method's memory.
    m_field->setContextMenuPolicy(Qt::NoContextMenu);
    m_field->setDragEnabled(false);
    m_field->setAttribute(Qt::WA_InputMethodEnabled, false);
    prompt->setBuddy(m_field);
    m_field->setAccessibleName(prompt->text());
    layout->addWidget(m_field);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("ОК"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("Отмена"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    setMinimumWidth(320);
    m_field->setFocus();
}

CPasswordDlg::~CPasswordDlg() { m_field->clear(); }

CSecret CPasswordDlg::TakePassword() {
    QByteArray bytes = m_field->text().toUtf8();
    CSecret password(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
    sodium_memzero(bytes.data(), static_cast<std::size_t>(bytes.size()));
    m_field->clear();
    return password;
}

QString CPasswordDlg::WrongPasswordText() { return tr("Неверный пароль или файл изменён"); }

QString CPasswordDlg::NotSealedText(const QString& file) {
    return tr("%1 не запечатанный тест, который Kvil может прочесть.").arg(file);
}
