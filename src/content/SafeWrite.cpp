// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeWrite.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr int kTemporaryAttempts = 100;

bool IsPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
        name.find('\0') == std::string::npos;
}

// A hidden name beside `name` that nobody else is likely to pick: the process, a counter and the clock.
std::string TemporaryName(const std::string& name) {
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    const unsigned long long mix = static_cast<unsigned long long>(now) * 0x9E3779B97F4A7C15ull ^
        (static_cast<unsigned long long>(::getpid()) << 20) ^ counter.fetch_add(1);
    char suffix[17];
    std::snprintf(suffix, sizeof suffix, "%016llx", mix);
    return "." + name + "." + suffix + ".tmp";
}

int CloseChecked(int fd) {
    // After close() fails the descriptor is gone all the same; EINTR is not retried for that reason.
    return ::close(fd) == 0 || errno == EINTR ? 0 : errno;
}

int WriteAll(int fd, std::string_view bytes) {
    // A write past the file-size limit would kill the process with SIGXFSZ: refuse it beforehand.
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        bytes.size() > limit.rlim_cur)
        return EFBIG;
    while (!bytes.empty()) {
        const ssize_t count = ::write(fd, bytes.data(), bytes.size());
        if (count < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (count == 0)
            return EIO;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}

int Commit(int dirFd, const std::string& temporary, const std::string& name, CWriteCommit commit) {
    if (commit == CWriteCommit::Replace)
        return ::renameat(dirFd, temporary.c_str(), dirFd, name.c_str()) == 0 ? 0 : errno;
#ifdef RENAME_NOREPLACE
    if (::renameat2(dirFd, temporary.c_str(), dirFd, name.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP)
        return errno;
#endif
    // Where the atomic rename is not offered a second link does the same: it fails on a taken name.
    if (::linkat(dirFd, temporary.c_str(), dirFd, name.c_str(), 0) != 0)
        return errno;
    ::unlinkat(dirFd, temporary.c_str(), 0);
    return 0;
}

}  // namespace

CWriteResult CWriteResult::Failed(int error) { return {error, std::generic_category().message(error)}; }

CWriteResult SafeWriteFile(int dirFd, const std::string& name, std::string_view bytes, CWriteCommit commit,
                           mode_t mode, CModeRule rule) {
    if (!IsPlainName(name))
        return CWriteResult::Failed(EINVAL);
    struct stat old {};
    const bool replacing = commit == CWriteCommit::Replace &&
        ::fstatat(dirFd, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode);
    if (commit == CWriteCommit::Create && ::fstatat(dirFd, name.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0)
        return CWriteResult::Failed(EEXIST);

    std::string temporary;
    int fd = -1;
    for (int attempt = 0; attempt < kTemporaryAttempts && fd < 0; ++attempt) {
        temporary = TemporaryName(name);
        fd = ::openat(dirFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST)
            return CWriteResult::Failed(errno);
    }
    if (fd < 0)
        return CWriteResult::Failed(EEXIST);

    int error = WriteAll(fd, bytes);
    if (!error && replacing && ::fchmod(fd, old.st_mode & 07777) != 0)
        error = errno;
    if (!error && !replacing && rule == CModeRule::Exact && ::fchmod(fd, mode) != 0)
        error = errno;
    if (!error && ::fsync(fd) != 0)
        error = errno;
    const int closeError = CloseChecked(fd);
    if (!error)
        error = closeError;
    if (!error)
        error = Commit(dirFd, temporary, name, commit);
    if (error) {
        ::unlinkat(dirFd, temporary.c_str(), 0);
        return CWriteResult::Failed(error);
    }
    // The new name lasts once the folder is synced too; a file system that cannot sync a folder
    // still holds the file.
    if (::fsync(dirFd) != 0 && errno != EINVAL && errno != EROFS && errno != EBADF)
        return CWriteResult::Failed(errno);
    return {};
}

CWriteResult SafeWriteFile(const std::string& path, std::string_view bytes, CWriteCommit commit,
                           mode_t mode) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return CWriteResult::Failed(errno);
    CWriteResult result = SafeWriteFile(dirFd, name, bytes, commit, mode);
    ::close(dirFd);
    return result;
}

int OpenFolderBelow(int baseFd, const std::string& relative, bool create, mode_t mode, CWriteResult& result) {
    result = {};
    int fd = ::openat(baseFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        result = CWriteResult::Failed(errno);
        return -1;
    }
    std::size_t begin = 0;
    while (begin < relative.size()) {
        std::size_t end = relative.find('/', begin);
        if (end == std::string::npos)
            end = relative.size();
        const std::string part = relative.substr(begin, end - begin);
        begin = end + 1;
        if (part.empty())
            continue;
        if (!IsPlainName(part)) {
            ::close(fd);
            result = CWriteResult::Failed(EINVAL);
            return -1;
        }
        if (create && ::mkdirat(fd, part.c_str(), mode) != 0 && errno != EEXIST) {
            result = CWriteResult::Failed(errno);
            ::close(fd);
            return -1;
        }
        int next = ::openat(fd, part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // A folder one may write into but not list (a room's journal, mode 1733) is opened only as
        // a place: files are still created in it (its sync then is the file system's own).
        if (next < 0 && errno == EACCES)
            next = ::openat(fd, part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        const int error = errno;
        ::close(fd);
        if (next < 0) {
            // A link where a folder should be is refused like a file there.
            result = CWriteResult::Failed(error == ELOOP ? ENOTDIR : error);
            return -1;
        }
        fd = next;
    }
    return fd;
}

int OpenFolder(const std::string& path, bool create, mode_t mode, CWriteResult& result) {
    result = {};
    if (create) {
        // Each missing folder from the top down; one that exists (or a link to one) is taken as it is.
        for (std::size_t slash = path.find('/', 1);; slash = path.find('/', slash + 1)) {
            const std::string prefix = path.substr(0, slash);
            if (!prefix.empty() && ::mkdir(prefix.c_str(), mode) != 0 && errno != EEXIST) {
                result = CWriteResult::Failed(errno);
                return -1;
            }
            if (slash == std::string::npos)
                break;
        }
    }
    const int fd = ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        result = CWriteResult::Failed(errno);
    return fd;
}

CWriteResult SafeRemoveFile(int dirFd, const std::string& name, bool* removed) {
    if (removed)
        *removed = false;
    if (!IsPlainName(name))
        return CWriteResult::Failed(EINVAL);
    if (::unlinkat(dirFd, name.c_str(), 0) != 0)
        return errno == ENOENT ? CWriteResult{} : CWriteResult::Failed(errno);
    if (removed)
        *removed = true;
    return {};
}
