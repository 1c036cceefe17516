#include "FioIdentDlg.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const char* const kClasses[] = {
    "1 (первый класс)",  "2 (второй класс)",   "3 (третий класс)",        "4 (четвертый класс)",
    "5 (пятый класс)",   "6 (шестой класс)",   "7 (седьмой класс)",       "8 (восьмой класс)",
    "9 (девятый класс)", "10 (десятый класс)", "11 (одиннадцатый класс)",
};
const char* const kLetters[] = {"А", "Б", "В", "Г", "Д", "Е"};

QLabel* AddLabel(QWidget* dialog, const char* text) {
    auto* label = new QLabel(QString::fromUtf8(text), dialog);
    label->setTextFormat(Qt::PlainText);
    return label;
}

QLineEdit* AddEdit(QWidget* dialog, const char* name) {
    auto* edit = new QLineEdit(dialog);
    edit->setObjectName(QString::fromLatin1(name));
    return edit;
}

template <std::size_t N>
QComboBox* AddList(QWidget* dialog, const char* name, const char* const (&entries)[N]) {
    auto* list = new QComboBox(dialog);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);
    for (const char* entry : entries)
        list->addItem(QString::fromUtf8(entry));
    // The template's open list is tall enough for every entry.
    list->setMaxVisibleItems(static_cast<int>(N));
    return list;
}

}  // namespace

CFioIdentDlg::CFioIdentDlg(CFeedback& feedback, QWidget* parent)
    : CTemplateDialog(feedback, parent, QApplication::font(), QStringLiteral("Введите свои личные данные"),
                      181, 90, false) {
    auto* done = new QPushButton(QStringLiteral("Готово"), this);
    done->setObjectName(QStringLiteral("IDOK"));
    connect(done, &QPushButton::clicked, this, &QDialog::accept);
    Place(done, 66, 69, 50, 14, CFit::Text);

    Place(AddLabel(this, "Фамилия"), 7, 15, 34, 8, CFit::Text);
    Place(AddLabel(this, "Имя"), 7, 33, 16, 8, CFit::Text);
    Place(AddLabel(this, "Класс"), 7, 50, 22, 8, CFit::Text);

    m_surnameEdit = AddEdit(this, "IDC_SURNAME");
    Place(m_surnameEdit, 45, 11, 129, 14, CFit::Template);
    m_firstNameEdit = AddEdit(this, "IDC_FIRST_NAME");
    Place(m_firstNameEdit, 45, 29, 129, 14, CFit::Template);
    m_classList = AddList(this, "IDC_CLASS", kClasses);
    Place(m_classList, 45, 48, 97, 130, CFit::DropDownList);
    m_letterList = AddList(this, "IDC_LETTER", kLetters);
    Place(m_letterList, 147, 48, 27, 70, CFit::DropDownList);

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
