// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestReader.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

#include "Codepage.h"
#include "SafeRead.h"

namespace {

constexpr std::size_t kFirstChunkSize = std::size_t{1} << 12;
constexpr std::size_t kChunkSize = std::size_t{1} << 18;
constexpr char kEndOfFile = '\x1A';
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// Fewer non-ASCII bytes than this are too few to call a file cp1251.
constexpr std::uint64_t kFewestToWeigh = 16;

[[noreturn]] void ThrowSystemError(int error) { throw CReadError(std::generic_category().message(error)); }

constexpr bool IsCp1251Text(unsigned char c) {
    switch (c) {
    case 0x84:  // „
    case 0x85:  // …
    case 0x91:  // ‘
    case 0x92:  // ’
    case 0x93:  // “
    case 0x94:  // ”
    case 0x96:  // –
    case 0x97:  // —
    case 0xA0:  // no-break space
    case 0xA8:  // Ё
    case 0xAB:  // «
    case 0xB8:  // ё
    case 0xB9:  // №
    case 0xBB:  // »
        return true;
    default:
        return c >= 0xC0;
    }
}

void CountByte(unsigned char c, CByteCounts& counts) {
    if (c < 0x80)
        return;
    ++counts.nonAscii;
    counts.cp1251Text += IsCp1251Text(c);
    counts.cp866Box += c >= 0xB0 && c <= 0xDF;
    counts.cp866Signs += c >= 0xF8;
}

#if defined(__GNUC__)
// Many bytes at a time with the compiler's portable vector types: the whole file is counted, so
// this pass has to stay well below the cost of reading it. `V` is a vector of unsigned bytes.
template <typename V>
inline __attribute__((always_inline)) void CountBlocks(const unsigned char* s, std::size_t n, std::size_t& i,
                                                       CByteCounts& counts) {
    constexpr std::size_t kLanes = sizeof(V);
    while (n - i >= kLanes) {
        // Counts of up to 255 blocks in byte lanes, then added up.
        V nonAscii{}, text{}, box{}, signs{};
        for (int block = 0; block < 255 && n - i >= kLanes; ++block, i += kLanes) {
            V c;
            std::memcpy(&c, s + i, sizeof c);
            const V isText = (c >= 0xC0) | (static_cast<V>(c - 0x84) < 2) | (static_cast<V>(c - 0x91) < 4) |
                (static_cast<V>(c - 0x96) < 2) | (c == 0xA0) | (c == 0xA8) | (c == 0xAB) |
                (static_cast<V>(c - 0xB8) < 2) | (c == 0xBB);
            // A true comparison is all ones, so subtracting it adds 1.
            nonAscii -= static_cast<V>(c >= 0x80);
            text -= isText;
            box -= static_cast<V>(static_cast<V>(c - 0xB0) < 0x30);
            signs -= static_cast<V>(c >= 0xF8);
        }
        for (std::size_t lane = 0; lane < kLanes; ++lane) {
            counts.nonAscii += nonAscii[lane];
            counts.cp1251Text += text[lane];
            counts.cp866Box += box[lane];
            counts.cp866Signs += signs[lane];
        }
    }
}

using CBytes16 = unsigned char __attribute__((vector_size(16)));

#if defined(__x86_64__) || defined(__i386__)
// With AVX2, each class is looked up by the two halves of a byte (vpshufb) and counted by its
// mask's population: a third of the instructions of the comparisons above.
__attribute__((target("avx2,popcnt"))) void CountBlocksAvx2(const unsigned char* s, std::size_t n,
                                                            std::size_t& i, CByteCounts& counts) {
    // Bits by the high half: 0x01 row 8, 0x02 row 9, 0x04 row A, 0x08 row B, 0x10 rows C-F.
    const __m256i textHigh =
        _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10, 0, 0, 0, 0,
                         0, 0, 0, 0, 0x01, 0x02, 0x04, 0x08, 0x10, 0x10, 0x10, 0x10);
    // By the low half, the rows in which that column is a cp1251 letter or mark: „ … (84 85),
    // ‘ ’ “ ” – — (91-94 96 97), no-break space Ё « (A0 A8 AB), ё № » (B8 B9 BB), and C0-FF.
    const __m256i textLow = _mm256_setr_epi8(0x14, 0x12, 0x12, 0x12, 0x13, 0x11, 0x12, 0x12, 0x1C, 0x18, 0x10,
                                             0x1C, 0x10, 0x10, 0x10, 0x10, 0x14, 0x12, 0x12, 0x12, 0x13, 0x11,
                                             0x12, 0x12, 0x1C, 0x18, 0x10, 0x1C, 0x10, 0x10, 0x10, 0x10);
    // Box drawing (rows B-D) in bit 7, the signs F8-FF in bit 6.
    const __m256i cp866High = _mm256_setr_epi8(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -128, -128, -128, 0, 0x40, 0,
                                               0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -128, -128, -128, 0, 0x40);
    const __m256i cp866Low = _mm256_setr_epi8(-128, -128, -128, -128, -128, -128, -128, -128, -64, -64, -64,
                                              -64, -64, -64, -64, -64, -128, -128, -128, -128, -128, -128,
                                              -128, -128, -64, -64, -64, -64, -64, -64, -64, -64);
    const __m256i lowHalf = _mm256_set1_epi8(0x0F);
    const __m256i zero = _mm256_setzero_si256();
    std::uint64_t nonAscii = 0, notText = 0, box = 0, signs = 0;
    std::uint64_t blocks = 0;
    for (; n - i >= 32; i += 32, ++blocks) {
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + i));
        const __m256i high = _mm256_and_si256(_mm256_srli_epi16(c, 4), lowHalf);
        const __m256i low = _mm256_and_si256(c, lowHalf);
        const __m256i text =
            _mm256_and_si256(_mm256_shuffle_epi8(textHigh, high), _mm256_shuffle_epi8(textLow, low));
        const __m256i cp866 =
            _mm256_and_si256(_mm256_shuffle_epi8(cp866High, high), _mm256_shuffle_epi8(cp866Low, low));
        nonAscii +=
            static_cast<std::uint32_t>(__builtin_popcount(static_cast<unsigned>(_mm256_movemask_epi8(c))));
        notText += static_cast<std::uint32_t>(
            __builtin_popcount(static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(text, zero)))));
        box += static_cast<std::uint32_t>(
            __builtin_popcount(static_cast<unsigned>(_mm256_movemask_epi8(cp866))));
        signs += static_cast<std::uint32_t>(
            __builtin_popcount(static_cast<unsigned>(_mm256_movemask_epi8(_mm256_slli_epi16(cp866, 1)))));
    }
    counts.nonAscii += nonAscii;
    counts.cp1251Text += blocks * 32 - notText;
    counts.cp866Box += box;
    counts.cp866Signs += signs;
}
#endif

