// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop integration on an unlucky or hostile machine: full disks, odd files where ours or the
// user's list should be, planted links, and a home that is not set.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <cerrno>
#include <functional>
#include <map>
#include <optional>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "DesktopIntegration.h"
#include "DesktopTestSupport.h"

namespace {

constexpr uid_t kNobody = 65534;

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

bool IsLink(const QString& path) {
    struct stat status {};
    return ::lstat(Local(path).c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

mode_t ModeOf(const QString& path) {
    struct stat status {};
    return ::lstat(Local(path).c_str(), &status) == 0 ? status.st_mode & 07777 : 0;
}

// Every path below `root`, to see that nothing appeared or went.
QStringList Tree(const QString& root) {
    QStringList paths;
    QDir dir(root);
    for (const QFileInfo& info :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
        paths << info.filePath();
        if (info.isDir() && !info.isSymLink())
            paths << Tree(info.filePath());
    }
    return paths;
}

class DesktopReliabilityTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (m_mounted)
            ::umount2(Local(m_root.Dir()).c_str(), MNT_DETACH);
    }
    CXdgLocations Locations() const { return {Path("data"), Path("config"), {}, {}, {}}; }
    QString Path(const QString& name) const { return m_root.Path(name); }
    QString MimeApps() const { return Path("config/mimeapps.list"); }
    bool MountSmallDisk(const char* size) {
        m_mounted = ::mount("tmpfs", Local(m_root.Dir()).c_str(), "tmpfs", 0,
                            (std::string("size=") + size).c_str()) == 0;
        return m_mounted;
    }

    CTestFiles m_root;
    bool m_mounted = false;
    CRecordingIntegration m_desktop{Locations(), QStringLiteral("/opt/kvil/bin/kvil")};
};

TEST_F(DesktopReliabilityTest, TheUsersListKeepsEveryOtherByte) {
    const QByteArray before = "# \xe9t\xe9\r\n[Default Applications]\r\ntext/plain=caf\xe9.desktop\r\n"
                              "\r\n[Added Associations]\r\nimage/png=\xff\xfe.desktop;";
    Write(MimeApps(), before);
    EXPECT_TRUE(m_desktop.Register()) << m_desktop.Problems().join('\n').toStdString();
    EXPECT_EQ(Read(MimeApps()),
              "# \xe9t\xe9\r\n[Default Applications]\r\ntext/plain=caf\xe9.desktop\r\n"
              "application/x-kvil=kvil.desktop\r\n\r\n[Added Associations]\r\n"
              "image/png=\xff\xfe.desktop;");
    EXPECT_TRUE(m_desktop.Unregister());
    EXPECT_EQ(Read(MimeApps()), before);
}

TEST_F(DesktopReliabilityTest, AListThatCannotBeReadIsLeftAloneAndTheDefaultNotSet) {
    const bool root = ::geteuid() == 0;
    struct CCase {
        const char* name;
        std::function<void()> plant;
        const char* reason;
        bool readable;  // whether the test itself may read the list back
    };
    const QByteArray foreign = "[Default Applications]\ntext/plain=other.desktop\n";
    const CCase cases[] = {
        {"a FIFO", [&] { ASSERT_EQ(::mkfifo(Local(MimeApps()).c_str(), 0600), 0); }, "Not a regular file",
         false},
        {"a link to /dev/zero", [&] { ASSERT_TRUE(QFile::link("/dev/zero", MimeApps())); },
         "Not a regular file", false},
        {"a folder", [&] { ASSERT_TRUE(QDir().mkpath(MimeApps())); }, "Is a directory", false},
        {"a link loop", [&] { ASSERT_TRUE(QFile::link(MimeApps(), MimeApps())); },
         "Too many levels of symbolic links", false},
        {"larger than 1 MiB", [&] { Write(MimeApps(), foreign + QByteArray(1 << 20, '#')); },
         "File too large", true},
        {"a link to another user's file",
         [&] {
             Write(Path("elsewhere/list"), foreign);
             ASSERT_EQ(::chown(Local(Path("elsewhere/list")).c_str(), kNobody, kNobody), 0);
             ASSERT_TRUE(QFile::link(Path("elsewhere/list"), MimeApps()));
         },
         "Permission denied", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (!root && c.name == std::string("a link to another user's file"))
            continue;  // only root can give a file away
        QDir().mkpath(Path("config"));
        c.plant();
        const QStringList before = Tree(Path("config"));
        const QByteArray bytes = c.readable ? Read(MimeApps()) : QByteArray();
        EXPECT_FALSE(m_desktop.Register());
        EXPECT_TRUE(QFile::exists(m_desktop.DesktopEntryPath()));
        ASSERT_EQ(m_desktop.Problems().size(), 1);
        EXPECT_EQ(m_desktop.Problems().front(),
                  MimeApps() + ": " + c.reason +
                      "; the file is left as it is and the default application for tests is not changed");
        EXPECT_FALSE(m_desktop.Unregister());
        EXPECT_EQ(Tree(Path("config")), before);
        if (c.readable) {
            EXPECT_EQ(Read(MimeApps()), bytes);
        }
        QDir(Path("config")).removeRecursively();
        QDir(Path("elsewhere")).removeRecursively();
    }
}

TEST_F(DesktopReliabilityTest, AListLinkedToTheUsersOwnFileIsEditedThere) {
    Write(Path("dotfiles/mimeapps.list"), "[Default Applications]\ntext/plain=a.desktop\n");
    QDir().mkpath(Path("config"));
    ASSERT_TRUE(QFile::link(Path("dotfiles/mimeapps.list"), MimeApps()));
    EXPECT_TRUE(m_desktop.Register());
    EXPECT_TRUE(IsLink(MimeApps()));
    EXPECT_EQ(Read(Path("dotfiles/mimeapps.list")),
              "[Default Applications]\ntext/plain=a.desktop\napplication/x-kvil=kvil.desktop\n");
    EXPECT_TRUE(m_desktop.Unregister());
    EXPECT_TRUE(IsLink(MimeApps()));
    EXPECT_EQ(Read(Path("dotfiles/mimeapps.list")), "[Default Applications]\ntext/plain=a.desktop\n");
}

TEST_F(DesktopReliabilityTest, APlantedLinkIsReplacedNeverWrittenThrough) {
    const QByteArray victim = "someone's file\n";
    Write(Path("victim"), victim);
    QDir().mkpath(Path("data/applications"));
    ASSERT_TRUE(QFile::link(Path("victim"), m_desktop.DesktopEntryPath()));
    EXPECT_TRUE(m_desktop.Register());
    EXPECT_EQ(Read(Path("victim")), victim);
    EXPECT_FALSE(IsLink(m_desktop.DesktopEntryPath()));
    EXPECT_TRUE(Read(m_desktop.DesktopEntryPath()).startsWith("[Desktop Entry]"));

    // Unregistering takes a link away, never its target.
    ASSERT_TRUE(QFile::remove(m_desktop.DesktopEntryPath()));
    ASSERT_TRUE(QFile::link(Path("victim"), m_desktop.DesktopEntryPath()));
    EXPECT_TRUE(m_desktop.Unregister());
    EXPECT_EQ(Read(Path("victim")), victim);
    EXPECT_FALSE(IsLink(m_desktop.DesktopEntryPath()));
}

TEST_F(DesktopReliabilityTest, AFolderPlantedAsALinkIsNotEntered) {
    QDir().mkpath(Path("elsewhere"));
    QDir().mkpath(Path("data/icons/hicolor/scalable"));
    ASSERT_TRUE(QFile::link(Path("elsewhere"), Path("data/icons/hicolor/scalable/apps")));
    EXPECT_FALSE(m_desktop.Register());
    EXPECT_EQ(m_desktop.Problems(),
              QStringList{Path("data/icons/hicolor/scalable/apps") + ": Not a directory"});
    EXPECT_TRUE(Tree(Path("elsewhere")).isEmpty());
    EXPECT_TRUE(QFile::exists(m_desktop.MimeIconPath()));
}

TEST_F(DesktopReliabilityTest, FoldersItCreatesAreTheUsersAlone) {
    const mode_t mask = ::umask(022);
    EXPECT_TRUE(m_desktop.Register());
    ::umask(mask);
    for (const char* folder :
         {"data", "data/applications", "data/mime", "data/mime/packages", "data/icons",
          "data/icons/hicolor/scalable/apps", "data/icons/hicolor/scalable/mimetypes", "config"})
        EXPECT_EQ(ModeOf(Path(folder)), 0700u) << folder;
    EXPECT_EQ(ModeOf(MimeApps()), 0644u);
    EXPECT_EQ(ModeOf(m_desktop.DesktopEntryPath()), 0644u);
}

TEST_F(DesktopReliabilityTest, AFullDiskLeavesEveryFileAsItWas) {
    if (!MountSmallDisk("128k"))
        GTEST_SKIP() << "no small file system can be mounted here";
    const QByteArray list = "[Added Associations]\ntext/plain=a.desktop;\n" + QByteArray(2000, '#') + "\n";
    Write(MimeApps(), list);
    Write(Path("data/applications/kvil.desktop"), "[Desktop Entry]\nExec=/old/kvil %f\n");
    // Fill the disk to the last block.
    QFile filler(Path("filler"));
    ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
    filler.close();
    EXPECT_FALSE(m_desktop.Register());
    EXPECT_TRUE(m_desktop.Problems().contains(MimeApps() + ": No space left on device"))
        << m_desktop.Problems().join('\n').toStdString();
    EXPECT_EQ(Read(MimeApps()), list);
    EXPECT_EQ(Read(Path("data/applications/kvil.desktop")), "[Desktop Entry]\nExec=/old/kvil %f\n");
    EXPECT_EQ(QDir(Path("config")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              QStringList{"mimeapps.list"});
}

TEST_F(DesktopReliabilityTest, AFileWhereAFolderShouldBeIsSkipped) {
    Write(Path("data"), "a file");
    Write(Path("config"), "a file too");
    EXPECT_FALSE(m_desktop.Register());
    EXPECT_EQ(m_desktop.Problems().size(), 5);
    EXPECT_EQ(Read(Path("data")), "a file");
    EXPECT_EQ(Read(Path("config")), "a file too");
    EXPECT_TRUE(m_desktop.Unregister());
}

// Sets environment variables for one scope and puts the old values back after it.
class CEnvironment {
public:
    ~CEnvironment() {
        for (const auto& [name, value] : m_saved)
            value ? qputenv(name.c_str(), *value) : qunsetenv(name.c_str());
    }
    void Set(const char* name, const char* value) {
        if (!m_saved.count(name))
            m_saved[name] = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
        value ? qputenv(name, value) : qunsetenv(name);
    }
private:
    std::map<std::string, std::optional<QByteArray>> m_saved;
};

TEST(XdgLocationsTest, OnlyAbsoluteFoldersCount) {
    const struct {
        const char* home;
        const char* dataHome;
        const char* configHome;
        const char* dataDirs;
        QString data;
        QString config;
        QStringList dirs;
    } cases[] = {
        {"/home/u",
         nullptr,
         nullptr,
         nullptr,
         "/home/u/.local/share",
         "/home/u/.config",
         {"/usr/local/share", "/usr/share"}},
        {nullptr, nullptr, nullptr, nullptr, "", "", {"/usr/local/share", "/usr/share"}},
        {"home/u", "data", "config", "share:/opt/share", "", "", {"/opt/share"}},
        {"", "", "", "", "", "", {"/usr/local/share", "/usr/share"}},
        {"/home/u/",
         "rel",
         "/x/cfg/",
         nullptr,
         "/home/u/.local/share",
         "/x/cfg",
         {"/usr/local/share", "/usr/share"}},
        {nullptr, "/x/data", nullptr, "/x/data:/usr/share", "/x/data", "", {"/usr/share"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.home ? c.home : "<unset>") + " " + (c.dataHome ? c.dataHome : "<unset>"));
        CEnvironment environment;
        environment.Set("HOME", c.home);
        environment.Set("XDG_DATA_HOME", c.dataHome);
        environment.Set("XDG_CONFIG_HOME", c.configHome);
        environment.Set("XDG_DATA_DIRS", c.dataDirs);
        const CXdgLocations locations = CXdgLocations::FromEnvironment();
        EXPECT_EQ(locations.dataHome, c.data);
        EXPECT_EQ(locations.configHome, c.config);
        EXPECT_EQ(locations.dataDirs, c.dirs);
    }
}

// The real program run as a setup script would, in a temporary root.
class RegServerTest : public ::testing::Test {
protected:
    struct CRun {
        int status = -1;
        QString errors;
    };
    // `prefix` runs before the program (a shell line ending in `exec`, say).
    CRun Run(const QStringList& args, const std::function<void(QProcessEnvironment&)>& environment,
             const QStringList& prefix = {}) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY", "XDG_DATA_DIRS", "XDG_CONFIG_DIRS"})
            env.remove(QString::fromLatin1(name));
        env.insert("HOME", Path("home"));
        env.insert("XDG_DATA_HOME", Path("home/data"));
        env.insert("XDG_CONFIG_HOME", Path("home/config"));
        environment(env);
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(Path("work"));
        const QStringList command = prefix + QStringList{QStringLiteral(KVIL_BINARY)} + args;
        process.start(command.front(), command.mid(1));
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            ADD_FAILURE() << "the program did not end by itself";
            return {};
        }
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        return {process.exitCode(), QString::fromLocal8Bit(process.readAllStandardError())};
    }
    void SetUp() override {
        for (const char* folder : {"home", "work"})
            QDir().mkpath(Path(folder));
    }
    QString Path(const QString& name) const { return m_root.Path(name); }
    CTestFiles m_root;
};

TEST_F(RegServerTest, WithoutAnAbsoluteHomeNothingIsWrittenAnywhere) {
    const QStringList before = Tree(m_root.Dir());
    const bool rootHadConfig = QFile::exists("/.config/mimeapps.list");
    const bool rootHadLocal = QFile::exists("/.local/share/applications/kvil.desktop");
    const std::function<void(QProcessEnvironment&)> environments[] = {
        [](QProcessEnvironment& env) {
            env.remove("HOME");
            env.remove("XDG_DATA_HOME");
            env.remove("XDG_CONFIG_HOME");
        },
        [](QProcessEnvironment& env) {
            env.insert("HOME", "home");
            env.insert("XDG_DATA_HOME", "data");
            env.insert("XDG_CONFIG_HOME", "config");
        },
        [](QProcessEnvironment& env) {
            env.remove("HOME");
            env.insert("XDG_DATA_HOME", ".");
            env.insert("XDG_CONFIG_HOME", "");
        },
    };
    for (const auto& environment : environments) {
        const CRun run = Run({"-RegServer"}, environment);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.errors,
                  "kvil: HOME: neither HOME nor XDG_DATA_HOME is an absolute folder; "
                  "Kvil is not registered on the desktop\n");
        EXPECT_EQ(Tree(m_root.Dir()), before);
        EXPECT_EQ(QFile::exists("/.config/mimeapps.list"), rootHadConfig);
        EXPECT_EQ(QFile::exists("/.local/share/applications/kvil.desktop"), rootHadLocal);
        EXPECT_EQ(Run({"-UnregServer"}, environment).status, 0);
        EXPECT_EQ(Tree(m_root.Dir()), before);
    }
}

