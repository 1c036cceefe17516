#include "FioIdentDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>

namespace {

const QStringList kClasses = {
    QStringLiteral("1 (первый класс)"),        QStringLiteral("2 (второй класс)"),
    QStringLiteral("3 (третий класс)"),        QStringLiteral("4 (четвертый класс)"),
    QStringLiteral("5 (пятый класс)"),         QStringLiteral("6 (шестой класс)"),
    QStringLiteral("7 (седьмой класс)"),       QStringLiteral("8 (восьмой класс)"),
    QStringLiteral("9 (девятый класс)"),       QStringLiteral("10 (десятый класс)"),
    QStringLiteral("11 (одиннадцатый класс)"),
};
const QStringList kLetters = {QStringLiteral("А"), QStringLiteral("Б"), QStringLiteral("В"),
                              QStringLiteral("Г"), QStringLiteral("Д"), QStringLiteral("Е")};

}  // namespace

CFioIdentDlg::CFioIdentDlg(CFeedback& feedback, QWidget* parent)
    : CTemplateDialog(feedback, parent, QApplication::font(), QStringLiteral("Введите свои личные данные"),
                      181, 90, false) {
    QPushButton* done = AddButton(QStringLiteral("Готово"), "IDOK", 66, 69, 50, 14);
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    AddLabel(QStringLiteral("Фамилия"), 7, 15, 34, 8);
    AddLabel(QStringLiteral("Имя"), 7, 33, 16, 8);
    AddLabel(QStringLiteral("Класс"), 7, 50, 22, 8);
    m_surnameEdit = AddEdit("IDC_SURNAME", 45, 11, 129, 14);
    m_firstNameEdit = AddEdit("IDC_FIRST_NAME", 45, 29, 129, 14);
    m_classList = AddList("IDC_CLASS", kClasses, 45, 48, 97, 130);
    m_letterList = AddList("IDC_LETTER", kLetters, 147, 48, 27, 70);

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
