#include "TestReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "Codepage.h"
#include "SafeRead.h"

namespace {

constexpr std::size_t kFirstChunkSize = std::size_t{1} << 12;
constexpr std::size_t kChunkSize = std::size_t{1} << 18;
constexpr char kEndOfFile = '\x1A';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

[[noreturn]] void ThrowSystemError(int error) { throw CReadError(std::generic_category().message(error)); }

// The non-ASCII characters that a test written in UTF-8 may hold besides Cyrillic.
bool IsAllowedInUtf8Test(char32_t c) {
    if (c >= 0x0400 && c <= 0x04FF)
        return true;
    switch (c) {
    case 0x00A0:  // no-break space
    case 0x00AB:  // «
    case 0x00BB:  // »
    case 0x2013:  // –
    case 0x2014:  // —
    case 0x2018:  // ‘
    case 0x2019:  // ’
    case 0x201C:  // “
    case 0x201D:  // ”
    case 0x201E:  // „
    case 0x2026:  // …
    case 0x2116:  // №
        return true;
    default:
        return false;
    }
}

// Bytes read from a source into one buffer: the unused bytes are [m_begin, m_end).
// Reading stops for good at the end of the source or at its first 0x1A byte.
class CChunkReader {
public:
    explicit CChunkReader(CByteSource& source)
        : m_source(source), m_buffer(std::make_unique_for_overwrite<char[]>(kFirstChunkSize)),
          m_capacity(kFirstChunkSize) {}

    // Keeps the unused bytes and appends at least one more; false at the end of the file.
    bool Fill() {
        if (m_ended)
            return false;
        if (m_begin > 0) {
            std::memmove(m_buffer.get(), m_buffer.get() + m_begin, m_end - m_begin);
            m_end -= m_begin;
            m_begin = 0;
        }
        // Larger for one line longer than the buffer, and up to the full chunk while every read
        // fills the buffer: a short file never pays for a large one.
        if (m_end == m_capacity || (m_filled && m_capacity < kChunkSize)) {
            auto larger = std::make_unique_for_overwrite<char[]>(m_capacity * 2);
            std::memcpy(larger.get(), m_buffer.get(), m_end);
            m_buffer = std::move(larger);
            m_capacity *= 2;
        }
        const std::size_t space = m_capacity - m_end;
        const std::size_t count = m_source.Read(m_buffer.get() + m_end, space);
        m_filled = count == space;
        if (count == 0) {
            m_ended = true;
            return false;
        }
        char* added = m_buffer.get() + m_end;
        if (const void* stop = std::memchr(added, kEndOfFile, count)) {
            m_end += static_cast<std::size_t>(static_cast<const char*>(stop) - added);
            m_ended = true;
        } else {
            m_end += count;
        }
        return true;
    }

    bool Ended() const { return m_ended; }
    // The next Fill has to make the buffer larger: the unused bytes fill all of it.
    bool Full() const { return Size() == m_capacity; }
    const char* Data() const { return m_buffer.get() + m_begin; }
    std::size_t Size() const { return m_end - m_begin; }
    void Consume(std::size_t count) { m_begin += count; }

private:
    CByteSource& m_source;
    std::unique_ptr<char[]> m_buffer;  // not cleared: only bytes read are ever looked at
    std::size_t m_capacity;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_ended = false;
    bool m_filled = false;  // the last read filled the whole buffer
};

}  // namespace

const char* EncodingName(CEncoding encoding) { return encoding == CEncoding::Utf8 ? "utf-8" : "cp866"; }

std::size_t CStringSource::Read(char* buffer, std::size_t size) {
    const std::size_t count = std::min(size, m_bytes.size() - m_position);
    std::memcpy(buffer, m_bytes.data() + m_position, count);
    m_position += count;
    return count;
}

CFileSource::CFileSource(const std::string& path) {
    CReadCheck check;
    m_fd = OpenRegularFile(path, check);
    if (m_fd < 0)
        throw CReadError(check.reason);
}

CFileSource::~CFileSource() {
    if (m_fd >= 0)
        ::close(m_fd);
}

std::size_t CFileSource::Read(char* buffer, std::size_t size) {
    for (;;) {
        const ssize_t count = ::read(m_fd, buffer, size);
        if (count >= 0)
            return static_cast<std::size_t>(count);
        if (errno != EINTR)
            ThrowSystemError(errno);
    }
}

