// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the console commands read a test file: its pictures from its folder, a sealed test's
// password from the command's source, and what cannot be read reported on the error stream.
#include <exception>
#include <optional>
#include <ostream>
#include <string>
#include <utility>

#include "MessageText.h"
#include "PictureChecker.h"
#include "SealCommand.h"
#include "TestLoader.h"
#include "TestReader.h"

// Runs `read` on a source for `file`; when the file cannot be opened or read, reports why on `err`
// and returns nothing.
template <typename Read>
auto ReadFile(const std::string& file, std::ostream& err, Read read)
    -> std::optional<decltype(read(std::declval<CFileSource&>()))> {
    try {
        CFileSource source(file);
        return read(source);
    } catch (const CSealError& e) {
        err << file << ": " << MessageUtf8(e.Message()) << '\n';
        return std::nullopt;
    } catch (const std::exception& e) {
        // CReadError carries the system's reason; anything else (out of memory on a
        // pathological file) is reported the same way rather than ending the program.
        err << file << ": " << e.what() << '\n';
        return std::nullopt;
    }
}

// The pictures of the test file `file`: files of its folder, checked by `checker`.
CPictureAccess PicturesOf(const std::string& file, const CPictureChecker& checker);

// The hooks of a console command: a sealed test's password from `password` (none: a sealed test
// cannot be opened).
CLoadHooks ConsoleHooks(CConsolePassword* password, std::ostream& err);

// The whole test `source` holds, read from the file `file`, with its pictures.
CLoadedTest LoadWhole(CByteSource& source, CLoadHooks hooks, const std::string& file);

// The whole test at `file`, or nothing when it cannot be read (said on `err`).
std::optional<CLoadedTest> LoadConsoleTest(const std::string& file, std::ostream& err, CConsolePassword* password);
