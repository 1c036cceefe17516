#pragma once
// The journal folder as last read, kept up to date cheaply: a re-scan lists the folder and reads
// only the files that are new or changed since, so a folder of thousands of results follows
// every new file at once.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "JournalStandIn.h"

class CJournalFolderCache {
public:
    explicit CJournalFolderCache(std::string folder);

    // Lists the folder and reads what changed; false with the reason when it cannot be listed
    // (what was read before stays).
    bool Rescan(std::string* reason);
    // Whether the last Rescan found a file that came, went or changed.
    bool Changed() const { return m_changed; }
    const CJournal& Journal() const { return m_journal; }
    // How many files the last Rescan read.
    int FilesRead() const { return m_filesRead; }

private:
    struct CEntry {
        std::int64_t size = 0;
        std::int64_t modified = 0;  // nanoseconds
        std::int64_t inode = 0;
        std::optional<CResultRecord> record;
        std::string reason;  // why the file is skipped
    };

    std::string m_folder;
    std::map<std::string, CEntry> m_entries;
    CJournal m_journal;
    bool m_changed = false;
    int m_filesRead = 0;
};
