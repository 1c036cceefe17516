// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// What the shell's tests share: the application over a recorder in place of the boxes and
// dialogs, and tiny test files in a temporary folder.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "FakeDocument.h"
#include "KvilApp.h"
#include "KvilView.h"
#include "MainFrame.h"
#include "RecordingFeedback.h"
#include "TestFiles.h"

// A question file in plain ASCII (the same bytes in cp866): `questions` radio questions, each
// with the text "Qn" and the answers "An1" (1 point) and "An2".
inline std::string TestFileBytes(int questions) {
    std::string bytes;
    for (int n = 1; n <= questions; ++n) {
        const std::string q = std::to_string(n);
        bytes += "@QUESTION RADIO\r\n@TEXT \"Q" + q + "\"\r\n@CASE 1 \"A" + q + "1\"\r\n@CASE 0 \"A" + q +
            "2\"\r\n";
    }
    return bytes;
}

// The application over a recorder, with test files in a temporary folder of its own; Frame and
// View once the application has made its frame.
class CAppTest : public ::testing::Test {
protected:
    void SetUp() override { QApplication::setQuitOnLastWindowClosed(false); }
    CMainFrame* Frame() const { return m_app.MainWindow(); }
    CKvilView& View() const { return *Frame()->GetActiveView(); }

    CRecordingFeedback m_recorder;
    CTestFiles m_files;
    CKvilApp m_app{QStringList(), m_recorder};
};

// The texts of the answer buttons of the question the view shows.
inline QStringList ShownAnswers(const CKvilView& view) {
    QStringList texts;
    for (const QAbstractButton* button : view.Form()->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(view.Form()))
            texts << button->text();
    return texts;
}

inline QAbstractButton* ShownAnswer(const CKvilView& view, const QString& text) {
    for (QAbstractButton* button : view.Form()->findChildren<QAbstractButton*>())
        if (button->isVisibleTo(view.Form()) && button->text() == text)
            return button;
    return nullptr;
}

// A checkable View menu item over `shown` (a bar or a panel): each trigger hides or shows it, and
// the item's mark follows, also when `hide` takes it away some other way (its close box).
inline void ExpectMarkFollowsShowing(QAction* item, QWidget* shown, const std::function<void()>& hide) {
    ASSERT_TRUE(item->isChecked());
    item->trigger();
    EXPECT_TRUE(shown->isHidden());
    EXPECT_FALSE(item->isChecked());
    item->trigger();
    EXPECT_FALSE(shown->isHidden());
    EXPECT_TRUE(shown->isVisible());
    EXPECT_TRUE(item->isChecked());
    hide();
    EXPECT_FALSE(item->isChecked());
}
