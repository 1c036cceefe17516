// SPDX-License-Identifier: GPL-3.0-or-later
// The About box: its texts, icon and button where the template puts them, and how it closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "AboutDlg.h"
#include "AppTestSupport.h"
#include "CommandTable.h"
#include "DialogUnits.h"
#include "KvilApp.h"
#include "MainFrame.h"

namespace {

QList<QLabel*> TextLabels(const QDialog& dialog) {
    QList<QLabel*> labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (!label->text().isEmpty())
            labels << label;
    return labels;
}

TEST(AboutDlgTest, TextsSitWhereTheTemplatePutsThemAndAreNotClipped) {
    CRecordingFeedback feedback;
    CAboutDlg dialog(feedback);
    const CDialogUnits units(dialog.font());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("О программе..."));
    EXPECT_EQ(dialog.size(), units.Size(220, 103));
    const struct {
        const char* text;
        int x, y, width;
    } texts[] = {
        {"Автоматизированная система по", 38, 9, 119},
        {"проверке уровня знаний  учащихся", 38, 23, 120},
        {"Версия 1.0 b", 95, 39, 44},
    };
    const QList<QLabel*> labels = TextLabels(dialog);
    ASSERT_EQ(labels.size(), static_cast<qsizetype>(std::size(texts)));
    for (qsizetype i = 0; i < labels.size(); ++i) {
        const auto& expected = texts[i];
        SCOPED_TRACE(expected.text);
        const QLabel* label = labels[i];
        EXPECT_EQ(label->text(), QString::fromUtf8(expected.text));
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_EQ(label->pos(), QPoint(units.X(expected.x), units.Y(expected.y)));
        EXPECT_GE(label->width(), units.X(expected.x + expected.width) - units.X(expected.x));
        EXPECT_GE(label->width(), label->sizeHint().width());
        EXPECT_GE(label->height(), label->sizeHint().height());
        EXPECT_LE(label->geometry().right(), dialog.width());
    }
}

TEST(AboutDlgTest, ShowsIconAndDefaultOkButton) {
    CRecordingFeedback feedback;
    CAboutDlg dialog(feedback);
    const CDialogUnits units(dialog.font());
    const auto* icon = dialog.findChild<QLabel*>(QStringLiteral("icon"));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pos(), QPoint(units.X(11), units.Y(12)));
    EXPECT_FALSE(icon->pixmap().isNull());
    EXPECT_EQ(icon->pixmap().width(), icon->pixmap().height());
    EXPECT_LE(icon->width(), units.X(31) - units.X(11));
    const auto* ok = dialog.findChild<QPushButton*>(QStringLiteral("IDOK"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(ok->geometry(), units.Rect(170, 7, 43, 14));
    EXPECT_EQ(dialog.findChildren<QPushButton*>().size(), 1);
}

struct CClosing {
    const char* name;
    void (*close)(CAboutDlg& dialog);
    int result;
};
// Test output names the case, not its bytes.
void PrintTo(const CClosing& c, std::ostream* os) { *os << c.name; }

class AboutClosingTest : public ::testing::TestWithParam<CClosing> {};

TEST_P(AboutClosingTest, Closes) {
    CRecordingFeedback feedback;
    CAboutDlg dialog(feedback);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    GetParam().close(dialog);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutClosingTest,
    ::testing::Values(
        CClosing{"Ok", [](CAboutDlg& d) { d.findChild<QPushButton*>(QStringLiteral("IDOK"))->click(); },
                 QDialog::Accepted},
        CClosing{"Enter", [](CAboutDlg& d) { QTest::keyClick(&d, Qt::Key_Return); }, QDialog::Accepted},
        CClosing{"Escape", [](CAboutDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
        CClosing{"CloseBox", [](CAboutDlg& d) { d.close(); }, QDialog::Rejected}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AboutDlgTest, TheAboutCommandRunsTheBoxAndLeavesTheTestAlone) {
    QApplication::setQuitOnLastWindowClosed(false);
    CRecordingFeedback recorder;
    CTestFiles files;
    CKvilApp app{QStringList(), recorder};
    ASSERT_EQ(app.OpenDocumentFile(files.Write(QStringLiteral("t.kvil"), TestFileBytes(2))),
              CKvilApp::COpenResult::Opened);
    CMainFrame* frame = app.MainWindow();
    frame->Action(ID_FORWARD)->trigger();
    QString title;
    recorder.m_onExec = [&](QDialog& dialog) {
        title = dialog.windowTitle();
        return static_cast<int>(QDialog::Accepted);
    };
    frame->Action(ID_APP_ABOUT)->trigger();
    EXPECT_EQ(recorder.m_events, (std::vector<std::string>{"exec:CAboutDlg"}));
    EXPECT_EQ(title, QStringLiteral("О программе..."));
    EXPECT_EQ(frame->GetActiveView()->Session().Current(), 1);
    EXPECT_EQ(app.Document().GetTitle(), QStringLiteral("t.kvil"));
}

}  // namespace
