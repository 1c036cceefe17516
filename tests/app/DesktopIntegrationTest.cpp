// SPDX-License-Identifier: GPL-3.0-or-later
// Kvil on the user's desktop: the files it writes, refreshes and removes, and the default
// application for tests that it takes only when nobody holds it.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include "DesktopIntegration.h"
#include "DesktopTestSupport.h"

namespace {

class DesktopIntegrationTest : public ::testing::Test {
protected:
    CXdgLocations Locations() const {
        return {Path("data"), Path("config"), {Path("sysdata")}, {Path("sysconfig")}, {}};
    }
    QString Path(const QString& name) const { return m_root.Path(name); }
    QString MimeApps() const { return Path("config/mimeapps.list"); }
    QStringList OurFiles() const {
        return {m_desktop.DesktopEntryPath(), m_desktop.MimePackagePath(), m_desktop.AppIconPath(),
                m_desktop.MimeIconPath()};
    }
    QString MimeDatabaseRun() const { return "update-mime-database " + Path("data/mime"); }
    QString DesktopDatabaseRun() const { return "update-desktop-database " + Path("data/applications"); }

    CTestFiles m_root;
    CRecordingIntegration m_desktop{Locations(), QStringLiteral("/opt/kvil/bin/kvil")};
};

TEST_F(DesktopIntegrationTest, RegisterWritesEntryTypeIconsAndDefault) {
    EXPECT_TRUE(m_desktop.Register());
    EXPECT_EQ(m_desktop.DesktopEntryPath(), Path("data/applications/kvil.desktop"));
    EXPECT_EQ(m_desktop.MimePackagePath(), Path("data/mime/packages/kvil.xml"));
    EXPECT_EQ(m_desktop.AppIconPath(), Path("data/icons/hicolor/scalable/apps/kvil.svg"));
    EXPECT_EQ(m_desktop.MimeIconPath(), Path("data/icons/hicolor/scalable/mimetypes/application-x-kvil.svg"));

    const QList<QByteArray> entry = Read(m_desktop.DesktopEntryPath()).split('\n');
    EXPECT_EQ(entry.front(), "[Desktop Entry]");
    for (const QByteArray& line :
         {QByteArray("Type=Application"), QByteArray("Exec=\"/opt/kvil/bin/kvil\" %f"),
          QByteArray("Categories=Education;"), QByteArray("MimeType=application/x-kvil;application/x-kvil-sealed;"),
          QByteArray("Icon=kvil"), QByteArray("Name=Kvil"),
          QStringLiteral("GenericName[ru]=Тестирование знаний").toUtf8(),
          QStringLiteral("Comment[ru]=Автоматизированная система по проверке уровня знаний учащихся")
              .toUtf8()})
        EXPECT_TRUE(entry.contains(line)) << line.toStdString();

    const QByteArray package = Read(m_desktop.MimePackagePath());
    EXPECT_TRUE(package.contains("<mime-type type=\"application/x-kvil\">"));
    EXPECT_TRUE(package.contains("<glob pattern=\"*.kvil\"/>"));
    EXPECT_TRUE(package.contains("<comment>Kvil test</comment>"));
    EXPECT_TRUE(package.contains(QStringLiteral("<comment xml:lang=\"ru\">Вопросник</comment>").toUtf8()));
    EXPECT_TRUE(package.contains("<icon name=\"application-x-kvil\"/>"));
    // A sealed test is a type of its own, known by its name and by its first bytes.
    EXPECT_TRUE(package.contains("<mime-type type=\"application/x-kvil-sealed\">"));
    EXPECT_TRUE(package.contains("<glob pattern=\"*.kvils\"/>"));
    EXPECT_TRUE(package.contains("<match type=\"string\" offset=\"0\" value=\"\\x89KVS\\r\\n\\x1a\\n\"/>"));

    EXPECT_EQ(Read(m_desktop.AppIconPath()), Read(QStringLiteral(":/res/icons/icon128.svg")));
    EXPECT_EQ(Read(m_desktop.MimeIconPath()), Read(QStringLiteral(":/res/icons/icon129.svg")));
    EXPECT_TRUE(Read(m_desktop.MimeIconPath()).startsWith("<svg"));

    EXPECT_EQ(Read(MimeApps()), "[Default Applications]\napplication/x-kvil=kvil.desktop\n");
    EXPECT_EQ(m_desktop.m_runs, (QStringList{MimeDatabaseRun(), DesktopDatabaseRun()}));
}

TEST_F(DesktopIntegrationTest, TheEntryHasTheResultsJournalAction) {
    const CDesktopIntegration desktop{Locations(), QStringLiteral("/opt/my apps/kvil")};
    const QString text = desktop.DesktopEntryText();
    EXPECT_TRUE(text.contains(QStringLiteral("\nActions=results;\n")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\n[Desktop Action results]\n"
                                             "Name=Results journal\n"
                                             "Name[ru]=Журнал результатов\n"
                                             "Exec=\"/opt/my apps/kvil\" --results\n")))
        << text.toStdString();
    // The entry is read by the desktop's own rules: desktop-file-validate says whether it holds.
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validate.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    ASSERT_TRUE(m_desktop.Register());
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(validate, {m_desktop.DesktopEntryPath()});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAll().toStdString();
    EXPECT_EQ(process.readAll(), QByteArray());
}

