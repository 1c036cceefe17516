// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Signed result files: a finishing of a sealed test ends its result file with a line
// "signature\tkvil-mac-1\tOPS\tMEM\tSALT\tMAC": Argon2id's parameters and salt of the seal (not
// secret) and, in hex, a keyed BLAKE2b (crypto_generichash, 32 bytes) under the seal's signing
// subkey over every byte of the file before that line. The teacher's tools derive the key from
// the test's password and those cells alone; without the password nobody makes a signature that
// checks.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include "ResultFile.h"
#include "SealedTest.h"

constexpr std::string_view kSignatureScheme = "kvil-mac-1";

// The cells of the signature line (after "signature\t") for the bytes `covered` under `key`.
std::string SignatureCells(std::string_view covered, const CSignKey& key);
// Gives `record` its signature: over ResultFileBytes of the record without one, which is what
// the file holds before the signature line.
void SignResultRecord(CResultRecord& record, const CSignKey& key);

// The teacher's side: one password, a key derived for each salt and parameters met, once.
// Safe to use from several threads.
class CSignatureChecker {
public:
    explicit CSignatureChecker(CSecret password);
    // Whether `cells` (a signature line's) are a good signature of `covered`. Cells of another
    // scheme, parameters above the cap and a wrong MAC are all false.
    bool Verify(std::string_view covered, std::string_view cells);

private:
    std::mutex m_mutex;
    CSecret m_password;
    std::map<std::string, CSecret> m_keys;  // by the cells of scheme, parameters and salt
};
