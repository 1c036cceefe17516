// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Opening a path to be read: only a regular file is ever read, and opening never blocks (a FIFO
// or a device is refused, not waited on). Every reader of the program opens its files here.
#include <cstddef>
#include <string>

enum class CLinkRule {
    Follow,  // a link is followed wherever it points
    OwnFileOnly,  // a link is followed only to a file owned by the running user
    Never,  // a link is refused (ELOOP)
};

struct CReadCheck {
    int error = 0;  // errno of the failure; EISDIR for a folder, EINVAL for another kind of non-file
    bool notRegular = false;  // the path names a folder, a FIFO, a device or a socket
    std::string reason;  // the system's text, or "Not a regular file"
    bool Ok() const { return error == 0; }
};

// The descriptor of the regular file at `path`, open for reading (the caller closes it), or -1
// with `check` telling why.
int OpenRegularFile(const std::string& path, CReadCheck& check, CLinkRule links = CLinkRule::Follow);
// The same for `path` inside the folder open as `dirFd`.
int OpenRegularFileAt(int dirFd, const std::string& path, CReadCheck& check, CLinkRule links);

// The whole regular file at `path` into `bytes`; a file larger than `maxSize` is not read (EFBIG).
CReadCheck ReadRegularFile(const std::string& path, std::size_t maxSize, std::string& bytes,
                           CLinkRule links = CLinkRule::Follow);
CReadCheck ReadRegularFileAt(int dirFd, const std::string& path, std::size_t maxSize, std::string& bytes,
                             CLinkRule links);
