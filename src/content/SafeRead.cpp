// SPDX-License-Identifier: GPL-3.0-or-later
#include "SafeRead.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace {

constexpr const char* kNotRegular = "Not a regular file";

CReadCheck Failure(int error) { return {error, false, std::generic_category().message(error)}; }

// Why `status` is no file to read, or nothing when it is one.
bool RefuseKind(const struct stat& status, CReadCheck& check) {
    if (S_ISREG(status.st_mode))
        return false;
    check = S_ISDIR(status.st_mode) ? Failure(EISDIR) : CReadCheck{EINVAL, false, kNotRegular};
    check.notRegular = true;
    return true;
}

}  // namespace

int OpenRegularFile(const std::string& path, CReadCheck& check, CLinkRule links) {
    return OpenRegularFileAt(AT_FDCWD, path, check, links);
}

int OpenRegularFileAt(int dirFd, const std::string& path, CReadCheck& check, CLinkRule links) {
    check = {};
    // The kind is known before anything is opened, so that no device is ever opened; the open
    // itself does not wait either (O_NONBLOCK), in case the path changed in between.
    struct stat status {};
    bool throughLink = false;
    if (::fstatat(dirFd, path.c_str(), &status, links == CLinkRule::Follow ? 0 : AT_SYMLINK_NOFOLLOW) != 0) {
        check = Failure(errno);
        return -1;
    }
    if (S_ISLNK(status.st_mode) && links == CLinkRule::Never) {
        check = Failure(ELOOP);
        return -1;
    }
    if (S_ISLNK(status.st_mode)) {
        throughLink = true;
        if (::fstatat(dirFd, path.c_str(), &status, 0) != 0) {
            check = Failure(errno);
            return -1;
        }
    }
    if (RefuseKind(status, check))
        return -1;
    int flags = O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    if (links != CLinkRule::Follow && !throughLink)
        flags |= O_NOFOLLOW;
    const int fd = ::openat(dirFd, path.c_str(), flags);
    if (fd < 0) {
        check = Failure(errno);
        return -1;
    }
    if (::fstat(fd, &status) != 0)
        check = Failure(errno);
    else if (!RefuseKind(status, check) && throughLink && status.st_uid != ::geteuid())
        check = Failure(EACCES);
    if (check.Ok()) {
        // Reads of a regular file never wait anyway; the flag is dropped so that nothing depends on it.
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        return fd;
    }
    ::close(fd);
    return -1;
}

CReadCheck ReadRegularFile(const std::string& path, std::size_t maxSize, std::string& bytes,
                           CLinkRule links) {
    return ReadRegularFileAt(AT_FDCWD, path, maxSize, bytes, links);
}

CReadCheck ReadRegularFileAt(int dirFd, const std::string& path, std::size_t maxSize, std::string& bytes,
                             CLinkRule links) {
    bytes.clear();
    CReadCheck check;
    const int fd = OpenRegularFileAt(dirFd, path, check, links);
    if (fd < 0)
        return check;
    struct stat status {};
    if (::fstat(fd, &status) == 0 && static_cast<unsigned long long>(status.st_size) > maxSize) {
        ::close(fd);
        return Failure(EFBIG);
    }
    // The size is only a hint: the file may grow while it is read, and some report none.
    char buffer[1 << 16];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            check = Failure(errno);
            break;
        }
        if (count == 0)
            break;
        if (bytes.size() + static_cast<std::size_t>(count) > maxSize) {
            check = Failure(EFBIG);
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(fd);
    if (!check.Ok())
        bytes.clear();
    return check;
}
