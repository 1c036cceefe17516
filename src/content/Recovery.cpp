// SPDX-License-Identifier: GPL-3.0-or-later
#include "Recovery.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

#include "SafeRead.h"

namespace {

constexpr CTextId kTooLarge = KVIL_TRANSLATE_NOOP("Recovery", "файл слишком велик");

constexpr std::string_view kVersionLine = "kvil-recovery 1";

// '%', control characters and the blank become %XX, so that a text is one word of one line.
std::string Escape(std::string_view text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7F || c == '%') {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else {
            out += c;
        }
    }
    return out;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

std::optional<std::string> Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

template <typename T> std::optional<T> Number(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (error != std::errc() || stop != end || text.empty())
        return std::nullopt;
    return value;
}

// The words of `line` split at blanks.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t at = 0;
    while (at <= line.size()) {
        const std::size_t end = std::min(line.find(' ', at), line.size());
        words.push_back(line.substr(at, end - at));
        at = end + 1;
    }
    return words;
}

std::optional<CTryAnswer> ParseAnswer(const std::vector<std::string_view>& words) {
    // answer QUESTION BOXCLICKED STATES =TYPED
    if (words.size() != 5 || words[4].empty() || words[4][0] != '=')
        return std::nullopt;
    CTryAnswer answer;
    const auto question = Number<std::size_t>(words[1]);
    const auto clicked = Number<int>(words[2]);
    auto typed = Unescape(words[4].substr(1));
    if (!question || !clicked || (*clicked != 0 && *clicked != 1) || !typed || typed->size() > kMaxRecoveryTyped)
        return std::nullopt;
    answer.question = *question;
    answer.boxClicked = *clicked == 1;
    answer.typed = std::move(*typed);
    if (words[3] != "-") {
        std::string_view list = words[3];
        if (list.empty() || list.back() == ',')
            return std::nullopt;
        while (!list.empty()) {
            const std::size_t comma = std::min(list.find(','), list.size());
            const std::string_view pair = list.substr(0, comma);
            const std::size_t colon = pair.find(':');
            if (colon == std::string_view::npos)
                return std::nullopt;
            const auto item = Number<std::size_t>(pair.substr(0, colon));
            const auto state = Number<unsigned>(pair.substr(colon + 1));
            if (!item || !state || *state == 0 || *state > 255 ||
                (!answer.states.empty() && answer.states.back().first >= *item))
                return std::nullopt;
            answer.states.emplace_back(*item, static_cast<std::uint8_t>(*state));
            list = comma < list.size() ? list.substr(comma + 1) : std::string_view();
        }
    }
    return answer;
}

}  // namespace

std::string RecoveryBytes(const CTryState& state) {
    std::string bytes(kVersionLine);
    bytes += "\npath " + Escape(state.path);
    bytes += "\ndigest " + (state.digest.empty() ? std::string("-") : Escape(state.digest));
    bytes += "\nseed " + std::to_string(state.seed);
    bytes += "\ncurrent " + std::to_string(state.current);
    bytes += "\nshown " + std::to_string(state.shownAtMs);
    bytes += "\ndeadline " + std::to_string(state.deadlineMs);
    bytes += '\n';
    for (const CTryAnswer& answer : state.answers) {
        bytes += "answer " + std::to_string(answer.question) + (answer.boxClicked ? " 1 " : " 0 ");
        if (answer.states.empty())
            bytes += '-';
        for (std::size_t i = 0; i < answer.states.size(); ++i) {
            if (i > 0)
                bytes += ',';
            bytes += std::to_string(answer.states[i].first) + ':' + std::to_string(answer.states[i].second);
        }
        bytes += " =" + Escape(answer.typed) + '\n';
    }
    // A try without flags keeps the bytes it always had.
    if (!state.flagged.empty()) {
        bytes += "flagged";
        for (std::size_t i = 0; i < state.flagged.size(); ++i)
            bytes += (i == 0 ? ' ' : ',') + std::to_string(state.flagged[i]);
        bytes += '\n';
    }
    bytes += "end\n";
    return bytes;
}

std::optional<CTryState> ParseRecovery(std::string_view bytes, CMessage& reason) {
    reason = CMessage(KVIL_TRANSLATE_NOOP("Recovery", "файл повреждён"));
    if (bytes.size() > kMaxRecoveryBytes) {
        reason = CMessage(kTooLarge);
        return std::nullopt;
    }
    std::vector<std::string_view> lines;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t end = bytes.find('\n', at);
        if (end == std::string_view::npos)
            return std::nullopt;  // every line ends, the last one too: a cut file is no file
        lines.push_back(bytes.substr(at, end - at));
        at = end + 1;
    }
    if (lines.empty() || lines.front() != kVersionLine) {
        reason = CMessage(KVIL_TRANSLATE_NOOP("Recovery", "это не файл восстановления Kvil"));
        return std::nullopt;
    }
    if (lines.size() < 8 || lines.back() != "end")
        return std::nullopt;
    CTryState state;
    const char* keys[] = {"path", "digest", "seed", "current", "shown", "deadline"};
    std::string_view values[6];
    for (std::size_t i = 0; i < 6; ++i) {
        const std::string_view line = lines[i + 1];
        const std::string_view key = keys[i];
        if (line.size() <= key.size() || line.substr(0, key.size()) != key || line[key.size()] != ' ')
            return std::nullopt;
        values[i] = line.substr(key.size() + 1);
        if (values[i].find(' ') != std::string_view::npos)
            return std::nullopt;
    }
    auto path = Unescape(values[0]);
    auto digest = values[1] == "-" ? std::optional<std::string>("") : Unescape(values[1]);
    const auto seed = Number<std::uint64_t>(values[2]);
    const auto current = Number<int>(values[3]);
    const auto shown = Number<std::int64_t>(values[4]);
    const auto deadline = Number<std::int64_t>(values[5]);
    if (!path || !digest || !seed || !current || !shown || !deadline)
        return std::nullopt;
    state.path = std::move(*path);
    state.digest = std::move(*digest);
    state.seed = *seed;
    state.current = *current;
    state.shownAtMs = *shown;
    state.deadlineMs = *deadline;
    std::size_t answersEnd = lines.size() - 1;
    // "flagged Q,Q": the questions flagged, ascending; only as the last line before "end".
    if (answersEnd > 7 && lines[answersEnd - 1].substr(0, 8) == "flagged ") {
        --answersEnd;
        const std::string_view list = lines[answersEnd].substr(8);
        for (std::size_t at = 0; at <= list.size();) {
            std::size_t end = list.find(',', at);
            if (end == std::string_view::npos)
                end = list.size();
            const auto question = Number<std::size_t>(list.substr(at, end - at));
            if (!question || (!state.flagged.empty() && state.flagged.back() >= *question))
                return std::nullopt;
            state.flagged.push_back(*question);
            at = end + 1;
        }
    }
    for (std::size_t i = 7; i < answersEnd; ++i) {
        const auto words = Words(lines[i]);
        if (words.empty() || words[0] != "answer")
            return std::nullopt;
        auto answer = ParseAnswer(words);
        if (!answer || (!state.answers.empty() && state.answers.back().question >= answer->question))
            return std::nullopt;
        state.answers.push_back(std::move(*answer));
    }
    reason = {};
    return state;
}

