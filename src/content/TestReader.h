#pragma once
// Reading a test description file: bytes -> encoding -> decoded lines, streamed in chunks
// so that a huge file is never held whole and reading can stop at the first parse error.
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

enum class CEncoding { Cp866, Utf8 };
const char* EncodingName(CEncoding encoding);  // "cp866" or "utf-8"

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

// Decides the encoding from the bytes before the first 0x1A: UTF-8 when the file starts with the
// byte order mark, or when it holds at least one non-ASCII character, is valid UTF-8 throughout and
// every non-ASCII character is Cyrillic (U+0400-U+04FF) or one of the common typographic marks;
// cp866 otherwise. Stops reading as soon as the answer is known; leaves the source rewound.
CEncoding DetectEncoding(CByteSource& source);

// Called with the start of a line that has outgrown the read buffer, before more of it is read;
// returning false ends the reading there, and the line itself is not handed out.
using CLongLineHandler = std::function<bool(std::string_view start)>;

// Calls `line` with each decoded line (UTF-8, without its end) until the end of the file, a 0x1A
// byte, or `line` returning false. A line ends at LF; a CR right before the LF is dropped.
// UTF-8 input drops a leading byte order mark and decodes invalid sequences as U+FFFD.
// `longLine`, when given, sees the decoded start of each line too long for the buffer.
void ReadLines(CByteSource& source, CEncoding encoding, const std::function<bool(std::string_view)>& line,
               const CLongLineHandler& longLine = {});

// The lines as ReadLines splits them, but as bytes in `encoding`, not decoded (the UTF-8 byte
// order mark is dropped all the same); `longLine` sees the undecoded start.
void ReadRawLines(CByteSource& source, CEncoding encoding, const std::function<bool(std::string_view)>& line,
                  const CLongLineHandler& longLine = {});
// Appends the UTF-8 form of one line read by ReadRawLines.
void AppendDecodedLine(std::string_view raw, CEncoding encoding, std::string& out);

// Convenience for whole byte strings: detect, then collect every line.
std::vector<std::string> ReadAllLines(std::string_view bytes, CEncoding* encoding = nullptr);