void CountBytes(const unsigned char* s, std::size_t n, CByteCounts& counts) {
    std::size_t i = 0;
#if defined(__x86_64__) || defined(__i386__)
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        CountBlocksAvx2(s, n, i, counts);
#endif
    CountBlocks<CBytes16>(s, n, i, counts);
    for (; i < n; ++i)
        CountByte(s[i], counts);
}
#else
void CountBytes(const unsigned char* s, std::size_t n, CByteCounts& counts) {
    for (std::size_t i = 0; i < n; ++i)
        CountByte(s[i], counts);
}
#endif

}  // namespace

// Finds a `coding` declaration in lines 1 and 2, fed byte by byte: the first match of
// ^[ \t\f]*#.*?coding[:=][ \t]*([-_.a-zA-Z0-9]+) in either line.
class CDeclarationScanner {
public:
    bool Done() const { return m_state == State::Done; }
    const std::optional<std::string>& Name() const { return m_name; }
    long long Line() const { return m_line; }

    void Feed(const char* bytes, std::size_t size) {
        for (std::size_t i = 0; i < size && m_state != State::Done; ++i)
            Step(bytes[i]);
    }
    // The end of the file ends a name in progress.
    void Finish() {
        if (m_state == State::Name)
            m_name = m_collected;
        m_state = State::Done;
    }

private:
    enum class State { LineStart, Comment, AfterWord, AfterSeparator, Name, RestOfLine, Done };
    static constexpr std::string_view kWord = "coding";
    static constexpr std::size_t kLongestName = 64;  // longer ones are unknown all the same

