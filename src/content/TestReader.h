// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reading a test description file: bytes -> encoding -> decoded lines, streamed in chunks
// so that a huge file is never held whole and reading can stop at the first parse error.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Encoding.h"
#include "Utf8Check.h"
#include "Warnings.h"


// A file that cannot be opened or read; what() is the system's reason.
class CReadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class CByteSource {
public:
    virtual ~CByteSource() = default;
    // Up to `size` bytes into `buffer`; 0 at the end. Throws CReadError on failure.
    virtual std::size_t Read(char* buffer, std::size_t size) = 0;
    // Back to the first byte. Throws CReadError on failure.
    virtual void Rewind() = 0;
};

class CStringSource : public CByteSource {
public:
    explicit CStringSource(std::string bytes) : m_bytes(std::move(bytes)) {}
    std::size_t Read(char* buffer, std::size_t size) override;
    void Rewind() override { m_position = 0; }
private:
    std::string m_bytes;
    std::size_t m_position = 0;
};

// Read only; throws CReadError (with the system's text, or "Not a regular file") when the path is not
// a regular file that can be opened. Opening never blocks.
class CFileSource : public CByteSource {
public:
    explicit CFileSource(const std::string& path);
    // Takes over `fd`, a regular file open for reading (as OpenRegularFile gives it).
    explicit CFileSource(int fd) : m_fd(fd) {}
    ~CFileSource() override;
    CFileSource(const CFileSource&) = delete;
    CFileSource& operator=(const CFileSource&) = delete;
    std::size_t Read(char* buffer, std::size_t size) override;
    void Rewind() override;
private:
    int m_fd = -1;
};

// How many bytes of each kind a file holds, for the rules that weigh the whole file.
struct CByteCounts {
    std::uint64_t nonAscii = 0;
    std::uint64_t cp1251Text = 0;  // cp1251 letters (0xC0-0xFF, Ё, ё) and typographic marks
    std::uint64_t cp866Box = 0;  // box drawing in cp866 (0xB0-0xDF)
    std::uint64_t cp866Signs = 0;  // the signs after the letters in cp866 (0xF8-0xFF)
    std::uint64_t Cp866Letters() const { return nonAscii - cp866Box - cp866Signs; }
};

class CDeclarationScanner;

// The encoding rule of DetectEncoding, fed the file's bytes as they are read (each byte once, in
// order, none from the first 0x1A on), so that one pass can read, split and decide at once.
class CEncodingSniffer {
public:
    CEncodingSniffer();
    ~CEncodingSniffer();
    CEncodingSniffer(const CEncodingSniffer&) = delete;
    CEncodingSniffer& operator=(const CEncodingSniffer&) = delete;
    void Feed(std::string_view bytes);
    // No byte more can change the outcome (a byte order mark, a declaration other than cp866).
    bool Decided() const;
    // Whether the outcome may still be `encoding`: once false, it stays false.
    bool Possible(CEncoding encoding) const;
    // The outcome once every byte has been fed; adds the warnings of DetectEncoding to `warnings`.
    CEncoding Finish(CWarnings* warnings = nullptr);
    // How many times bytes have been fed: Possible can change only when this does.
    std::uint64_t Feeds() const { return m_feeds; }
    // Whether the file begins with the UTF-8 byte order mark (known once three bytes are fed).
    bool ByteOrderMark() const { return m_byteOrderMark; }

private:
    void Weigh(std::string_view bytes);

    char m_start[3] = {};  // the first bytes, until they show whether the mark is there
    std::size_t m_startSize = 0;
    bool m_byteOrderMark = false;
    std::unique_ptr<CDeclarationScanner> m_declaration;
    std::optional<CEncoding> m_declared;
    CUtf8Check m_utf8;  // valid UTF-8 without C1 controls so far
    std::unique_ptr<CByteCounts> m_counts = std::make_unique<CByteCounts>();
    bool m_finished = false;
    CEncoding m_encoding = CEncoding::Cp866;
    std::uint64_t m_feeds = 0;
};

// Decides the encoding from the bytes before the first 0x1A, in this order:
// 1. a UTF-8 byte order mark: UTF-8;
// 2. a comment in line 1 or 2 that declares it as Python and Emacs do, the first match of
//    ^[ \t\f]*#.*?coding[:=][ \t]*([-_.a-zA-Z0-9]+) with a known name (an unknown one is ignored);
// 3. at least one non-ASCII byte, valid UTF-8 throughout, no C1 control (U+0080-U+009F): UTF-8;
// 4. at least 16 non-ASCII bytes, of which at least 95 % are cp1251 letters or its typographic
//    marks: cp1251;
// 5. cp866 otherwise.
// Reads the whole file once in chunks unless the mark or a declaration decides it first; leaves the
// source rewound. Adds to `warnings`, when given: an unknown name declared, and a cp866 reading in
// which box-drawing characters outnumber the letters.
CEncoding DetectEncoding(CByteSource& source, CWarnings* warnings = nullptr);

// Called with the start of a line that has outgrown the read buffer, before more of it is read;
// returning false ends the reading there, and the line itself is not handed out.
using CLongLineHandler = std::function<bool(std::string_view start)>;

// Calls `line` with each decoded line (UTF-8, without its end) until the end of the file, a 0x1A
// byte, or `line` returning false. A line ends at LF; a CR right before the LF is dropped.
// UTF-8 input drops a leading byte order mark and decodes invalid sequences as U+FFFD; cp1251 input
// decodes its one undefined byte (0x98) as U+FFFD.
// `longLine`, when given, sees the decoded start of each line too long for the buffer.
void ReadLines(CByteSource& source, CEncoding encoding, const std::function<bool(std::string_view)>& line,
               const CLongLineHandler& longLine = {});

// The lines as ReadLines splits them, but as bytes in `encoding`, not decoded (the UTF-8 byte
// order mark is dropped all the same); `longLine` sees the undecoded start.
void ReadRawLines(CByteSource& source, CEncoding encoding, const std::function<bool(std::string_view)>& line,
                  const CLongLineHandler& longLine = {});
// ReadRawLines and DetectEncoding in one pass over the bytes: each byte is read once and fed to
// `sniffer` as it is read, before the lines it ends are handed to `emit`; a UTF-8 byte order mark
// is dropped. When `emit` or `longLine` ends the reading, the rest of the file is read on for the
// sniffer alone (unless it has decided), so that the encoding still weighs every byte. Call
// sniffer.Finish() after it.
void ReadRawLinesOnce(CByteSource& source, CEncodingSniffer& sniffer,
                      const std::function<bool(std::string_view)>& emit, const CLongLineHandler& longLine = {});

// Convenience for whole byte strings: detect, then collect every line.
std::vector<std::string> ReadAllLines(std::string_view bytes, CEncoding* encoding = nullptr,
                                      CWarnings* warnings = nullptr);
