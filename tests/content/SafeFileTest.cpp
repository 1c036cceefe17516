// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <grp.h>
#include <sstream>
#include <string>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "SafeRead.h"
#include "SafeWrite.h"
#include "TempFolder.h"

namespace {

constexpr uid_t kNobody = 65534;

// A fresh folder per test.
class CSafeFileTest : public ::testing::Test {
protected:
    void TearDown() override {
        if (m_mounted)
            ::umount2(m_root.c_str(), MNT_DETACH);
    }
    std::string Path(const std::string& name) const { return m_folder.Path(name); }
    void Write(const std::string& name, const std::string& bytes) const { m_folder.Write(name, bytes); }
    std::string Read(const std::string& name) const {
        std::ifstream in(Path(name), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    // The names in the folder, to see that no temporary file is left behind.
    std::vector<std::string> Names(const std::string& folder = "") const {
        std::vector<std::string> names;
        const std::string command = "ls -A '" + Path(folder) + "'";
        FILE* pipe = ::popen(command.c_str(), "r");
        char line[4096];
        while (pipe && std::fgets(line, sizeof line, pipe)) {
            std::string name = line;
            name.pop_back();
            names.push_back(name);
        }
        if (pipe)
            ::pclose(pipe);
        return names;
    }
    // A small file system of its own at the root folder; false where mounting is not allowed.
    bool MountSmallDisk(const char* size) {
        m_mounted = ::mount("tmpfs", m_root.c_str(), "tmpfs", 0, (std::string("size=") + size).c_str()) == 0;
        return m_mounted;
    }
    CTempFolder m_folder;
    const std::string m_root = m_folder.Dir();
    bool m_mounted = false;
};

// Runs `body` in a child process and returns what it returned (0-255); the child may change limits
// and users without touching the test program.
int InChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Drops root to nobody in a child; a test run without root already lacks the rights.
bool BecomeUnprivileged() {
    if (::geteuid() != 0)
        return true;
    return ::setgroups(0, nullptr) == 0 && ::setresgid(kNobody, kNobody, kNobody) == 0 &&
        ::setresuid(kNobody, kNobody, kNobody) == 0;
}

TEST_F(CSafeFileTest, ReplaceWritesANewFileAndReplacesAnOldOneKeepingItsMode) {
    EXPECT_TRUE(SafeWriteFile(Path("list"), "first\n", CWriteCommit::Replace).Ok());
    EXPECT_EQ(Read("list"), "first\n");
    ASSERT_EQ(::chmod(Path("list").c_str(), 0600), 0);
    EXPECT_TRUE(SafeWriteFile(Path("list"), "second\n", CWriteCommit::Replace).Ok());
    EXPECT_EQ(Read("list"), "second\n");
    struct stat status {};
    ASSERT_EQ(::stat(Path("list").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0600u);
    EXPECT_EQ(Names(), std::vector<std::string>{"list"});
}

TEST_F(CSafeFileTest, ALinkIsReplacedAndItsTargetLeftAlone) {
    Write("target", "someone else's\n");
    ASSERT_EQ(::symlink(Path("target").c_str(), Path("entry").c_str()), 0);
    ASSERT_TRUE(SafeWriteFile(Path("entry"), "ours\n", CWriteCommit::Replace).Ok());
    EXPECT_EQ(Read("target"), "someone else's\n");
    struct stat status {};
    ASSERT_EQ(::lstat(Path("entry").c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(Read("entry"), "ours\n");
}

TEST_F(CSafeFileTest, CreateNeverReplacesANameThatIsTaken) {
    Write("taken", "old\n");
    ASSERT_EQ(::symlink(Path("nowhere").c_str(), Path("dangling").c_str()), 0);
    for (const char* name : {"taken", "dangling"}) {
        SCOPED_TRACE(name);
        const CWriteResult result = SafeWriteFile(Path(name), "new\n", CWriteCommit::Create);
        EXPECT_EQ(result.error, EEXIST);
        EXPECT_EQ(result.reason, "File exists");
    }
    EXPECT_EQ(Read("taken"), "old\n");
    EXPECT_NE(::access(Path("nowhere").c_str(), F_OK), 0);
    EXPECT_TRUE(SafeWriteFile(Path("free"), "new\n", CWriteCommit::Create).Ok());
    EXPECT_EQ(Read("free"), "new\n");
    EXPECT_EQ(Names(), (std::vector<std::string>{"dangling", "free", "taken"}));
}

TEST_F(CSafeFileTest, AFailedWriteLeavesTheOldFileByteForByte) {
    const std::string old = "[Default Applications]\r\ntext/plain=other.desktop\r\n";
    const std::string large(256 * 1024, 'x');
    struct CCase {
        const char* name;
        std::function<int()> write;  // the errno of the failed write
    };
    const CCase cases[] = {
        {"beyond the file-size limit",
         [&] {
             return InChild([&] {
                 const struct rlimit limit { 4096, 4096 };
                 ::setrlimit(RLIMIT_FSIZE, &limit);
                 return SafeWriteFile(Path("list"), large, CWriteCommit::Replace).error;
             });
         }},
        {"in a folder the user may not write",
         [&] {
             ::chmod(m_root.c_str(), 0755);
             return InChild([&] {
                 if (!BecomeUnprivileged())
                     return 255;
                 return SafeWriteFile(Path("list"), "new\n", CWriteCommit::Replace).error;
             });
         }},
        {"a name that is a folder",
         [&] {
             ::mkdir(Path("folder").c_str(), 0700);
             return SafeWriteFile(Path("folder"), "new\n", CWriteCommit::Replace).error == 0 ? 0 : 1;
         }},
    };
    const int expected[] = {EFBIG, EACCES, 1};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        Write("list", old);
        EXPECT_EQ(cases[i].write(), expected[i]);
        EXPECT_EQ(Read("list"), old);
        for (const std::string& name : Names())
            EXPECT_TRUE(name == "list" || name == "folder") << name;
    }
}

TEST_F(CSafeFileTest, AFullDiskLeavesTheOldFileByteForByte) {
    if (!MountSmallDisk("64k"))
        GTEST_SKIP() << "no small file system can be mounted here";
    const std::string old = "kept\n";
    Write("list", old);
    const CWriteResult result = SafeWriteFile(Path("list"), std::string(1 << 20, 'x'), CWriteCommit::Replace);
    EXPECT_EQ(result.error, ENOSPC);
    EXPECT_EQ(result.reason, "No space left on device");
    EXPECT_EQ(Read("list"), old);
    EXPECT_EQ(Names(), std::vector<std::string>{"list"});
}

TEST_F(CSafeFileTest, OnlyPlainNamesAreWritten) {
    const int dirFd = ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(dirFd, 0);
    for (const char* name : {"", ".", "..", "a/b"})
        EXPECT_EQ(SafeWriteFile(dirFd, name, "x", CWriteCommit::Replace).error, EINVAL) << name;
    EXPECT_TRUE(SafeWriteFile(dirFd, "plain", "x", CWriteCommit::Replace, 0600).Ok());
    ::close(dirFd);
    EXPECT_EQ(Names(), std::vector<std::string>{"plain"});
}

TEST_F(CSafeFileTest, FoldersBelowAreCreatedWithTheirModeAndNeverThroughALink) {
    const int base = ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(base, 0);
    CWriteResult result;
    const int made = OpenFolderBelow(base, "a/b/c", true, 0700, result);
    ASSERT_GE(made, 0) << result.reason;
    ::close(made);
    struct stat status {};
    ASSERT_EQ(::stat(Path("a/b/c").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);

    ASSERT_EQ(::mkdir(Path("elsewhere").c_str(), 0700), 0);
    ASSERT_EQ(::symlink(Path("elsewhere").c_str(), Path("linked").c_str()), 0);
    Write("file", "x");
    for (const char* relative : {"linked/new", "file/new", "a/../x"}) {
        SCOPED_TRACE(relative);
        EXPECT_LT(OpenFolderBelow(base, relative, true, 0700, result), 0);
        EXPECT_EQ(result.error, std::string(relative) == "a/../x" ? EINVAL : ENOTDIR);
    }
    EXPECT_TRUE(Names("elsewhere").empty());
    EXPECT_LT(OpenFolderBelow(base, "missing", false, 0700, result), 0);
    EXPECT_EQ(result.error, ENOENT);
    ::close(base);
}

TEST_F(CSafeFileTest, RemovingTakesTheLinkNotItsTarget) {
    Write("target", "kept");
    ASSERT_EQ(::symlink(Path("target").c_str(), Path("link").c_str()), 0);
    const int dirFd = ::open(m_root.c_str(), O_RDONLY | O_DIRECTORY);
    EXPECT_TRUE(SafeRemoveFile(dirFd, "link").Ok());
    EXPECT_TRUE(SafeRemoveFile(dirFd, "link").Ok());
    ::close(dirFd);
    EXPECT_EQ(Read("target"), "kept");
    EXPECT_EQ(Names(), std::vector<std::string>{"target"});
}

TEST_F(CSafeFileTest, OnlyRegularFilesAreOpenedAndNothingBlocks) {
    Write("file", "bytes");
    ASSERT_EQ(::mkfifo(Path("fifo").c_str(), 0600), 0);
    ASSERT_EQ(::symlink(Path("loop").c_str(), Path("loop").c_str()), 0);
    ASSERT_EQ(::symlink(Path("file").c_str(), Path("link").c_str()), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    struct sockaddr_un address {};
    address.sun_family = AF_UNIX;
    const std::string socketPath = Path("socket");
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    struct CCase {
        std::string path;
        int error;
        bool notRegular;
        const char* reason;
    };
    const CCase cases[] = {
        {Path("file"), 0, false, ""},
        {Path("link"), 0, false, ""},
        {Path("fifo"), EINVAL, true, "Not a regular file"},
        {"/dev/zero", EINVAL, true, "Not a regular file"},
        {Path("socket"), EINVAL, true, "Not a regular file"},
        {m_root, EISDIR, true, "Is a directory"},
        {Path("loop"), ELOOP, false, "Too many levels of symbolic links"},
        {Path("missing"), ENOENT, false, "No such file or directory"},
        {Path("file/x"), ENOTDIR, false, "Not a directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        CReadCheck check;
        const int fd = OpenRegularFile(c.path, check);
        EXPECT_EQ(fd >= 0, c.error == 0);
        EXPECT_EQ(check.error, c.error);
        EXPECT_EQ(check.notRegular, c.notRegular);
        EXPECT_EQ(check.reason, c.reason);
        if (fd >= 0) {
            EXPECT_EQ(::fcntl(fd, F_GETFL) & O_NONBLOCK, 0);
            ::close(fd);
        }
    }
    ::close(sock);
}

TEST_F(CSafeFileTest, AWholeFileIsReadUpToItsLimitAndALinkOnlyToTheUsersOwnFile) {
    Write("own", "mine\n");
    Write("foreign", "theirs\n");
    ASSERT_EQ(::symlink(Path("own").c_str(), Path("to_own").c_str()), 0);
    ASSERT_EQ(::symlink(Path("foreign").c_str(), Path("to_foreign").c_str()), 0);
    ASSERT_EQ(::symlink("/dev/zero", Path("to_zero").c_str()), 0);
    const bool root = ::geteuid() == 0;
    if (root) {
        ASSERT_EQ(::chown(Path("foreign").c_str(), kNobody, kNobody), 0);
    }
    struct CCase {
        const char* name;
        std::size_t limit;
        CLinkRule links;
        int error;
        const char* bytes;
    };
    const CCase cases[] = {
        {"own", 1024, CLinkRule::OwnFileOnly, 0, "mine\n"},
        {"own", 5, CLinkRule::OwnFileOnly, 0, "mine\n"},
        {"own", 4, CLinkRule::OwnFileOnly, EFBIG, ""},
        {"to_own", 1024, CLinkRule::OwnFileOnly, 0, "mine\n"},
        {"to_foreign", 1024, CLinkRule::OwnFileOnly, root ? EACCES : 0, root ? "" : "theirs\n"},
        {"to_foreign", 1024, CLinkRule::Follow, 0, "theirs\n"},
        {"to_zero", 1024, CLinkRule::Follow, EINVAL, ""},
        {"to_zero", 1024, CLinkRule::OwnFileOnly, EINVAL, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " limit " + std::to_string(c.limit));
        std::string bytes = "stale";
        EXPECT_EQ(ReadRegularFile(Path(c.name), c.limit, bytes, c.links).error, c.error);
        EXPECT_EQ(bytes, c.bytes);
    }
}

}  // namespace
