#include "AboutDlg.h"

#include <QIcon>
#include <QLabel>
#include <QPushButton>

#include "DialogUnits.h"

namespace {

struct CStaticText {
    const char* text;
    int x, y, width, height;
};

const CStaticText TEXTS[] = {
    {"Автоматизированная система по", 38, 9, 119, 8},
    {"проверке уровня знаний  учащихся", 38, 23, 120, 8},
    {"Версия 1.0 b", 95, 39, 44, 8},
};

}  // namespace

CAboutDlg::CAboutDlg(QWidget* parent)
    : QDialog(parent,
              Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(QStringLiteral("О программе..."));
    const CDialogUnits units(font());
    setFixedSize(units.Size(220, 103));

    // The icon keeps its square shape inside its 20 x 20 units.
    const QRect iconRect = units.Rect(11, 12, 20, 20);
    const int side = std::min(iconRect.width(), iconRect.height());
    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setPixmap(QIcon(QStringLiteral(":/res/icons/icon128.svg")).pixmap(QSize(side, side)));
    icon->setGeometry(QRect(iconRect.topLeft(), QSize(side, side)));

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("IDOK"));
    ok->setGeometry(units.Rect(170, 7, 43, 14));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    for (const CStaticText& item : TEXTS) {
        auto* label = new QLabel(QString::fromUtf8(item.text), this);
        label->setTextFormat(Qt::PlainText);
        QRect rect = units.Rect(item.x, item.y, item.width, item.height);
        // Where our font is wider than the template's, the text keeps its full width.
        rect.setWidth(std::max(rect.width(), label->sizeHint().width()));
        rect.setHeight(std::max(rect.height(), label->sizeHint().height()));
        label->setGeometry(rect);
    }
    ok->setFocus();
}