TEST_F(RegServerTest, AFailedWriteIsReportedAndTheListKept) {
    const QByteArray list = "[Added Associations]\ntext/plain=a.desktop;\n" + QByteArray(20000, '#') + "\n";
    Write(Path("home/config/mimeapps.list"), list);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(Local(Path("home/config/mimeapps.list")).c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(Local(Path("home/config")).c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(Local(Path("home")).c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(Local(m_root.Dir()).c_str(), kNobody, kNobody), 0);
    }
    const auto same = [](QProcessEnvironment&) {};
    struct CCase {
        const char* name;
        QStringList prefix;
        int status;
        QString error;
    };
    const QString listPath = Path("home/config/mimeapps.list");
    // As nobody when run by root, so that the file's mode holds.
    const QStringList user =
        root ? QStringList{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"} : QStringList{};
    const CCase cases[] = {
        {"a file-size limit", user + QStringList{"sh", "-c", "ulimit -f 16; exec \"$0\" \"$@\""}, 1,
         "kvil: " + listPath + ": File too large\n"},
        {"a list the user cannot read", user, 1,
         "kvil: " + listPath +
             ": Permission denied; the file is left as it is and the default application for tests is not "
             "changed\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.name == std::string("a list the user cannot read")) {
            ASSERT_TRUE(QFile::setPermissions(listPath, QFileDevice::WriteOwner));
        }
        const CRun run = Run({"-RegServer"}, same, c.prefix);
        EXPECT_EQ(run.status, c.status);
        EXPECT_TRUE(run.errors.contains(c.error)) << run.errors.toStdString();
        QFile::setPermissions(listPath, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        EXPECT_EQ(Read(listPath), list);
        EXPECT_EQ(QDir(Path("home/config")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{"mimeapps.list"});
    }
}

}  // namespace
