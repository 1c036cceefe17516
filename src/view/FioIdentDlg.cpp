// SPDX-License-Identifier: GPL-3.0-or-later
#include "MessageText.h"
#include "FioIdentDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStringListModel>
#include <QTimer>
#include <functional>

#include "Feedback.h"
#include "SchoolClasses.h"

namespace {

QStringList Entries(int count, const std::function<QString(int)>& entry) {
    QStringList entries;
    for (int i = 0; i < count; ++i)
        entries << entry(i);
    return entries;
}

}  // namespace

CFioIdentDlg::CFioIdentDlg(CFeedback& feedback, QWidget* parent)
    : CTemplateDialog(feedback, parent, QApplication::font(), tr("Введите свои личные данные"),
                      181, 90, false) {
    QPushButton* done = AddButton(tr("Готово"), "IDOK", 66, 69, 50, 14);
    connect(done, &QPushButton::clicked, this, &CFioIdentDlg::OnDone);
    AddLabel(tr("Фамилия"), 7, 15, 34, 8);
    AddLabel(tr("Имя"), 7, 33, 16, 8);
    AddLabel(tr("Класс"), 7, 50, 22, 8);
    m_surnameEdit = AddEdit("IDC_SURNAME", 45, 11, 129, 14);
    m_firstNameEdit = AddEdit("IDC_FIRST_NAME", 45, 29, 129, 14);
    const QStringList classes = Entries(kClassCount, [](int i) {
        return MessageText(ClassEntry(i));
    });
    const QStringList letters =
        Entries(kClassLetterCount, [](int i) { return QString::fromStdString(ClassLetter(i)); });
    m_classList = AddList("IDC_CLASS", classes, 45, 48, 97, 130);
    m_letterList = AddList("IDC_LETTER", letters, 147, 48, 27, 70);

    FinishTemplate(done);
}

void CFioIdentDlg::LoadData() {
    m_classList->setCurrentIndex(m_classIndex);
    m_letterList->setCurrentIndex(m_letterIndex);
    m_surnameEdit->setText(m_surname);
    m_firstNameEdit->setText(m_firstName);
    if (!m_requireName)
        return;
    // The first empty field takes the focus once the dialog is on the screen (showing it gives the
    // focus to the default button first).
    QWidget* first = nullptr;
    if (m_surname.trimmed().isEmpty())
        first = m_surnameEdit;
    else if (m_firstName.trimmed().isEmpty())
        first = m_firstNameEdit;
    else if (m_classIndex < 0)
        first = m_classList;
    else if (m_letterIndex < 0)
        first = m_letterList;
    if (first)
        QTimer::singleShot(0, first, [first] { first->setFocus(Qt::OtherFocusReason); });
}

void CFioIdentDlg::OnDone() {
    if (m_requireName) {
        QLineEdit* missing = nullptr;
        QString text;
        if (m_surnameEdit->text().trimmed().isEmpty()) {
            missing = m_surnameEdit;
            text = tr("Впишите свою фамилию: без неё результат не попадёт в журнал.");
        } else if (m_firstNameEdit->text().trimmed().isEmpty()) {
            missing = m_firstNameEdit;
            text = tr("Впишите своё имя: без него результат не попадёт в журнал.");
        }
        if (missing) {
            GetFeedback().Message(this, text);
            missing->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    accept();
}

void CFioIdentDlg::SetPupils(std::vector<CListedPupil> pupils) {
    m_pupils = std::move(pupils);
    if (!m_completer) {
        m_surnames = new QStringListModel(this);
        m_completer = new QCompleter(m_surnames, this);
        m_completer->setCaseSensitivity(Qt::CaseInsensitive);
        m_completer->setCompletionMode(QCompleter::PopupCompletion);
        m_surnameEdit->setCompleter(m_completer);
        connect(m_classList, &QComboBox::currentIndexChanged, this, &CFioIdentDlg::OfferSurnames);
        connect(m_letterList, &QComboBox::currentIndexChanged, this, &CFioIdentDlg::OfferSurnames);
        connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this,
                &CFioIdentDlg::OnSurnameChosen);
    }
    OfferSurnames();
}

void CFioIdentDlg::OfferSurnames() {
    const std::string className = RecordedClass(m_classList->currentIndex());
    const std::string letter = RecordedLetter(m_letterList->currentIndex());
    QStringList surnames;
    // Before a class is chosen nothing is offered: the list of the whole school is no help.
    if (!className.empty()) {
        for (const CListedPupil& pupil : m_pupils)
            if (pupil.className == className && (letter.empty() || pupil.letter == letter))
                surnames << QString::fromStdString(pupil.surname);
    }
    surnames.removeDuplicates();
    surnames.sort(Qt::CaseInsensitive);
    m_surnames->setStringList(surnames);
}

void CFioIdentDlg::OnSurnameChosen(const QString& surname) {
    if (!m_firstNameEdit->text().trimmed().isEmpty())
        return;
    const std::string className = RecordedClass(m_classList->currentIndex());
    const std::string letter = RecordedLetter(m_letterList->currentIndex());
    const CListedPupil* only = nullptr;
    for (const CListedPupil& pupil : m_pupils) {
        if (pupil.className != className || (!letter.empty() && pupil.letter != letter) ||
            QString::fromStdString(pupil.surname).compare(surname, Qt::CaseInsensitive) != 0)
            continue;
        if (only)
            return;  // two pupils of that surname: the pupil writes the name
        only = &pupil;
    }
    if (only)
        m_firstNameEdit->setText(QString::fromStdString(only->name));
}

void CFioIdentDlg::SaveData() {
    m_classIndex = m_classList->currentIndex();
    m_letterIndex = m_letterList->currentIndex();
    m_surname = m_surnameEdit->text();
    m_firstName = m_firstNameEdit->text();
}
