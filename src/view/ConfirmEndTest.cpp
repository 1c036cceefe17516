#include "ConfirmEndTest.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {
const char* const kIconPath = ":/res/icons/icon129.svg";
constexpr int kIconPixels = 32;  // an icon control takes the size of its icon
}  // namespace

CConfirmEndTest::CConfirmEndTest(CFeedback& feedback, QWidget* parent)
    : CTemplateDialog(feedback, parent, QApplication::font(),
                      QStringLiteral("Подтвердите окончание тестирования"), 204, 55, true) {
    auto* yes = new QPushButton(QStringLiteral("Да"), this);
    yes->setObjectName(QStringLiteral("IDOK"));
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    Place(yes, 52, 34, 50, 14, CFit::Text);

    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    Place(cancel, 107, 34, 50, 14, CFit::Text);

    auto* line1 = new QLabel(QStringLiteral("Вы действительно закончили тестирование"), this);
    line1->setTextFormat(Qt::PlainText);
    Place(line1, 37, 7, 150, 8, CFit::Text);

    auto* line2 = new QLabel(QStringLiteral("и хотите получить оценку?"), this);
    line2->setTextFormat(Qt::PlainText);
    Place(line2, 60, 20, 90, 8, CFit::Text);

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon129"));
    if (QFile::exists(QString::fromLatin1(kIconPath)))
        icon->setPixmap(QIcon(QString::fromLatin1(kIconPath))
                            .pixmap(QSize(kIconPixels, kIconPixels), devicePixelRatioF()));
    icon->setGeometry(Units().X(7), Units().Y(7), kIconPixels, kIconPixels);

    FinishTemplate(yes);
}