void CFileSource::Rewind() {
    if (::lseek(m_fd, 0, SEEK_SET) < 0)
        ThrowSystemError(errno);
}

CEncoding DetectEncoding(CByteSource& source) {
    CEncoding result = CEncoding::Cp866;
    {
        CChunkReader reader(source);
        bool atStart = true;
        bool sawNonAscii = false;
        bool decided = false;
        while (!decided) {
            const bool more = reader.Fill();
            const auto* s = reinterpret_cast<const unsigned char*>(reader.Data());
            const std::size_t n = reader.Size();
            if (atStart) {
                if (n < kByteOrderMark.size() && more)
                    continue;
                atStart = false;
                if (std::string_view(reader.Data(), n).starts_with(kByteOrderMark)) {
                    result = CEncoding::Utf8;
                    break;
                }
            }
            std::size_t i = 0;
            while (i < n) {
                if (s[i] < 0x80) {
                    ++i;
                    continue;
                }
                const CUtf8Step step = ScanUtf8(s + i, n - i);
                if (step.truncated && !reader.Ended())
                    break;  // the rest of the sequence comes with the next chunk
                if (!step.valid || !IsAllowedInUtf8Test(step.codePoint)) {
                    decided = true;
                    break;
                }
                sawNonAscii = true;
                i += step.length;
            }
            reader.Consume(i);
            if (!decided && reader.Ended()) {
                result = sawNonAscii ? CEncoding::Utf8 : CEncoding::Cp866;
                decided = true;
            }
        }
    }
    source.Rewind();
    return result;
}

void AppendDecodedLine(std::string_view raw, CEncoding encoding, std::string& out) {
    if (encoding == CEncoding::Utf8)
        AppendUtf8Sanitized(raw, out);
    else
        AppendCp866AsUtf8(raw, out);
}

void ReadLines(CByteSource& source, CEncoding encoding, const std::function<bool(std::string_view)>& line,
               const CLongLineHandler& longLine) {
    std::string decoded;
    auto decode = [&](std::string_view raw) -> std::string_view {
        decoded.clear();
        AppendDecodedLine(raw, encoding, decoded);
        return decoded;
    };
    CLongLineHandler rawLongLine;
    if (longLine)
        rawLongLine = [&](std::string_view start) { return longLine(decode(start)); };
    ReadRawLines(
        source, encoding, [&](std::string_view raw) { return line(decode(raw)); }, rawLongLine);
}

void ReadRawLines(CByteSource& source, CEncoding encoding, const std::function<bool(std::string_view)>& emit,
                  const CLongLineHandler& longLine) {
    CChunkReader reader(source);

    if (encoding == CEncoding::Utf8) {
        while (reader.Size() < kByteOrderMark.size() && reader.Fill()) {
        }
        if (std::string_view(reader.Data(), reader.Size()).starts_with(kByteOrderMark))
            reader.Consume(kByteOrderMark.size());
    }

    std::size_t scanned = 0;  // bytes of the pending line already known to hold no LF
    for (;;) {
        while (const void* found = std::memchr(reader.Data() + scanned, '\n', reader.Size() - scanned)) {
            std::size_t length = static_cast<std::size_t>(static_cast<const char*>(found) - reader.Data());
            const std::size_t consumed = length + 1;
            if (length > 0 && reader.Data()[length - 1] == '\r')
                --length;
            if (!emit(std::string_view(reader.Data(), length)))
                return;
            reader.Consume(consumed);
            scanned = 0;
        }
        scanned = reader.Size();
        if (longLine && reader.Full() && !longLine(std::string_view(reader.Data(), reader.Size())))
            return;
        if (!reader.Fill())
            break;
    }
    if (reader.Size() > 0)
        emit(std::string_view(reader.Data(), reader.Size()));
}

std::vector<std::string> ReadAllLines(std::string_view bytes, CEncoding* encoding) {
    CStringSource source{std::string(bytes)};
    const CEncoding detected = DetectEncoding(source);
    if (encoding)
        *encoding = detected;
    std::vector<std::string> lines;
    ReadLines(source, detected, [&](std::string_view text) {
        lines.emplace_back(text);
        return true;
    });
    return lines;
}
