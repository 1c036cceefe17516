// SPDX-License-Identifier: GPL-3.0-or-later
// "--results": the results window on the folder named or chosen, and that folder kept for the
// next start without one.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSettings>

#include "AppTestSupport.h"
#include "KvilApp.h"
#include "RecordingResultsFeedback.h"
#include "ResultsWindow.h"

namespace {

class CResultsApp : public CKvilApp {
public:
    using CKvilApp::CKvilApp;
    QString m_chosen;  // what the folder chooser gives, "" for Cancel
    QStringList m_starts;  // where each chooser started

protected:
    QString PromptResultsFolder(const QString& start) override {
        m_starts << start;
        return m_chosen;
    }
};

class ResultsStartTest : public ::testing::Test {
protected:
    void SetUp() override {
        QApplication::setQuitOnLastWindowClosed(false);
        QFile::remove(Settings().fileName());
    }
    void TearDown() override { QFile::remove(Settings().fileName()); }
    static QSettings Settings() {
        return QSettings(CKvilApp::kSettingsOrganization, CKvilApp::kSettingsApplication);
    }
    static QString LastFolder() { return Settings().value(CKvilApp::kLastResultsFolderKey).toString(); }

    CRecordingResultsFeedback m_recorder;
    CTestFiles m_files;
};

TEST_F(ResultsStartTest, OpensTheWindowOnTheFolderNamedAndKeepsTheFolder) {
    CResultsApp app{{"--results", m_files.Dir()}, m_recorder};
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.MainWindow(), nullptr);
    ASSERT_NE(app.ResultsWindow(), nullptr);
    EXPECT_TRUE(app.ResultsWindow()->isVisible());
    EXPECT_EQ(app.ResultsWindow()->windowTitle(), QStringLiteral("Журнал — %1 - Kvil").arg(m_files.Dir()));
    EXPECT_TRUE(app.m_starts.isEmpty());
    EXPECT_TRUE(m_recorder.m_events.empty());
    EXPECT_EQ(LastFolder(), m_files.Dir());
    app.ExitInstance(0);
}

TEST_F(ResultsStartTest, WithoutAFolderTheChooserStartsInTheLastFolderUsed) {
    const QString last = m_files.Path("last");
    const QString other = m_files.Path("other");
    ASSERT_TRUE(QDir().mkpath(last));
    ASSERT_TRUE(QDir().mkpath(other));
    Settings().setValue(CKvilApp::kLastResultsFolderKey, last);
    CResultsApp app{{"--results"}, m_recorder};
    app.m_chosen = other;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.m_starts, QStringList{last});
    ASSERT_NE(app.ResultsWindow(), nullptr);
    EXPECT_EQ(app.ResultsWindow()->Folder(), other);
    EXPECT_EQ(LastFolder(), other);
    app.ExitInstance(0);
}

TEST_F(ResultsStartTest, WithoutALastFolderTheChooserStartsAtHome) {
    for (const QString& last : {QString(), m_files.Path("gone")}) {
        SCOPED_TRACE(last.toStdString());
        if (!last.isEmpty())
            Settings().setValue(CKvilApp::kLastResultsFolderKey, last);
        CResultsApp app{{"--results"}, m_recorder};
        EXPECT_FALSE(app.InitInstance());
        EXPECT_EQ(app.m_starts, QStringList{QDir::homePath()});
    }
}

TEST_F(ResultsStartTest, CancellingTheChooserEndsQuietly) {
    CResultsApp app{{"--results"}, m_recorder};
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.ResultsWindow(), nullptr);
    EXPECT_EQ(app.MainWindow(), nullptr);
    EXPECT_EQ(app.ExitInstance(app.StartStatus()), 0);
    EXPECT_TRUE(m_recorder.m_events.empty());
    EXPECT_TRUE(LastFolder().isEmpty());
}

TEST_F(ResultsStartTest, AFolderThatCannotBeReadIsReportedAndEndsWithStatusOne) {
    const QString missing = m_files.Path("missing");
    CResultsApp app{{"--results", missing}, m_recorder};
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.ResultsWindow(), nullptr);
    EXPECT_EQ(app.ExitInstance(app.StartStatus()), 1);
    EXPECT_EQ(m_recorder.m_events,
              std::vector<std::string>{
                  ("message:Журнал " + missing + " не открыт: No such file or directory").toStdString()});
    EXPECT_TRUE(LastFolder().isEmpty());
}

}  // namespace