    static bool IsNameChar(char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '_' || c == '.';
    }
    // Within the comment, looks for the word again from `c` on.
    void SearchFrom(char c) {
        m_state = State::Comment;
        m_matched = c == kWord[0] ? 1 : 0;
    }

    void Step(char c) {
        if (c == '\n') {
            if (m_state == State::Name) {
                Finish();
                return;
            }
            if (++m_line > 2) {
                m_state = State::Done;
                return;
            }
            m_state = State::LineStart;
            return;
        }
        switch (m_state) {
        case State::LineStart:
            if (c == '#')
                SearchFrom('\0');
            else if (c != ' ' && c != '\t' && c != '\f')
                m_state = State::RestOfLine;
            break;
        case State::Comment:
            if (c == kWord[m_matched]) {
                if (++m_matched == kWord.size())
                    m_state = State::AfterWord;
            } else {
                SearchFrom(c);
            }
            break;
        case State::AfterWord:
            if (c == ':' || c == '=')
                m_state = State::AfterSeparator;
            else
                SearchFrom(c);
            break;
        case State::AfterSeparator:
            if (IsNameChar(c)) {
                m_collected.assign(1, c);
                m_state = State::Name;
            } else if (c != ' ' && c != '\t') {
                SearchFrom(c);
            }
            break;
        case State::Name:
            if (!IsNameChar(c))
                Finish();
            else if (m_collected.size() < kLongestName)
                m_collected += c;
            break;
        case State::RestOfLine:
        case State::Done:
            break;
        }
    }

    State m_state = State::LineStart;
    std::size_t m_matched = 0;  // characters of the word matched so far
    std::string m_collected;
    std::optional<std::string> m_name;
    long long m_line = 1;
};

namespace {

// Bytes read from a source into one buffer: the unused bytes are [m_begin, m_end).
// Reading stops for good at the end of the source or at its first 0x1A byte.
class CChunkReader {
public:
    // `sniffer`, when given, sees every byte kept (those before the first 0x1A) once, as it is read.
    explicit CChunkReader(CByteSource& source, CEncodingSniffer* sniffer = nullptr)
        : m_source(source), m_sniffer(sniffer), m_buffer(std::make_unique_for_overwrite<char[]>(kFirstChunkSize)),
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
        std::size_t kept = count;
        if (const void* stop = std::memchr(added, kEndOfFile, count)) {
            kept = static_cast<std::size_t>(static_cast<const char*>(stop) - added);
            m_ended = true;
        }
        m_end += kept;
        if (m_sniffer)
            m_sniffer->Feed(std::string_view(added, kept));
        return true;
    }

    // Forgets the unused bytes, so that reading on only feeds the sniffer.
    void Drop() { m_begin = m_end = 0; }

    bool Ended() const { return m_ended; }
    // The next Fill has to make the buffer larger: the unused bytes fill all of it.
    bool Full() const { return Size() == m_capacity; }
    const char* Data() const { return m_buffer.get() + m_begin; }
    std::size_t Size() const { return m_end - m_begin; }
    void Consume(std::size_t count) { m_begin += count; }

private:
    CByteSource& m_source;
    CEncodingSniffer* m_sniffer;
    std::unique_ptr<char[]> m_buffer;  // not cleared: only bytes read are ever looked at
    std::size_t m_capacity;
    std::size_t m_begin = 0;
    std::size_t m_end = 0;
    bool m_ended = false;
    bool m_filled = false;  // the last read filled the whole buffer
};

}  // namespace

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

