// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The recovery file of a try: what the pupil has done so far, kept on disk after every change, so
// that a crash, a power cut or a closed desktop session loses nothing. It holds only what the
// pupil did (the seed of the orders, answer states and typed texts, the question shown, the
// moments), never a text or a point of the test.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "Message.h"

#include "SafeWrite.h"

// The answer of one question that the pupil touched.
struct CTryAnswer {
    std::size_t question = 0;  // in the file's order
    std::vector<std::pair<std::size_t, std::uint8_t>> states;  // item (file's order) -> state, none 0
    bool boxClicked = false;
    std::string typed;
    bool operator==(const CTryAnswer&) const = default;
};

struct CTryState {
    std::string path;  // the test file, as the application names it
    std::string digest;  // of the test as loaded
    std::uint64_t seed = 0;  // the orders shown follow from it
    int current = 0;  // the position shown
    std::int64_t shownAtMs = 0;  // wall clock, milliseconds since 1970
    std::int64_t deadlineMs = 0;  // wall clock; 0 without a time limit
    std::vector<CTryAnswer> answers;  // in question order
    std::vector<std::size_t> flagged;  // the questions flagged (file's order), ascending
    bool operator==(const CTryState&) const = default;
};

// A recovery file larger than this is not read.
constexpr std::size_t kMaxRecoveryBytes = 16u << 20;
// A typed text longer than this is not a typed text Kvil wrote.
constexpr std::size_t kMaxRecoveryTyped = 4096;

// The bytes of the file: a version line, then one "key value" line per field, one "answer" line
// per question touched; texts escaped so that every line stays one line.
std::string RecoveryBytes(const CTryState& state);
// The state in `bytes`, or nothing with `reason` saying why it is not one.
std::optional<CTryState> ParseRecovery(std::string_view bytes, CMessage& reason);

// The folder of the recovery files: $XDG_STATE_HOME/kvil, or ~/.local/state/kvil when unset (a
// relative $XDG_STATE_HOME is ignored, as the XDG rules say). Empty when neither can be found.
std::string RecoveryFolder();
// The file name for a test at `path` (one file per test path: a try of the same test replaces it).
std::string RecoveryFileName(std::string_view path);

// Writes a try's recovery file on a thread of its own: the pupil's click never waits for the disk.
// The newest bytes posted win; a write follows a post at once when the last write is at least
// `interval` old, else when it is; posts in between are folded into one write.
class CRecoveryWriter {
public:
    using CWrite = std::function<CWriteResult(const std::string& folder, const std::string& name,
                                              const std::string& bytes)>;
    using CRemove = std::function<void(const std::string& folder, const std::string& name)>;
    // `write` and `remove` default to the safe-write helper (the folder made 0700, the file 0600).
    CRecoveryWriter(std::string folder, std::string name, std::chrono::milliseconds interval = std::chrono::milliseconds(200),
                    CWrite write = {}, CRemove remove = {});
    ~CRecoveryWriter();  // a write still waiting is made first
    CRecoveryWriter(const CRecoveryWriter&) = delete;
    CRecoveryWriter& operator=(const CRecoveryWriter&) = delete;

    void Post(std::string bytes);
    // The try is over: nothing waiting is written, and the file goes, when this writer wrote it
    // (a file it never wrote is another try's).
    void Remove();
    // Waits until everything posted so far is on disk (or given up).
    void Flush();
    // The result of the last write.
    CWriteResult LastResult() const;

private:
    void Run();

    const std::string m_folder;
    const std::string m_name;
    const std::chrono::milliseconds m_interval;
    CWrite m_write;
    CRemove m_remove;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::optional<std::string> m_pending;
    bool m_removePending = false;
    bool m_posted = false;
    bool m_busy = false;
    bool m_stop = false;
    CWriteResult m_last;
    std::thread m_thread;
};

// Removes the recovery file `name` in `folder`, if there is one.
void RemoveRecovery(const std::string& folder, const std::string& name);

// The recovery file of `name` in `folder`, read as hostile input: only a regular file, not through
// a link, at most kMaxRecoveryBytes. Nothing when there is no file; `reason` is set when there is
// one that cannot be used.
std::optional<CTryState> ReadRecovery(const std::string& folder, const std::string& name, CMessage& reason);
