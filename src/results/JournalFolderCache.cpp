#include "JournalFolderCache.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {
// SCAFFOLD read.
std::optional<std::string> ReadAll(int dirFd, const std::string& name, std::string* reason) {
    const int fd = openat(dirFd, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        *reason = std::strerror(errno);
        return std::nullopt;
    }
    std::string bytes;
    char buf[65536];
    ssize_t n;
    while ((n = read(fd, buf, sizeof buf)) > 0)
        bytes.append(buf, n);
    close(fd);
    return bytes;
}
}  // namespace

CJournalFolderCache::CJournalFolderCache(std::string folder) : m_folder(std::move(folder)) {}

bool CJournalFolderCache::Rescan(std::string* reason) {
    m_changed = false;
    m_filesRead = 0;
    const int dirFd = open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) {
        if (reason)
            *reason = std::strerror(errno);
        return false;
    }
    DIR* dir = fdopendir(dup(dirFd));
    if (!dir) {
        if (reason)
            *reason = std::strerror(errno);
        close(dirFd);
        return false;
    }
    std::set<std::string> seen;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name == "." || name == ".." || name.front() == '.')
            continue;
        struct stat info {};
        if (fstatat(dirFd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        seen.insert(name);
        const std::int64_t modified = std::int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
        auto found = m_entries.find(name);
        if (found != m_entries.end() && found->second.size == info.st_size &&
            found->second.modified == modified &&
            found->second.inode == static_cast<std::int64_t>(info.st_ino))
            continue;
        CEntry fresh;
        fresh.size = info.st_size;
        fresh.modified = modified;
        fresh.inode = static_cast<std::int64_t>(info.st_ino);
        if (!S_ISREG(info.st_mode)) {
            fresh.reason = "не обычный файл";
        } else if (const auto bytes = ReadAll(dirFd, name, &fresh.reason)) {
            ++m_filesRead;
            fresh.record = ParseResultFile(*bytes, &fresh.reason);
            if (fresh.record)
                fresh.record->file = name;
        }
        m_entries[name] = std::move(fresh);
        m_changed = true;
    }
    closedir(dir);
    close(dirFd);
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (seen.count(it->first)) {
            ++it;
            continue;
        }
        it = m_entries.erase(it);
        m_changed = true;
    }
    if (m_changed) {
        std::vector<CResultRecord> records;
        std::vector<CSkippedFile> skipped;
        for (const auto& [name, entry] : m_entries) {
            if (entry.record)
                records.push_back(*entry.record);
            else
                skipped.push_back({name, entry.reason});
        }
        m_journal = GroupResults(std::move(records), std::move(skipped));
    }
    return true;
}