std::string RecoveryFolder() {
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && state[0] == '/')
        return std::string(state) + "/kvil";
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return std::string(home) + "/.local/state/kvil";
    return {};
}

std::string RecoveryFileName(std::string_view path) {
    // FNV-1a over the path: a name, not a secret; the file itself names its path and digest, and a
    // file of another path or digest is never used.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : path) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    static const char kHex[] = "0123456789abcdef";
    std::string name;
    for (int shift = 60; shift >= 0; shift -= 4)
        name += kHex[(hash >> shift) & 15];
    return name + ".try";
}

namespace {

CWriteResult WriteInFolder(const std::string& folder, const std::string& name, const std::string& bytes) {
    CWriteResult result;
    const int dirFd = OpenFolder(folder, true, 0700, result);
    if (dirFd < 0)
        return result;
    result = SafeWriteFile(dirFd, name, bytes, CWriteCommit::Replace, 0600);
    ::close(dirFd);
    return result;
}

}  // namespace

void RemoveRecovery(const std::string& folder, const std::string& name) {
    CWriteResult result;
    const int dirFd = OpenFolder(folder, false, 0700, result);
    if (dirFd < 0)
        return;
    SafeRemoveFile(dirFd, name);
    ::close(dirFd);
}

CRecoveryWriter::CRecoveryWriter(std::string folder, std::string name, std::chrono::milliseconds interval,
                                 CWrite write, CRemove remove)
    : m_folder(std::move(folder)), m_name(std::move(name)), m_interval(interval),
      m_write(write ? std::move(write) : CWrite(WriteInFolder)),
      m_remove(remove ? std::move(remove) : CRemove(RemoveRecovery)) {
    m_thread = std::thread([this] { Run(); });
}

CRecoveryWriter::~CRecoveryWriter() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_thread.join();
}

void CRecoveryWriter::Post(std::string bytes) {
    {
        std::lock_guard lock(m_mutex);
        m_pending = std::move(bytes);
        m_removePending = false;
        m_posted = true;
    }
    m_wake.notify_all();
}

void CRecoveryWriter::Remove() {
    {
        std::lock_guard lock(m_mutex);
        m_pending.reset();
        m_removePending = m_posted;
    }
    m_wake.notify_all();
}

void CRecoveryWriter::Flush() {
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_busy && !m_pending && !m_removePending; });
}

CWriteResult CRecoveryWriter::LastResult() const {
    std::lock_guard lock(m_mutex);
    return m_last;
}

void CRecoveryWriter::Run() {
    using CClock = std::chrono::steady_clock;
    CClock::time_point lastWrite = CClock::now() - m_interval;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || m_pending || m_removePending; });
        if (m_removePending) {
            m_removePending = false;
            m_busy = true;
            lock.unlock();
            m_remove(m_folder, m_name);
            lock.lock();
            m_busy = false;
            m_idle.notify_all();
            continue;
        }
        if (!m_pending) {
            if (m_stop)
                return;
            continue;
        }
        // Posts that come within the interval of the last write are folded into one; at the stop
        // the last of them is written at once.
        if (!m_stop)
            m_wake.wait_until(lock, lastWrite + m_interval, [this] { return m_stop || m_removePending; });
        if (m_removePending || !m_pending)
            continue;
        std::string bytes = std::move(*m_pending);
        m_pending.reset();
        m_busy = true;
        lock.unlock();
        const CWriteResult result = m_write(m_folder, m_name, bytes);
        lock.lock();
        lastWrite = CClock::now();
        m_last = result;
        m_busy = false;
        m_idle.notify_all();
    }
}

std::optional<CTryState> ReadRecovery(const std::string& folder, const std::string& name, CMessage& reason) {
    reason = {};
    std::string bytes;
    const CReadCheck check = ReadRegularFile(folder + "/" + name, kMaxRecoveryBytes, bytes, CLinkRule::Never);
    if (!check.Ok()) {
        if (check.error == ENOENT)
            return std::nullopt;
        reason = check.error == EFBIG ? CMessage(kTooLarge) : CMessage::Value(check.reason);
        return std::nullopt;
    }
    return ParseRecovery(bytes, reason);
}