TEST_F(DesktopIntegrationTest, ARefreshRewritesOnlyWhatChangedAndRunsOnlyItsTool) {
    ASSERT_TRUE(m_desktop.Register());
    const QByteArray entry = Read(m_desktop.DesktopEntryPath());
    m_desktop.m_runs.clear();
    EXPECT_TRUE(m_desktop.Register());
    EXPECT_TRUE(m_desktop.m_runs.isEmpty());

    Write(m_desktop.DesktopEntryPath(), "[Desktop Entry]\nExec=/old/kvil %f\n");
    QFile::remove(m_desktop.MimeIconPath());
    EXPECT_TRUE(m_desktop.Register());
    EXPECT_EQ(Read(m_desktop.DesktopEntryPath()), entry);
    EXPECT_TRUE(QFile::exists(m_desktop.MimeIconPath()));
    EXPECT_EQ(m_desktop.m_runs, (QStringList{DesktopDatabaseRun()}));
}

TEST_F(DesktopIntegrationTest, TheWrittenEntryIsValidForEveryExecutablePath) {
    const QString validate = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (validate.isEmpty())
        GTEST_SKIP() << "desktop-file-validate is not installed";
    for (const char* executable :
         {"/opt/kvil/bin/kvil", "/home/учитель/My Tests/kvil", "/tmp/a\"b$c`d\\e%f/kvil"}) {
        SCOPED_TRACE(executable);
        CRecordingIntegration desktop(Locations(), QString::fromUtf8(executable));
        ASSERT_TRUE(desktop.Register());
        QProcess process;
        process.start(validate, {desktop.DesktopEntryPath()});
        ASSERT_TRUE(process.waitForFinished(30000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardOutput().toStdString();
        EXPECT_EQ(process.readAllStandardOutput(), QByteArray());
    }
}

TEST_F(DesktopIntegrationTest, ANewExecutablePathIsWrittenAtTheNextStart) {
    ASSERT_TRUE(m_desktop.Register());
    CRecordingIntegration moved(Locations(), QStringLiteral("/usr/bin/kvil"));
    EXPECT_TRUE(moved.Register());
    EXPECT_TRUE(Read(moved.DesktopEntryPath()).contains("\nExec=\"/usr/bin/kvil\" %f\n"));
}

TEST_F(DesktopIntegrationTest, ADefaultHeldByAnotherApplicationIsKept) {
    const struct {
        const char* name;
        const char* file;
        QByteArray before;
    } cases[] = {
        {"UserChoice", "config/mimeapps.list",
         "[Default Applications]\napplication/x-kvil=editor.desktop;\n"},
        {"SystemChoice", "sysconfig/mimeapps.list",
         "[Default Applications]\napplication/x-kvil=other.desktop\n"},
        {"DistributionChoice", "sysdata/applications/mimeapps.list",
         "[Default Applications]\napplication/x-kvil = other.desktop;kvil.desktop;\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(MimeApps());
        Write(Path(c.file), c.before);
        EXPECT_TRUE(m_desktop.Register());
        EXPECT_EQ(Read(Path(c.file)), c.before);
        EXPECT_FALSE(Read(MimeApps()).contains("kvil.desktop") && QString(c.file) != "config/mimeapps.list");
        QFile::remove(Path(c.file));
    }
}

TEST_F(DesktopIntegrationTest, ADefaultOfTheCurrentDesktopIsKeptToo) {
    const char* files[] = {"config/gnome-mimeapps.list", "sysconfig/ubuntu-mimeapps.list",
                           "sysdata/applications/gnome-mimeapps.list"};
    CXdgLocations locations = Locations();
    locations.desktops = {"ubuntu", "gnome"};
    CRecordingIntegration desktop{locations, QStringLiteral("/opt/kvil/bin/kvil")};
    for (const char* file : files) {
        SCOPED_TRACE(file);
        const QByteArray before = "[Default Applications]\napplication/x-kvil=other.desktop;\n";
        Write(Path(file), before);
        EXPECT_TRUE(desktop.Register());
        EXPECT_EQ(Read(Path(file)), before);
        EXPECT_EQ(Read(MimeApps()), "<missing>");
        QFile::remove(Path(file));
    }
    // Another desktop's choice does not count here.
    Write(Path("sysconfig/kde-mimeapps.list"), "[Default Applications]\napplication/x-kvil=other.desktop\n");
    EXPECT_TRUE(desktop.Register());
    EXPECT_EQ(Read(MimeApps()), "[Default Applications]\napplication/x-kvil=kvil.desktop\n");
}

TEST_F(DesktopIntegrationTest, TheDefaultJoinsTheUsersOtherChoices) {
    Write(MimeApps(),
          "# mine\n[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
          "text/plain=gedit.desktop\n\n[Removed Associations]\nimage/png=gimp.desktop;\n");
    EXPECT_TRUE(m_desktop.Register());
    EXPECT_EQ(Read(MimeApps()),
              "# mine\n[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
              "text/plain=gedit.desktop\napplication/x-kvil=kvil.desktop\n\n[Removed Associations]\n"
              "image/png=gimp.desktop;\n");
    m_desktop.Unregister();
    EXPECT_EQ(Read(MimeApps()),
              "# mine\n[Added Associations]\ntext/plain=gedit.desktop;\n\n[Default Applications]\n"
              "text/plain=gedit.desktop\n\n[Removed Associations]\nimage/png=gimp.desktop;\n");
}

TEST_F(DesktopIntegrationTest, UnregisterRemovesExactlyWhatRegisterWrote) {
    Write(Path("data/applications/other.desktop"), "[Desktop Entry]\nName=Other\n");
    Write(Path("data/mime/packages/other.xml"), "<mime-info/>\n");
    ASSERT_TRUE(m_desktop.Register());
    m_desktop.m_runs.clear();
    m_desktop.Unregister();
    for (const QString& file : OurFiles())
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    // The default line was the file's only content, so the file was Kvil's own.
    EXPECT_FALSE(QFile::exists(MimeApps()));
    EXPECT_TRUE(QFile::exists(Path("data/applications/other.desktop")));
    EXPECT_TRUE(QFile::exists(Path("data/mime/packages/other.xml")));
    EXPECT_EQ(m_desktop.m_runs, (QStringList{MimeDatabaseRun(), DesktopDatabaseRun()}));
}

TEST_F(DesktopIntegrationTest, UnregisterLeavesAnotherApplicationsDefault) {
    const QByteArray foreign = "[Default Applications]\napplication/x-kvil=editor.desktop\n";
    Write(MimeApps(), foreign);
    ASSERT_TRUE(m_desktop.Register());
    m_desktop.Unregister();
    EXPECT_EQ(Read(MimeApps()), foreign);
}

TEST_F(DesktopIntegrationTest, UnregisterWithNothingWrittenChangesNothing) {
    m_desktop.Unregister();
    EXPECT_TRUE(m_desktop.m_runs.isEmpty());
    EXPECT_FALSE(QFile::exists(MimeApps()));
}

TEST_F(DesktopIntegrationTest, AFolderThatCannotBeMadeFailsSilently) {
    // A file where the applications folder should be.
    Write(Path("data/applications"), "not a folder");
    EXPECT_FALSE(m_desktop.Register());
    EXPECT_TRUE(QFile::exists(m_desktop.MimePackagePath()));
}

TEST_F(DesktopIntegrationTest, AnInstallationIsSystemWideOnlyWhereItsOwnEntryIsInASystemDataFolder) {
    // Two prefixes: "sys" as a package puts Kvil, and "build", a build folder.
    for (const char* file : {"sys/bin/kvil", "sys/share/applications/kvil.desktop", "build/kvil",
                             "other/share/applications/kvil.desktop", "bare/bin/kvil"})
        Write(Path(file), "");
    QDir().mkpath(Path("bare/share/applications"));
    ASSERT_TRUE(QFile::link(Path("sys/share"), Path("linked-share")));
    const struct {
        const char* name;
        const char* executable;
        QStringList dataDirs;
        bool systemWide;
    } cases[] = {
        {"installed", "sys/bin/kvil", {"other/share", "sys/share"}, true},
        {"data folder named through a link", "sys/bin/kvil", {"linked-share"}, true},
        {"data folder with a trailing slash", "sys/bin/kvil", {"sys/share/"}, true},
        {"its data folder not among the system ones", "sys/bin/kvil", {"other/share"}, false},
        {"a build folder beside an installation", "build/kvil", {"sys/share", "other/share"}, false},
        {"no entry beside the program", "bare/bin/kvil", {"bare/share"}, false},
        {"no such program", "gone/bin/kvil", {"sys/share"}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CXdgLocations locations = Locations();
        locations.dataDirs.clear();
        for (const QString& dir : c.dataDirs)
            locations.dataDirs << Path(dir);
        EXPECT_EQ(CDesktopIntegration(locations, Path(c.executable)).IsInstalledSystemWide(), c.systemWide);
    }
}

TEST(ExecValueTest, QuotesAndEscapesTheExecutable) {
    const struct {
        const char* path;
        const char* value;
    } cases[] = {
        {"/usr/bin/kvil", R"("/usr/bin/kvil" %f)"},       {"/opt/my apps/kvil", R"("/opt/my apps/kvil" %f)"},
        {"/opt/a\"b/kvil", R"("/opt/a\\"b/kvil" %f)"},    {"/opt/a\\b/kvil", R"("/opt/a\\\\b/kvil" %f)"},
        {"/opt/$HOME/kvil", R"("/opt/\\$HOME/kvil" %f)"}, {"/opt/a`b/kvil", R"("/opt/a\\`b/kvil" %f)"},
        {"/opt/100%/kvil", R"("/opt/100%%/kvil" %f)"},    {"/opt/a\nb/kvil", R"("/opt/a\nb/kvil" %f)"},
        {"/opt/a\tb/kvil", R"("/opt/a\tb/kvil" %f)"},     {"/opt/Тест/kvil", R"("/opt/Тест/kvil" %f)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(CDesktopIntegration::ExecValue(QString::fromUtf8(c.path)), QString::fromUtf8(c.value));
    }
}

}  // namespace
