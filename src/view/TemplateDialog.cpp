// SPDX-License-Identifier: GPL-3.0-or-later
#include "TemplateDialog.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QIcon>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QStyle>
#include <QTimer>
#include <algorithm>

#include "Feedback.h"
#include "PlainLabel.h"

namespace {

// The margin the templates keep between their controls and the dialog's edges.
constexpr int kMarginUnits = 7;

Qt::WindowFlags TemplateFlags(bool closeBox) {
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox)
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    return flags;
}

// Room on a title bar beside its caption: the window's icon and its three buttons, each about as
// wide as the bar is high, with a bar's height to spare for the borders and gaps.
constexpr int kTitleBarButtons = 5;

bool SameRow(const QRect& a, const QRect& b) { return a.top() <= b.bottom() && b.top() <= a.bottom(); }

}  // namespace

CTemplateDialog::CTemplateDialog(CFeedback& feedback, QWidget* parent, const QFont& font,
                                 const QString& caption, int width, int height, bool closeBox)
    : QDialog(parent, TemplateFlags(closeBox)), m_feedback(feedback), m_units(font),
      m_templateSize(m_units.Size(width, height)) {
    setFont(font);
    setWindowTitle(caption);
    setModal(true);
    setSizeGripEnabled(false);
}

void CTemplateDialog::Place(QWidget* control, int x, int y, int width, int height, CFit fit) {
    QRect rect = m_units.Rect(x, y, width, height);
    m_placed.push_back({control, rect, fit});
    const QSize hint = control->sizeHint();
    switch (fit) {
    case CFit::Template:
    case CFit::Fixed:
        break;
    case CFit::Text:
        rect.setWidth(std::max(rect.width(), hint.width()));
        rect.setHeight(std::max(rect.height(), hint.height()));
        break;
    case CFit::DropDownList:
        rect.setWidth(std::max(rect.width(), hint.width()));
        rect.setHeight(hint.height());
        break;
    }
    control->setGeometry(rect);
}

QLabel* CTemplateDialog::AddLabel(const QString& text, int x, int y, int width, int height) {
    auto* label = new CPlainLabel(text, this);
    Place(label, x, y, width, height, CFit::Text);
    return label;
}

QPushButton* CTemplateDialog::AddButton(const QString& text, const char* name, int x, int y, int width,
                                        int height, CFit fit) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QString::fromLatin1(name));
    Place(button, x, y, width, height, fit);
    return button;
}

QLineEdit* CTemplateDialog::AddEdit(const char* name, int x, int y, int width, int height) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(QString::fromLatin1(name));
    Place(edit, x, y, width, height, CFit::Template);
    return edit;
}

QComboBox* CTemplateDialog::AddList(const char* name, const QStringList& entries, int x, int y, int width,
                                    int height) {
    auto* list = new QComboBox(this);
    list->setObjectName(QString::fromLatin1(name));
    list->setEditable(false);
    list->addItems(entries);
    list->setMaxVisibleItems(static_cast<int>(entries.size()));
    Place(list, x, y, width, height, CFit::DropDownList);
    return list;
}

QLabel* CTemplateDialog::AddIcon(const char* name, const QString& path, int x, int y, int pixels) {
    auto* icon = new QLabel(this);
    icon->setObjectName(QString::fromLatin1(name));
    if (QFile::exists(path))
        icon->setPixmap(QIcon(path).pixmap(QSize(pixels, pixels), devicePixelRatioF()));
    icon->setGeometry(m_units.X(x), m_units.Y(y), pixels, pixels);
    return icon;
}

void CTemplateDialog::FinishTemplate(QPushButton* defaultButton) {
    // A control that grew pushes every control that stood right of it on its row by as much.
    std::vector<int> shifts(m_placed.size(), 0);
    for (const CPlaced& grown : m_placed) {
        const int growth = grown.control->width() - grown.rect.width();
        if (growth <= 0)
            continue;
        for (std::size_t j = 0; j < m_placed.size(); ++j) {
            const QRect& other = m_placed[j].rect;
            if (m_placed[j].fit != CFit::Fixed && other.left() > grown.rect.right() &&
                SameRow(other, grown.rect))
                shifts[j] += growth;
        }
    }
    QSize size = m_templateSize;
    for (std::size_t j = 0; j < m_placed.size(); ++j) {
        QWidget* control = m_placed[j].control;
        control->move(control->x() + shifts[j], control->y());
        const QRect final = control->geometry();
        size.setWidth(std::max(size.width(), final.left() + final.width() + m_units.X(kMarginUnits)));
        size.setHeight(std::max(size.height(), final.top() + final.height() + m_units.Y(kMarginUnits)));
    }
    // The caption is never cut: the dialog is at least as wide as the title bar needs for it. The
    // controls keep their template places.
    size.setWidth(std::max(size.width(), CaptionWidth(windowTitle(), style())));
    setFixedSize(size);

    QWidget* previous = nullptr;
    for (const CPlaced& placed : m_placed) {
        if (!(placed.control->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            setTabOrder(previous, placed.control);
        previous = placed.control;
    }

    m_defaultButton = defaultButton;
    m_defaultButton->setDefault(true);
    m_defaultButton->setFocus();
}

int CTemplateDialog::Run() {
    m_closed = false;
    StartRun();
    return m_feedback.Exec(*this);
}

void CTemplateDialog::setVisible(bool visible) {
    if (visible && !isVisible())
        StartRun();
    QDialog::setVisible(visible);
}

void CTemplateDialog::StartRun() {
    LoadData();
    if (m_defaultButton)
        m_defaultButton->setFocus();
}

int CaptionWidth(const QString& caption, const QStyle* style) {
    const QFont font = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    const QFontMetrics metrics(font);
    const int barHeight = std::max(style->pixelMetric(QStyle::PM_TitleBarHeight), metrics.height() + 4);
    return metrics.horizontalAdvance(caption) + kTitleBarButtons * barHeight;
}

void CTemplateDialog::closeEvent(QCloseEvent* event) {
    // Window managers may draw a close box whatever the hints ask; a close request does what Esc
    // does on this dialog.
    reject();
    if (isVisible())
        event->ignore();
}

void CTemplateDialog::changeEvent(QEvent* event) {
    QDialog::changeEvent(event);
    // A modal dialog minimised by the window manager would leave a frozen main window and no
    // dialog in sight: it comes back at once.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized) && isVisible()) {
        QTimer::singleShot(0, this, [this] {
            if (!(windowState() & Qt::WindowMinimized) || !isVisible())
                return;
            setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
            show();
            raise();
            activateWindow();
        });
    }
}

void CTemplateDialog::done(int result) {
    m_closed = true;
    if (result == QDialog::Accepted)
        SaveData();
    QDialog::done(result);
}
