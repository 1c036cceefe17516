// SPDX-License-Identifier: GPL-3.0-or-later
// The program's arguments: which are switches, what each switch does, and the program started
// for real with the switches that end it at once.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <sys/stat.h>

#include "AppTestSupport.h"
#include "CommandLine.h"
#include "DesktopIntegration.h"
#include "KvilApp.h"
#include "KvilView.h"
#include "MainFrame.h"

namespace {

using C = CCommandLineInfo;

struct CParse {
    const char* name;
    QStringList args;
    C::CShellCommand command;
    const char* file;
    bool embedded, automated;
    QStringList existing = {};  // the files that exist
    const char* unknown = nullptr;  // the argument reported as an unknown switch, nullptr: none
};
// Test output names the case, not its bytes.
void PrintTo(const CParse& c, std::ostream* os) { *os << c.name; }

class ParseTest : public ::testing::TestWithParam<CParse> {};

TEST_P(ParseTest, SplitsSwitchesFromTheFileName) {
    const CParse& c = GetParam();
    const CCommandLineInfo info = ParseCommandLine(c.args);
    EXPECT_EQ(info.m_nShellCommand, c.command);
    EXPECT_EQ(info.m_strFileName, QString::fromUtf8(c.file));
    EXPECT_EQ(info.m_bRunEmbedded, c.embedded);
    EXPECT_EQ(info.m_bRunAutomated, c.automated);
    const auto exists = [&](const QString& path) { return c.existing.contains(path); };
    const std::optional<QString> unknown = FindUnknownSwitch(c.args, exists);
    if (c.unknown)
        EXPECT_EQ(unknown, QString::fromUtf8(c.unknown));
    else
        EXPECT_EQ(unknown, std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, ParseTest,
    ::testing::Values(
        CParse{"Nothing", {}, C::FileNew, "", false, false},
        CParse{"AbsolutePath", {"/home/pupil/geo.kvil"}, C::FileOpen, "/home/pupil/geo.kvil", false, false},
        CParse{"PathNamedLikeASwitch", {"/Embedding/x.kvil"}, C::FileOpen, "/Embedding/x.kvil", false, false},
        // Unless such a file exists, the start reports it as an unknown switch.
        CParse{
            "UnknownDashWordIsAPath", {"-geo.kvil"}, C::FileOpen, "-geo.kvil", false, false, {"-geo.kvil"}},
        CParse{"UnknownDashWordOfNoFile",
               {"-geo.kvil"},
               C::FileOpen,
               "-geo.kvil",
               false,
               false,
               {},
               "-geo.kvil"},
        CParse{"FirstPathWins", {"a.kvil", "b.kvil"}, C::FileOpen, "a.kvil", false, false},
        CParse{"EmbeddingAnyCase", {"-eMbEdDiNg"}, C::FileNew, "", true, false},
        CParse{"AutomationSlash", {"/AUTOMATION", "t.kvil"}, C::FileOpen, "t.kvil", false, true},
        CParse{"Print", {"/p", "t.kvil"}, C::FilePrint, "t.kvil", false, false},
        CParse{"PrintIsExactCase", {"/P", "t.kvil"}, C::FileOpen, "/P", false, false},
        CParse{"PrintTo",
               {"-pt", "t.kvil", "printer", "driver", "port"},
               C::FilePrintTo,
               "t.kvil",
               false,
               false},
        CParse{"PrintToIsExactCase", {"-PT"}, C::FileOpen, "-PT", false, false, {}, "-PT"},
        CParse{"Register", {"/register"}, C::AppRegister, "", false, false},
        CParse{"RegserverNotLast", {"/RegServer", "x.kvil"}, C::AppRegister, "x.kvil", false, false},
        CParse{"RegisterPerUser", {"-REGSERVERPERUSER"}, C::AppRegister, "", false, false},
        CParse{"Unregister", {"-Unregister"}, C::AppUnregister, "", false, false},
        CParse{"UnregserverPerUser", {"/unregserverperuser"}, C::AppUnregister, "", false, false},
        CParse{"UnregisterWithEmbedding", {"/Unregister", "/Embedding"}, C::AppUnregister, "", true, false},
        CParse{"Dde", {"/dde"}, C::FileDDE, "", false, false},
        CParse{"DdeIsExactCase", {"/DDE"}, C::FileOpen, "/DDE", false, false},
        // "--" ends the switches; a "-" argument that names no switch and no file is a mistake; a
        // "/" argument is a path unless it is a switch.
        CParse{"DashDashBeforeADashPath",
               {"--", "-geo.kvil"},
               C::FileOpen,
               "-geo.kvil",
               false,
               false,
               {},
               nullptr},
        CParse{"DashDashBeforeASwitchName", {"--", "/p"}, C::FileOpen, "/p", false, false, {}, nullptr},
        CParse{"DashDashBeforeDashDash", {"--", "--"}, C::FileOpen, "--", false, false, {}, nullptr},
        CParse{"DashDashBeforeRegServer",
               {"--", "-RegServer"},
               C::FileOpen,
               "-RegServer",
               false,
               false,
               {},
               nullptr},
        CParse{"DashDashAlone", {"--"}, C::FileNew, "", false, false, {}, nullptr},
        CParse{"SwitchesBeforeDashDashCount",
               {"/Embedding", "--", "-x"},
               C::FileOpen,
               "-x",
               true,
               false,
               {},
               nullptr},
        CParse{
            "FirstPathAfterDashDashWins", {"--", "-a", "-b"}, C::FileOpen, "-a", false, false, {}, nullptr},
        CParse{"UnknownDashSwitch", {"-x"}, C::FileOpen, "-x", false, false, {}, "-x"},
        CParse{"UnknownDashSwitchThatIsAFile", {"-x"}, C::FileOpen, "-x", false, false, {"-x"}, nullptr},
        CParse{"UnknownLongSwitch",
               {"--bogus", "t.kvil"},
               C::FileOpen,
               "--bogus",
               false,
               false,
               {"t.kvil"},
               "--bogus"},
        CParse{"UnknownSwitchAfterThePath",
               {"t.kvil", "-q"},
               C::FileOpen,
               "t.kvil",
               false,
               false,
               {"t.kvil"},
               "-q"},
        CParse{"TheFirstMissingOneIsReported",
               {"-a", "-b", "-c"},
               C::FileOpen,
               "-a",
               false,
               false,
               {"-a"},
               "-b"},
        CParse{"LoneDash", {"-"}, C::FileOpen, "-", false, false, {}, "-"},
        CParse{
            "UnknownSwitchBeforeDashDash", {"-x", "--", "t.kvil"}, C::FileOpen, "-x", false, false, {}, "-x"},
        CParse{"ConsoleCommandNotFirst",
               {"t.kvil", "--check"},
               C::FileOpen,
               "t.kvil",
               false,
               false,
               {"t.kvil"},
               "--check"},
        CParse{"SlashPathOfNoSwitch", {"/unknown"}, C::FileOpen, "/unknown", false, false, {}, nullptr},
        CParse{"SlashPathWithASwitchInside",
               {"/tmp/-x.kvil"},
               C::FileOpen,
               "/tmp/-x.kvil",
               false,
               false,
               {},
               nullptr},
        CParse{"RegServerLastEndsTheStartFirst",
               {"-x", "-RegServer"},
               C::AppRegister,
               "-x",
               false,
               false,
               {},
               nullptr},
        CParse{"UnregServerLastEndsTheStartFirst",
               {"--bogus", "/unregserver"},
               C::AppUnregister,
               "--bogus",
               false,
               false,
               {},
               nullptr},
        CParse{"Results", {"--results"}, C::ShowResults, "", false, false, {}, nullptr},
        CParse{"ResultsFolder",
               {"--results", "/srv/class"},
               C::ShowResults,
               "/srv/class",
               false,
               false,
               {},
               nullptr},
        CParse{"ResultsFolderFirst",
               {"journal", "--results"},
               C::ShowResults,
               "journal",
               false,
               false,
               {},
               nullptr},
        CParse{"ResultsFolderAfterDashDash",
               {"--results", "--", "-class"},
               C::ShowResults,
               "-class",
               false,
               false,
               {},
               nullptr},
        CParse{"ResultsIsExactCase", {"--RESULTS"}, C::FileOpen, "--RESULTS", false, false, {}, "--RESULTS"},
        CParse{"ResultsWithOneDash", {"-results"}, C::FileOpen, "-results", false, false, {}, "-results"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FindSwitchTest, TakesOnlyAWholeArgumentStartingWithASwitchCharacter) {
    const struct {
        const char* text;
        std::optional<QString> name;
    } cases[] = {
        {"-RegServer", QStringLiteral("RegServer")},
        {"/p", QStringLiteral("p")},
        {"-", QString()},
        {"", std::nullopt},
        {"a-b", std::nullopt},
        {"x/RegServer", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CKvilModule::FindSwitch(QString::fromUtf8(c.text), QStringLiteral("-/")), c.name);
    }
}

TEST(FindSwitchTest, ServerSwitchesCountOnlyAsTheLastArgument) {
    using S = CKvilModule::CServerSwitch;
    const struct {
        QStringList args;
        S found;
    } cases[] = {
        {{}, S::None},
        {{"/regserver"}, S::RegServer},
        {{"t.kvil", "-REGSERVER"}, S::RegServer},
        {{"-UnregServer"}, S::UnregServer},
        {{"/RegServer", "x"}, S::None},
        {{"/RegServer "}, S::None},
        {{"/home/-UnregServer"}, S::None},
        {{"RegServer"}, S::None},
        {{"-Unregister"}, S::None},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(CKvilModule::FindServerSwitch(c.args), c.found);
    }
}

TEST(NeedsWindowSystemTest, OnlyStartsThatCanShowSomethingNeedADisplay) {
    const struct {
        QStringList args;
        bool needed;
    } cases[] = {
        {{}, true},
        {{"/tmp/t.kvil"}, true},
        {{"/tmp/t.kvil", "/RegServer"}, false},
        {{"-unregserver"}, false},
        {{"/RegServer", "/tmp/t.kvil"}, false},  // the framework's register switch
        {{"/Register"}, false},
        {{"/RegisterPerUser"}, false},
        {{"-Embedding"}, false},
        {{"/tmp/t.kvil", "/automation"}, false},
        {{"/Unregister", "-Embedding"}, false},
        {{"/Unregister"}, true},  // it says that the settings are gone
        {{"/p", "/tmp/t.kvil"}, true},  // a file that cannot be opened is reported
        {{"/dde"}, true},
        {{"--results"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(NeedsWindowSystem(c.args), c.needed);
    }
}

TEST(ParseTest, EveryOldSwitchStillWorksWithEitherSwitchCharacter) {
    const struct {
        const char* name;
        C::CShellCommand command;
        bool embedded, automated;
    } switches[] = {
        {"RegServer", C::AppRegister, false, false},  // the server switch, when not last
        {"UnregServer", C::AppUnregister, false, false},
        {"Register", C::AppRegister, false, false},
        {"RegisterPerUser", C::AppRegister, false, false},
        {"RegserverPerUser", C::AppRegister, false, false},
        {"Unregister", C::AppUnregister, false, false},
        {"UnregisterPerUser", C::AppUnregister, false, false},
        {"UnregserverPerUser", C::AppUnregister, false, false},
        {"Embedding", C::FileOpen, true, false},
        {"Automation", C::FileOpen, false, true},
        {"p", C::FilePrint, false, false},
        {"pt", C::FilePrintTo, false, false},
        {"dde", C::FileDDE, false, false},
    };
    const auto nothingExists = [](const QString&) { return false; };
    for (const auto& known : switches) {
        for (const char* prefix : {"-", "/"}) {
            const QString arg = QLatin1String(prefix) + QLatin1String(known.name);
            SCOPED_TRACE(arg.toStdString());
            // A file after the switch, so that the server switches are not the last argument.
            const QStringList args{arg, QStringLiteral("t.kvil")};
            const CCommandLineInfo info = ParseCommandLine(args);
            EXPECT_EQ(info.m_nShellCommand, known.command);
            EXPECT_EQ(info.m_strFileName, QStringLiteral("t.kvil"));
            EXPECT_EQ(info.m_bRunEmbedded, known.embedded);
            EXPECT_EQ(info.m_bRunAutomated, known.automated);
            EXPECT_TRUE(info.m_unknownSwitches.isEmpty());
            EXPECT_EQ(FindUnknownSwitch(args, nothingExists), std::nullopt);
            EXPECT_EQ(FindUnknownSwitch({arg}, nothingExists), std::nullopt);
        }
    }
}

// Start-up with switches that end the program: no window, and what it says on the way.
struct CEnding {
    const char* name;
    QStringList args;  // "@" stands for a readable test file, "?" for a missing one
    int status;
    const char* message;  // nullptr: none
};
// Test output names the case, not its bytes.
void PrintTo(const CEnding& c, std::ostream* os) { *os << c.name; }

class EndingTest : public ::testing::TestWithParam<CEnding> {};

TEST_P(EndingTest, EndsWithoutAWindow) {
    QApplication::setQuitOnLastWindowClosed(false);
    CRecordingFeedback recorder;
    CTestFiles files;
    const QString good = files.Write(QStringLiteral("t.kvil"), TestFileBytes(1));
    QStringList args;
    for (const QString& arg : GetParam().args)
        args << (arg == QLatin1String("@")       ? good
                     : arg == QLatin1String("?") ? files.Path("lost.kvil")
                                                 : arg);
    CKvilApp app{args, recorder};
    EXPECT_FALSE(app.InitInstance());
    EXPECT_EQ(app.MainWindow(), nullptr);
    EXPECT_EQ(app.ExitInstance(app.StartStatus()), GetParam().status);
    EXPECT_FALSE(app.m_comStarted);
    std::vector<std::string> expected;
    if (GetParam().message)
        expected.push_back(std::string("message:") + GetParam().message);
    EXPECT_EQ(recorder.m_events, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Switches, EndingTest,
    ::testing::Values(
        CEnding{"Embedding", {"-Embedding"}, 0, nullptr},
        CEnding{"AutomationWithFile", {"@", "/Automation"}, 0, nullptr},
        CEnding{"PrintGoodFile", {"/p", "@"}, 0, nullptr},
        CEnding{
            "PrintToMissingFile", {"/pt", "?", "printer", "driver", "port"}, 1, "lost.kvil was not found."},
        CEnding{"Register", {"/Register"}, 0, nullptr},
        CEnding{"RegServerNotLast", {"/RegServer", "@"}, 0, nullptr},
        CEnding{"RegServerLast", {"@", "-regserver"}, 0, nullptr},
        CEnding{"UnregServerLast", {"/UNREGSERVER"}, 0, nullptr},
        CEnding{"Unregister",
                {"/Unregister"},
                0,
                "System registry entries have been removed and the INI file (if any) was deleted."},
        CEnding{"UnregisterEmbedded", {"/Unregister", "-Embedding"}, 0, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

QString SettingsFile() {
    return QSettings(CKvilApp::kSettingsOrganization, CKvilApp::kSettingsApplication).fileName();
}

void WritePreviewPages(int pages) {
    QSettings settings(CKvilApp::kSettingsOrganization, CKvilApp::kSettingsApplication);
    settings.setValue(QStringLiteral("Settings/PreviewPages"), pages);
}

TEST(SettingsTest, PreviewPagesIsReadAtStartAndWrittenBackOnlyWhenNotZero) {
    QApplication::setQuitOnLastWindowClosed(false);
    CRecordingFeedback recorder;
    QFile::remove(SettingsFile());
    {
        CKvilApp app{QStringList(), recorder};
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.PreviewPages(), 0);
        app.ExitInstance(0);
    }
    EXPECT_FALSE(QFile::exists(SettingsFile()));

    WritePreviewPages(3);
    {
        CKvilApp app{QStringList(), recorder};
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.PreviewPages(), 3);
        QFile::remove(SettingsFile());
        app.ExitInstance(0);
    }
    EXPECT_EQ(QSettings(CKvilApp::kSettingsOrganization, CKvilApp::kSettingsApplication)
                  .value(QStringLiteral("Settings/PreviewPages"))
                  .toInt(),
              3);
    QFile::remove(SettingsFile());
}

TEST(SettingsTest, TheTextSizeIsKeptForTheAccount) {
    QApplication::setQuitOnLastWindowClosed(false);
    CRecordingFeedback recorder;
    QFile::remove(SettingsFile());
    {
        CKvilApp app{QStringList(), recorder};
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.MainWindow()->GetActiveView()->TextSize(), 100);
        app.MainWindow()->RunCommand(ID_VIEW_LARGER);
        app.MainWindow()->RunCommand(ID_VIEW_LARGER);
        app.ExitInstance(0);
    }
    EXPECT_EQ(QSettings(CKvilApp::kSettingsOrganization, CKvilApp::kSettingsApplication)
                  .value(QStringLiteral("View/TextSize"))
                  .toInt(),
              150);
    {
        CKvilApp app{QStringList(), recorder};
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.MainWindow()->GetActiveView()->TextSize(), 150);
        app.MainWindow()->RunCommand(ID_VIEW_NORMAL_SIZE);
        app.ExitInstance(0);
    }
    EXPECT_EQ(QSettings(CKvilApp::kSettingsOrganization, CKvilApp::kSettingsApplication)
                  .value(QStringLiteral("View/TextSize"))
                  .toInt(),
              100);
    QFile::remove(SettingsFile());
}

TEST(SettingsTest, UnregisterDeletesTheSettingsAndTheirEmptyFolder) {
    CRecordingFeedback recorder;
    WritePreviewPages(2);
    ASSERT_TRUE(QFile::exists(SettingsFile()));
    const QString folder = QFileInfo(SettingsFile()).absolutePath();
    CKvilApp app{QStringList{"-UnregisterPerUser"}, recorder};
    EXPECT_FALSE(app.InitInstance());
    app.ExitInstance(app.StartStatus());
    EXPECT_FALSE(QFile::exists(SettingsFile()));
    EXPECT_FALSE(QFileInfo::exists(folder));
}

TEST(SettingsTest, AFifoWhereTheSettingsFileShouldBeIsLeftAlone) {
    CRecordingFeedback recorder;
    const QString file = SettingsFile();
    QFile::remove(file);
    QDir().mkpath(QFileInfo(file).absolutePath());
    ASSERT_EQ(::mkfifo(QFile::encodeName(file).constData(), 0600), 0);
    for (const QStringList& args : {QStringList(), QStringList{"-UnregisterPerUser"}}) {
        CKvilApp app{args, recorder};
        app.InitInstance();
        EXPECT_EQ(app.PreviewPages(), 0);
        app.ExitInstance(app.StartStatus());
        EXPECT_TRUE(QFileInfo(file).exists() && !QFileInfo(file).isFile());
    }
    QFile::remove(file);
}

TEST(SettingsTest, UnregServerLeavesTheSettings) {
    CRecordingFeedback recorder;
    WritePreviewPages(2);
    CKvilApp app{QStringList{"-Unregserver"}, recorder};
    EXPECT_FALSE(app.InitInstance());
    app.ExitInstance(app.StartStatus());
    EXPECT_TRUE(QFile::exists(SettingsFile()));
    EXPECT_TRUE(recorder.m_events.empty());
    QFile::remove(SettingsFile());
}

TEST(SettingsTest, LiveInTheKvilFolderOfTheConfigHome) {
    EXPECT_EQ(SettingsFile(), qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/kvil/kvil.conf"));
}

// Settings files written as QSettings writes them, from key=value pairs.
void WriteSettings(const QString& file, const std::vector<std::pair<QString, QString>>& values) {
    QSettings settings(file, QSettings::IniFormat);
    for (const auto& [key, value] : values)
        settings.setValue(key, value);
}

TEST(SettingsTest, TheOldPlaceIsMovedOnceAndItsFolderGoesWhenEmpty) {
    using CValues = std::vector<std::pair<QString, QString>>;
    const struct {
        const char* name;
        CValues old, now;  // the old file's values, the new file's before the move
        bool otherFile;  // another program's file stands in the old folder
        CValues expected;  // the new file's values after
    } cases[] = {
        {"every value moves",
         {{"Settings/PreviewPages", "3"}, {"Results/LastFolder", "/srv/journal"}},
         {},
         false,
         {{"Settings/PreviewPages", "3"}, {"Results/LastFolder", "/srv/journal"}}},
        {"a newer value stays",
         {{"Settings/PreviewPages", "3"}, {"Results/LastFolder", "/srv/old"}},
         {{"Results/LastFolder", "/srv/new"}},
         false,
         {{"Settings/PreviewPages", "3"}, {"Results/LastFolder", "/srv/new"}}},
        {"the folder of another program stays",
         {{"Settings/PreviewPages", "2"}},
         {},
         true,
         {{"Settings/PreviewPages", "2"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CTestFiles home;
        const QString oldFolder = home.Path(CKvilApp::kOldSettingsFolder);
        const QString oldFile = oldFolder + QLatin1Char('/') + CKvilApp::kOldSettingsFile;
        const QString file = home.Path(QStringLiteral("kvil/kvil.conf"));
        WriteSettings(oldFile, c.old);
        WriteSettings(file, c.now);
        if (c.otherFile)
            home.Write(CKvilApp::kOldSettingsFolder + QStringLiteral("/Other.conf"), "[General]\n");
        ASSERT_TRUE(QFile::exists(oldFile));

        CKvilApp::MoveOldSettings(home.Dir());
        EXPECT_FALSE(QFile::exists(oldFile));
        EXPECT_EQ(QFileInfo::exists(oldFolder), c.otherFile);
        const QSettings moved(file, QSettings::IniFormat);
        EXPECT_EQ(moved.allKeys().size(), static_cast<qsizetype>(c.expected.size()));
        for (const auto& [key, value] : c.expected)
            EXPECT_EQ(moved.value(key).toString(), value) << key.toStdString();

        // Once moved, nothing moves again: a value changed since stays.
        WriteSettings(file, {{"Settings/PreviewPages", "9"}});
        CKvilApp::MoveOldSettings(home.Dir());
        EXPECT_EQ(QSettings(file, QSettings::IniFormat).value("Settings/PreviewPages").toInt(), 9);
    }
}

TEST(SettingsTest, AnOldPlaceThatIsNoFileIsLeftAlone) {
    const CTestFiles home;
    const QString oldFile = home.Path(CKvilApp::kOldSettingsFolder + QLatin1Char('/') + CKvilApp::kOldSettingsFile);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(oldFile).absolutePath()));
    ASSERT_EQ(::mkfifo(QFile::encodeName(oldFile).constData(), 0600), 0);
    CKvilApp::MoveOldSettings(home.Dir());
    EXPECT_TRUE(QFileInfo(oldFile).exists() && !QFileInfo(oldFile).isFile());
    EXPECT_FALSE(QFileInfo::exists(home.Path(QStringLiteral("kvil"))));
}

TEST(SettingsTest, AStartReadsWhatTheOldPlaceHeld) {
    QApplication::setQuitOnLastWindowClosed(false);
    CRecordingFeedback recorder;
    QFile::remove(SettingsFile());
    const QString oldFolder = qEnvironmentVariable("XDG_CONFIG_HOME") + QLatin1Char('/') + CKvilApp::kOldSettingsFolder;
    WriteSettings(oldFolder + QLatin1Char('/') + CKvilApp::kOldSettingsFile, {{"Settings/PreviewPages", "4"}});
    {
        CKvilApp app{QStringList(), recorder};
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(app.PreviewPages(), 4);
        app.ExitInstance(0);
    }
    EXPECT_FALSE(QFileInfo::exists(oldFolder));
    EXPECT_EQ(QSettings(CKvilApp::kSettingsOrganization, CKvilApp::kSettingsApplication)
                  .value(QStringLiteral("Settings/PreviewPages"))
                  .toInt(),
              4);
    QFile::remove(SettingsFile());
}

// The real program, in a home of its own.
class ProgramTest : public ::testing::Test {
protected:
    // `display`: false runs the program as a setup script on a machine without one would.
    int Run(const QStringList& args, bool display = true) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        if (display) {
            env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        } else {
            for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
                env.remove(QString::fromLatin1(name));
        }
        if (!m_locale.isEmpty()) {
            for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
                env.remove(QString::fromLatin1(name));
            for (const QString& variable : m_locale)
                env.insert(variable.section(QLatin1Char('='), 0, 0), variable.section(QLatin1Char('='), 1));
        }
        env.insert(QStringLiteral("HOME"), m_home.Dir());
        env.insert(QStringLiteral("XDG_DATA_HOME"), DataHome());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.Path(QStringLiteral("config")));
        if (!m_dataDirs.isEmpty())
            env.insert(QStringLiteral("XDG_DATA_DIRS"), m_dataDirs);
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(m_home.Dir());
        process.start(m_executable, args);
        // A program that showed a window would still be running when this gives up.
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the program did not end by itself";
            return -1;
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        m_stdout = process.readAllStandardOutput();
        m_stderr = process.readAllStandardError();
        return process.exitCode();
    }
    QString DataHome() const { return m_home.Path(QStringLiteral("data")); }
    QStringList DesktopFiles() const {
        return {DataHome() + "/applications/kvil.desktop", DataHome() + "/mime/packages/kvil.xml",
                DataHome() + "/icons/hicolor/scalable/apps/kvil.svg",
                DataHome() + "/icons/hicolor/scalable/mimetypes/application-x-kvil.svg"};
    }
    CTestFiles m_home;
    QByteArray m_stdout, m_stderr;
    QString m_executable = QStringLiteral(KVIL_BINARY);
    QString m_dataDirs;  // XDG_DATA_DIRS when not empty
    QStringList m_locale;  // "NAME=value" for the locale's variables, when not the suite's own
};

TEST_F(ProgramTest, AnUnknownSwitchPrintsTheUsageAndEndsWithStatusTwo) {
    // Russian like the checker, unless the locale is English; the suite's own locale is C.
    const struct {
        QStringList locale;
        QByteArray reason, usage;
    } languages[] = {
        {{}, ": нет такого ключа или файла", "Использование: kvil"},
        {{"LANG=ru_RU.UTF-8"}, ": нет такого ключа или файла", "Использование: kvil"},
        {{"LANG=de_DE.UTF-8"}, ": нет такого ключа или файла", "Использование: kvil"},
        {{"LANG=en_US.UTF-8"}, ": no such switch or file", "Usage: kvil"},
        {{"LANG=ru_RU.UTF-8", "LC_MESSAGES=en_GB.UTF-8"}, ": no such switch or file", "Usage: kvil"},
        {{"LANG=en_US.UTF-8", "LANGUAGE=ru"}, ": нет такого ключа или файла", "Использование: kvil"},
    };
    for (const auto& language : languages) {
        m_locale = language.locale;
        for (const QString& arg : {QStringLiteral("-x"), QStringLiteral("--bogus")}) {
            SCOPED_TRACE((language.locale.join(' ') + ' ' + arg).toStdString());
            // No display: the mistake is reported before any window could be made.
            EXPECT_EQ(Run({arg, QStringLiteral("/tmp/t.kvil")}, false), 2);
            EXPECT_EQ(m_stdout, QByteArray());
            EXPECT_TRUE(m_stderr.startsWith("kvil: " + arg.toUtf8() + language.reason + '\n' + language.usage))
                << m_stderr.toStdString();
            // A start that ends here writes nothing into the user's folders either.
            EXPECT_FALSE(QFileInfo::exists(DataHome()));
        }
    }
}

TEST_F(ProgramTest, AnInstalledKvilLeavesTheUsersFoldersAloneExceptForRegServer) {
    // The program as a package installs it: bin/kvil beside share/applications/kvil.desktop.
    const QString prefix = m_home.Path(QStringLiteral("usr"));
    ASSERT_TRUE(QDir().mkpath(prefix + "/bin"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVIL_BINARY), prefix + "/bin/kvil"));
    m_executable = prefix + "/bin/kvil";
    m_dataDirs = prefix + "/share";
    // "-Embedding" ends the start right after the file type's registration.
    EXPECT_EQ(Run({"-Embedding"}), 0);
    for (const QString& file : DesktopFiles())
        EXPECT_TRUE(QFile::exists(file)) << "not installed yet: " << file.toStdString();
    EXPECT_EQ(Run({"-UnregServer"}), 0);
    ASSERT_TRUE(QDir(DataHome()).removeRecursively());

    ASSERT_TRUE(QDir().mkpath(prefix + "/share/applications"));
    QFile entry(prefix + "/share/applications/kvil.desktop");
    ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
    entry.close();
    EXPECT_EQ(Run({"-Embedding"}), 0);
    EXPECT_FALSE(QFileInfo::exists(DataHome()));
    EXPECT_FALSE(QFileInfo::exists(m_home.Path(QStringLiteral("config/mimeapps.list"))));
    EXPECT_EQ(Run({"-RegServer"}), 0);
    for (const QString& file : DesktopFiles())
        EXPECT_TRUE(QFile::exists(file)) << "registered: " << file.toStdString();
}

TEST_F(ProgramTest, EmbeddingEndsAtOnceWithStatusZero) {
    EXPECT_EQ(Run({"-Embedding"}), 0);
    EXPECT_EQ(Run({"/automation"}), 0);
}

TEST_F(ProgramTest, SwitchesThatShowNothingNeedNoDisplay) {
    EXPECT_EQ(Run({"/RegServer"}, false), 0);
    for (const QString& file : DesktopFiles())
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    EXPECT_EQ(Run({"-Embedding"}, false), 0);
    EXPECT_EQ(Run({"/Register"}, false), 0);
    EXPECT_EQ(Run({"-unregserver"}, false), 0);
    for (const QString& file : DesktopFiles())
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
}

TEST_F(ProgramTest, RegServerWritesTheDesktopFilesAndUnregServerRemovesThem) {
    EXPECT_EQ(Run({"/regserver"}), 0);
    for (const QString& file : DesktopFiles())
        EXPECT_TRUE(QFile::exists(file)) << file.toStdString();
    QFile entry(DataHome() + "/applications/kvil.desktop");
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    EXPECT_TRUE(entry.readAll().contains(QByteArray("Exec=\"") + KVIL_BINARY + "\" %f\n"));
    entry.close();
    EXPECT_EQ(Run({"-UnregServer"}), 0);
    for (const QString& file : DesktopFiles())
        EXPECT_FALSE(QFile::exists(file)) << file.toStdString();
    EXPECT_FALSE(QFile::exists(m_home.Path(QStringLiteral("config/mimeapps.list"))));
}

}  // namespace
