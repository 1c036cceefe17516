// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The one way Kvil writes a file: whole or not at all. The bytes go to a temporary file in the same
// folder; every write, the sync and the close are checked; only then is the file committed under its
// name. On any failure the temporary file is removed and whatever had the name before stays byte for
// byte. Standard library and POSIX only, so that every layer can use it.
#include <string>
#include <string_view>
#include <sys/types.h>

enum class CWriteCommit {
    Replace,  // renamed over the old file (a link of that name is replaced, never written through)
    Create,  // a new name only: never replaces anything, even a file that appears at the same moment
};

struct CWriteResult {
    int error = 0;  // errno of the failed step; EEXIST from Create when the name is taken
    std::string reason;  // the system's text for `error`
    bool Ok() const { return error == 0; }
    static CWriteResult Failed(int error);
};

// How a new file's `mode` is applied.
enum class CModeRule {
    LessUmask,  // as any program's new file: the umask takes its bits away
    Exact,  // exactly `mode`, whatever the umask (a file others must read, like a result file)
};

// Writes `bytes` as `name` (one path component) inside the folder open as `dirFd`. A new file gets
// `mode` by `rule`; a replaced regular file keeps its permission bits.
CWriteResult SafeWriteFile(int dirFd, const std::string& name, std::string_view bytes, CWriteCommit commit,
                           mode_t mode = 0644, CModeRule rule = CModeRule::LessUmask);
// The same for a path: its folder is opened as named (links in the folder's path are followed, they
// are the caller's choice), the file itself is never followed.
CWriteResult SafeWriteFile(const std::string& path, std::string_view bytes, CWriteCommit commit,
                           mode_t mode = 0644);

// Opens the folder `relative` below the open folder `baseFd` ("a/b/c", no "." or ".." parts) without
// following a link at any step, creating the missing parts with `mode` (less the umask) when `create`.
// Returns the folder's descriptor (the caller closes it), or -1 with `result` telling why; a part
// that is a file or a link gives ENOTDIR.
int OpenFolderBelow(int baseFd, const std::string& relative, bool create, mode_t mode, CWriteResult& result);

// Opens the folder `path` (links in it followed: the path is the caller's choice), creating the
// missing folders of the path with `mode` (less the umask) when `create`. Returns its descriptor or
// -1 with `result` telling why.
int OpenFolder(const std::string& path, bool create, mode_t mode, CWriteResult& result);

// Removes `name` inside the folder open as `dirFd` (a link itself, never its target); a name that is
// already gone is no failure. `removed`, when given, tells whether something was removed.
CWriteResult SafeRemoveFile(int dirFd, const std::string& name, bool* removed = nullptr);