CEncodingSniffer::CEncodingSniffer() : m_declaration(std::make_unique<CDeclarationScanner>()) {}
CEncodingSniffer::~CEncodingSniffer() = default;

void CEncodingSniffer::Feed(std::string_view bytes) {
    ++m_feeds;
    if (m_finished || m_byteOrderMark || bytes.empty())
        return;
    if (m_startSize < kByteOrderMark.size()) {
        // The first bytes wait until they show whether the mark is there.
        const std::size_t taken = std::min(bytes.size(), kByteOrderMark.size() - m_startSize);
        std::memcpy(m_start + m_startSize, bytes.data(), taken);
        m_startSize += taken;
        if (m_startSize < kByteOrderMark.size())
            return;
        if (std::string_view(m_start, m_startSize) == kByteOrderMark) {
            m_byteOrderMark = true;  // it wins over any declaration
            return;
        }
        Weigh(std::string_view(m_start, m_startSize));
        bytes.remove_prefix(taken);
    }
    Weigh(bytes);
}

void CEncodingSniffer::Weigh(std::string_view bytes) {
    if (!m_declaration->Done()) {
        m_declaration->Feed(bytes.data(), bytes.size());
        if (m_declaration->Done() && m_declaration->Name())
            m_declared = EncodingByName(*m_declaration->Name());
    }
    // A declaration other than cp866 needs no more than lines 1 and 2.
    if (m_declared && *m_declared != CEncoding::Cp866)
        return;
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    CountBytes(s, n, *m_counts);
    if (!m_declared)
        m_utf8.Feed(bytes);
}

bool CEncodingSniffer::Decided() const {
    return m_byteOrderMark || (m_declared && *m_declared != CEncoding::Cp866);
}

bool CEncodingSniffer::Possible(CEncoding encoding) const {
    if (m_byteOrderMark)
        return encoding == CEncoding::Utf8;
    if (m_declared)
        return encoding == *m_declared;
    if (encoding != CEncoding::Utf8)
        return true;
    // A declaration in line 1 or 2 may still make it UTF-8.
    return m_utf8.Valid() || !m_declaration->Done() || m_startSize < kByteOrderMark.size();
}

CEncoding CEncodingSniffer::Finish(CWarnings* warnings) {
    if (!m_finished) {
        if (m_startSize < kByteOrderMark.size() && !m_byteOrderMark) {
            // A file shorter than the mark.
            const std::size_t size = m_startSize;
            m_startSize = kByteOrderMark.size();
            Weigh(std::string_view(m_start, size));
        }
        m_finished = true;
        if (!m_byteOrderMark && !m_declaration->Done()) {
            m_declaration->Finish();
            if (m_declaration->Name())
                m_declared = EncodingByName(*m_declaration->Name());
        }
        const bool utf8 = m_utf8.Finish();
        m_encoding = CEncoding::Cp866;
        if (m_byteOrderMark)
            m_encoding = CEncoding::Utf8;
        else if (m_declared)
            m_encoding = *m_declared;
        else if (utf8 && m_counts->nonAscii > 0)
            m_encoding = CEncoding::Utf8;
        else if (m_counts->nonAscii >= kFewestToWeigh && m_counts->cp1251Text * 20 >= m_counts->nonAscii * 19)
            m_encoding = CEncoding::Cp1251;
    }
    if (warnings) {
        if (!m_byteOrderMark && m_declaration->Name() && !m_declared)
            warnings->Add(m_declaration->Line(), WarningText::UnknownCoding, {*m_declaration->Name()});
        if (m_encoding == CEncoding::Cp866 && m_counts->cp866Box > m_counts->Cp866Letters())
            warnings->Add(1, WarningText::BoxDrawing);
        // Too few bytes to tell cp1251 from cp866: the guess may show the pupil other letters.
        if (m_encoding == CEncoding::Cp866 && !m_byteOrderMark && !m_declared && m_counts->nonAscii > 0 &&
            m_counts->nonAscii < kFewestToWeigh)
            warnings->Add(1, WarningText::ShortDetection, {std::to_string(m_counts->nonAscii)});
    }
    return m_encoding;
}

