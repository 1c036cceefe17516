// SPDX-License-Identifier: GPL-3.0-or-later
// The command that opens a test in the user's editor: built, never run.
#include <gtest/gtest.h>

#include <QDir>

#include "EditorCommand.h"
#include "TestFiles.h"

namespace {

const QString kFile = QStringLiteral("/home/teacher/тест с пробелом.kvil");

TEST(EditorCommandTest, EachEditorIsToldTheLineItsOwnWay) {
    const struct {
        QStringList command;
        int line;
        QStringList arguments;
    } cases[] = {
        {{"vim"}, 12, {"+12", kFile}},
        {{"/usr/bin/nvim"}, 3, {"+3", kFile}},
        {{"nano", "-w"}, 7, {"-w", "+7", kFile}},
        {{"vi"}, 0, {kFile}},
        {{"gedit", "%U"}, 12, {"--line", "12", kFile}},
        {{"kate", "-b", "%U"}, 4, {"-b", "--line", "4", kFile}},
        {{"kwrite", "%F"}, 9, {"--line", "9", kFile}},
        // An editor whose way is not known gets the file alone.
        {{"mousepad", "%F"}, 9, {kFile}},
        {{"code", "--new-window", "%F"}, 9, {"--new-window", kFile}},
        // Codes other than the file's go; "%%" is a percent sign; without a code the file comes last.
        {{"gedit", "--class=%c", "%i", "%%x", "%f"}, 2, {"--class=%c", "%%x", "--line", "2", kFile}},
        {{"gvim", "-f"}, 5, {"-f", "+5", kFile}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command.join(' ').toStdString());
        const CEditorLaunch launch = EditorCommand(c.command, kFile, c.line);
        EXPECT_EQ(launch.program, c.command.front());
        EXPECT_EQ(launch.arguments, c.arguments);
    }
}

TEST(EditorCommandTest, TheDesktopsEditorComesFirstThenVisualThenEditorInATerminal) {
    const struct {
        const char* name;
        CEditorSetting setting;
        std::optional<CEditorLaunch> launch;
    } cases[] = {
        {"desktop", {{"gedit", "%U"}, "vim", "nano", "/usr/bin/x-terminal-emulator"},
         CEditorLaunch{"gedit", {"--line", "8", kFile}}},
        {"visual", {{}, "vim -p", "nano", "/usr/bin/x-terminal-emulator"},
         CEditorLaunch{"/usr/bin/x-terminal-emulator", {"-e", "vim", "-p", "+8", kFile}}},
        {"editor", {{}, "", "nano", "/usr/bin/gnome-terminal"},
         CEditorLaunch{"/usr/bin/gnome-terminal", {"--", "nano", "+8", kFile}}},
        {"quoted editor", {{}, "", "\"/opt/my editor/ed\" -x", "/usr/bin/xterm"},
         CEditorLaunch{"/usr/bin/xterm", {"-e", "/opt/my editor/ed", "-x", kFile}}},
        {"no terminal", {{}, "vim", "nano", ""}, std::nullopt},
        {"nothing", {{}, "", "", "/usr/bin/xterm"}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseEditor(c.setting, kFile, 8), c.launch);
    }
}

TEST(EditorCommandTest, AnExecLineIsSplitAsDesktopEntriesQuoteIt) {
    const struct {
        const char* exec;
        std::optional<QStringList> arguments;
    } cases[] = {
        {"gedit %U", QStringList{"gedit", "%U"}},
        {"  kate  -b   %U ", QStringList{"kate", "-b", "%U"}},
        {R"("/opt/my editor/ed" --x %f)", QStringList{"/opt/my editor/ed", "--x", "%f"}},
        {R"(sh "a \"b\" \$c \\d")", QStringList{"sh", R"(a "b" $c \d)"}},
        {R"(ed "unclosed)", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exec);
        EXPECT_EQ(SplitDesktopExec(QString::fromUtf8(c.exec)), c.arguments);
    }
}

TEST(EditorCommandTest, TheDesktopsEditorIsTheDefaultForTextFilesInTheMimeAppsLists) {
    CTestFiles files;
    QDir().mkpath(files.Path("config"));
    QDir().mkpath(files.Path("data/applications"));
    QDir().mkpath(files.Path("system/applications"));
    CXdgLocations locations;
    locations.configHome = files.Path("config");
    locations.dataHome = files.Path("data");
    locations.dataDirs = {files.Path("system")};
    // The first default names an entry that does not exist; the second is found in the system's folder.
    files.Write("config/mimeapps.list", std::string("[Default Applications]\ntext/plain=gone.desktop;org.gnome.gedit.desktop;\n"));
    files.Write("system/applications/org.gnome.gedit.desktop",
                std::string("[Desktop Entry]\nName=Text Editor\nExec=gedit %U\n\n[Desktop Action new-window]\nExec=gedit --new-window\n"));
    EXPECT_EQ(CEditorSetting::FromLocations(locations).desktopExec, (QStringList{"gedit", "%U"}));
    // With no default for text files, the desktop has no editor to offer.
    files.Write("config/mimeapps.list", std::string("[Default Applications]\napplication/x-kvil=kvil.desktop\n"));
    EXPECT_TRUE(CEditorSetting::FromLocations(locations).desktopExec.isEmpty());
}

}  // namespace
