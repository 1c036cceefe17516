// SPDX-License-Identifier: GPL-3.0-or-later
#include "ConfirmEndTestDlg.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>

namespace {
const char* const kIconPath = ":/res/icons/icon129.svg";
constexpr int kIconPixels = 32;  // an icon control takes the size of its icon
// The extra line takes a row of the template's text lines; the buttons and the bottom move down by it.
constexpr int kSkippedLineY = 33;
constexpr int kSkippedLineShift = 13;
}  // namespace

namespace {
int ExtraLines(const QString& skipped, const QString& flagged) { return !skipped.isEmpty() + !flagged.isEmpty(); }
}  // namespace

CConfirmEndTest::CConfirmEndTest(CFeedback& feedback, QWidget* parent, const QString& skipped, const QString& flagged)
    : CTemplateDialog(feedback, parent, QApplication::font(),
                      tr("Подтвердите окончание тестирования"), 204,
                      55 + ExtraLines(skipped, flagged) * kSkippedLineShift, true) {
    const int shift = ExtraLines(skipped, flagged) * kSkippedLineShift;
    QPushButton* yes = AddButton(tr("Да"), "IDOK", 52, 34 + shift, 50, 14);
    connect(yes, &QPushButton::clicked, this, &QDialog::accept);
    QPushButton* cancel = AddButton(tr("Отмена"), "IDCANCEL", 107, 34 + shift, 50, 14);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    AddLabel(tr("Вы действительно закончили тестирование"), 37, 7, 150, 8);
    AddLabel(tr("и хотите получить оценку?"), 60, 20, 90, 8);
    if (!skipped.isEmpty())
        AddLabel(skipped, 37, kSkippedLineY, 150, 8)->setObjectName(QStringLiteral("skipped"));
    if (!flagged.isEmpty())
        AddLabel(flagged, 37, kSkippedLineY + (skipped.isEmpty() ? 0 : kSkippedLineShift), 150, 8)
            ->setObjectName(QStringLiteral("flagged"));
    AddIcon("icon129", QString::fromLatin1(kIconPath), 7, 7, kIconPixels);

    FinishTemplate(yes);
}