CEncoding DetectEncoding(CByteSource& source, CWarnings* warnings) {
    CEncodingSniffer sniffer;
    {
        CChunkReader reader(source, &sniffer);
        while (!sniffer.Decided() && reader.Fill())
            reader.Drop();
    }
    source.Rewind();
    return sniffer.Finish(warnings);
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

namespace {

// The first LF in [from, size) of `data`, or `size`. Lines are short: an inline scan 16 bytes at a
// time costs less than a call of memchr for each.
inline std::size_t FindLineEnd(const char* data, std::size_t from, std::size_t size) {
#if defined(__SSE2__)
    const __m128i lineFeed = _mm_set1_epi8('\n');
    for (; size - from >= 16; from += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + from));
        if (const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(block, lineFeed)))
            return from + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(mask)));
    }
#endif
    const void* found = std::memchr(data + from, '\n', size - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - data) : size;
}

// The one line loop: splits what `reader` reads into lines for `emit` until the end, or until
// `emit` or `longLine` returns false (then false). `dropMark`: a leading UTF-8 byte order mark is
// no part of line 1.
bool SplitLines(CChunkReader& reader, bool dropMark, const std::function<bool(std::string_view)>& emit,
                const CLongLineHandler& longLine) {
    if (dropMark) {
        while (reader.Size() < kByteOrderMark.size() && reader.Fill()) {
        }
        if (std::string_view(reader.Data(), reader.Size()).starts_with(kByteOrderMark))
            reader.Consume(kByteOrderMark.size());
    }

    std::size_t scanned = 0;  // bytes of the pending line already known to hold no LF
    for (;;) {
        for (std::size_t length; (length = FindLineEnd(reader.Data(), scanned, reader.Size())) < reader.Size();) {
            const std::size_t consumed = length + 1;
            if (length > 0 && reader.Data()[length - 1] == '\r')
                --length;
            if (!emit(std::string_view(reader.Data(), length)))
                return false;
            reader.Consume(consumed);
            scanned = 0;
        }
        scanned = reader.Size();
        if (longLine && reader.Full() && !longLine(std::string_view(reader.Data(), reader.Size())))
            return false;
        if (!reader.Fill())
            break;
    }
    if (reader.Size() > 0)
        return emit(std::string_view(reader.Data(), reader.Size()));
    return true;
}

}  // namespace

void ReadRawLines(CByteSource& source, CEncoding encoding, const std::function<bool(std::string_view)>& emit,
                  const CLongLineHandler& longLine) {
    CChunkReader reader(source);
    SplitLines(reader, encoding == CEncoding::Utf8, emit, longLine);
}

void ReadRawLinesOnce(CByteSource& source, CEncodingSniffer& sniffer,
                      const std::function<bool(std::string_view)>& emit, const CLongLineHandler& longLine) {
    CChunkReader reader(source, &sniffer);
    // Only a UTF-8 file begins with the mark, so it is dropped before the encoding is known.
    if (SplitLines(reader, true, emit, longLine))
        return;
    // The encoding weighs the whole file, the bytes after the last line wanted too.
    reader.Drop();
    while (!sniffer.Decided() && reader.Fill())
        reader.Drop();
}

std::vector<std::string> ReadAllLines(std::string_view bytes, CEncoding* encoding, CWarnings* warnings) {
    CStringSource source{std::string(bytes)};
    const CEncoding detected = DetectEncoding(source, warnings);
    if (encoding)
        *encoding = detected;
    std::vector<std::string> lines;
    ReadLines(source, detected, [&](std::string_view text) {
        lines.emplace_back(text);
        return true;
    });
    return lines;
}
