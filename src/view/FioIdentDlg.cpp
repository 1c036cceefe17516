#include "MessageText.h"
#include "FioIdentDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <functional>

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
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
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
}

void CFioIdentDlg::SaveData() {
    m_classIndex = m_classList->currentIndex();
    m_letterIndex = m_letterList->currentIndex();
    m_surname = m_surnameEdit->text();
    m_firstName = m_firstNameEdit->text();
}
