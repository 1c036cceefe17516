// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// One loaded test: a test file's bytes read once, by the reader of the file's format, and all the
// program needs of it in one value. Every caller (the window, --check, --dump, the benchmarks, the
// fuzzer) loads through here; a new format (a sealed test, an imported bank) is one row of the
// table of formats in TestLoader.cpp.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Directives.h"
#include "PictureSource.h"
#include "Question.h"
#include "SealedTest.h"
#include "TestParser.h"
#include "TestReader.h"
#include "Warnings.h"

struct CLoadedTest {
    CQuestionList questions;  // those read before the first error
    CDirectives directives;  // of the lines read (an error ends the reading)
    std::vector<CWarning> warnings;  // in line order
    CEncoding encoding = CEncoding::Cp866;
    std::optional<CParseError> error;  // the first; the questions before it are kept
    std::string digest;  // TestDigest of the questions and the directives' settings
    // A sealed test's files (its pictures, by the names the test gives them); null for a test
    // read from its own file, whose files lie beside it. The test's own bytes are not kept.
    std::shared_ptr<const CSealedContents> sealed;
    // A sealed test's signing subkey: its results are signed with it until the try is handed in.
    std::shared_ptr<CSignKey> signKey;
    // Where the view reads the pictures it shows; null for a test loaded without pictures.
    std::shared_ptr<const CPictureSource> pictures;
};

// What a caller may want besides the test: the lines as read, undecoded (each is handed out before
// it is parsed; a faulty line too long for the read buffer is handed out as the start that showed
// the fault). The lines are in the encoding the test gets, known only once all are read.
// Every picture is read and checked through `pictures` once the encoding of its name is known; the
// first that cannot be shown ends the reading at its line, as a parse error does, and the file is
// read again up to there (`restart` is called before, so that a caller of `line` starts over).
struct CLoadHooks {
    std::function<void(std::string_view raw)> line;
    // A sealed test's password into `password`; `again` after one that did not open it. False: the
    // user gives none (the loader throws CNoPasswordError). Unset: a sealed test cannot be opened.
    std::function<bool(bool again, CSecret& password)> password;
    // Called before the file is read a second time, up to a picture that cannot be shown.
    std::function<void()> restart;
    // Where the pictures come from and who checks them; a sealed test's own pictures come from its
    // seal, whatever source is given here.
    CPictureAccess pictures;
};

// Loads the test at `path` (only a regular file, opened once, never blocking), its pictures from
// the files of its folder checked by `checker` (without one, a picture is a fault). Throws
// CReadError with the system's reason when it cannot be opened or read. A sealed test throws
// CNotSealedError when it is none Kvil can read, CWrongPasswordError or CNoPasswordError as the
// password hook decides (see CLoadHooks::password).
CLoadedTest LoadTestFile(const std::string& path, const CPictureChecker* checker = nullptr);
// Loads the test `source` holds, reading its bytes once. Throws CReadError when reading fails.
CLoadedTest LoadTestFrom(CByteSource& source, const CLoadHooks& hooks = {});
// The same for figures that need no whole test: each question is handed to `question` once it is
// complete, with its kinds and points but no texts (the encoding that decodes them is known only
// at the end), and none is kept (the question handed out lives only for the call: nothing is
// allocated per question). The result has no questions and no digest; memory stays small
// however large the test is. Its pictures are checked as LoadTestFrom checks them; after a picture
// that cannot be shown, the questions handed out may go on past its line (the error says where).
CLoadedTest StreamTest(CByteSource& source, const std::function<void(const CQuestion&)>& question,
                       const CLoadHooks& hooks = {});
