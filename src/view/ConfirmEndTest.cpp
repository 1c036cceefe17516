#include "ConfirmEndTest.h"

#include <QApplication>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPushButton>

namespace {
const char* const kIconPath = ":/res/icons/icon129.svg";
constexpr int kIconPixels = 32;  // an icon control takes the size of its icon
// The extra line takes a row of the template's text lines; the buttons and the bottom move down by it.
constexpr int kSkippedLineY = 33;
constexpr int kSkippedLineShift = 13;
}  // namespace

CConfirmEndTest::CConfirmEndTest(CFeedback& feedback, QWidget* parent, const QString& skipped)
    : CTemplateDialog(feedback, parent, QApplication::font(),
                      QStringLiteral("Подтвердите окончание тестирования"), 204,
                      55 + (skipped.isEmpty() ? 0 : kSkippedLineShift), true) {
    const int shift = skipped.isEmpty() ? 0 : kSkippedLineShift;
    auto* yes = new QPushButton(QStringLiteral("Да"), this);
    yes->setObjectName(QStringLiteral("IDOK"));
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    Place(yes, 52, 34 + shift, 50, 14, CFit::Text);

    auto* cancel = new QPushButton(QStringLiteral("Отмена"), this);
    cancel->setObjectName(QStringLiteral("IDCANCEL"));
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    Place(cancel, 107, 34 + shift, 50, 14, CFit::Text);

    auto* line1 = new QLabel(QStringLiteral("Вы действительно закончили тестирование"), this);
    line1->setTextFormat(Qt::PlainText);
    Place(line1, 37, 7, 150, 8, CFit::Text);

    auto* line2 = new QLabel(QStringLiteral("и хотите получить оценку?"), this);
    line2->setTextFormat(Qt::PlainText);
    Place(line2, 60, 20, 90, 8, CFit::Text);

    if (!skipped.isEmpty()) {
        auto* line3 = new QLabel(skipped, this);
        line3->setObjectName(QStringLiteral("skipped"));
        line3->setTextFormat(Qt::PlainText);
        Place(line3, 37, kSkippedLineY, 150, 8, CFit::Text);
    }

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon129"));
    if (QFile::exists(QString::fromLatin1(kIconPath)))
        icon->setPixmap(QIcon(QString::fromLatin1(kIconPath))
                            .pixmap(QSize(kIconPixels, kIconPixels), devicePixelRatioF()));
    icon->setGeometry(Units().X(7), Units().Y(7), kIconPixels, kIconPixels);

    FinishTemplate(yes);
}
