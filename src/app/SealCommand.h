// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The console's side of sealed tests: `kvil --seal TEST.kvil [-o OUT] [--password-file FILE]`, and
// the password of every console command that reads a sealed test or signed results.
#include <iosfwd>
#include <string>
#include <vector>

#include "SealedTest.h"

// A console command's password: from a file (one trailing newline is not part of it), or asked on
// the terminal without echo.
class CConsolePassword {
public:
    CConsolePassword() = default;
    explicit CConsolePassword(std::string file) : m_file(std::move(file)) {}
    // Whether --password-file named a file.
    bool FromFile() const { return !m_file.empty(); }
    // For CLoadHooks::password: the file's password (a second ask throws CWrongPasswordError), or
    // the terminal's, asked again after a wrong one up to three times. False: none can be had
    // (no terminal, or it ended). A file that cannot be read throws CReadError.
    bool Ask(bool again, CSecret& password, std::ostream& err);

private:
    std::string m_file;
    int m_asked = 0;
};

// Takes "--password-file FILE" out of `operands`; false when the switch lacks its file or comes twice.
bool TakePasswordFile(std::vector<std::string>& operands, CConsolePassword& password);

// Reads a line from the terminal (/dev/tty) without echo, after `prompt`; false without a terminal.
bool ReadTerminalPassword(const char* prompt, CSecret& password);

// kvil --seal: 0 written, 1 the test has an error or the passwords differ, 2 a file cannot be read
// or written, 64 (as a usage error) for a wrong command line.
int RunSeal(std::vector<std::string> operands, std::ostream& out, std::ostream& err);

// The names of the files a test's lines name with @PICTURE "FILE" (decoded lines, in file order,
// each once).
std::vector<std::string> PictureNames(const std::vector<std::string>& lines);
