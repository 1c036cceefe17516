#pragma once
// Reading a test description file: bytes -> encoding -> decoded lines, streamed in chunks
// so that a huge file is never held whole and reading can stop at the first parse error.
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Encoding.h"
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
    ~CFileSource() override;
    CFileSource(const CFileSource&) = delete;
    CFileSource& operator=(const CFileSource&) = delete;
    std::size_t Read(char* buffer, std::size_t size) override;
    void Rewind() override;
private:
    int m_fd = -1;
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

// Convenience for whole byte strings: detect, then collect every line.
std::vector<std::string> ReadAllLines(std::string_view bytes, CEncoding* encoding = nullptr,
                                      CWarnings* warnings = nullptr);
