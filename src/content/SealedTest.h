// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A sealed test: the test's bytes and every file it names, encrypted and authenticated under a key
// derived from a password, so that a pupil with a text editor or a copy taken home reads nothing.
// The README describes the format field by field. All of it is libsodium's: Argon2id for the
// password, XChaCha20-Poly1305 for the body, crypto_kdf for the subkeys.
//
//   offset size  field
//   0      8     magic "\x89KVS\r\n\x1a\n"
//   8      4     format version, little-endian (1)
//   12     8     Argon2id opslimit, little-endian
//   20     8     Argon2id memlimit in bytes, little-endian
//   28     16    Argon2id salt
//   44     24    XChaCha20-Poly1305 nonce
//   68     ...   the encrypted body and its 16-byte tag; the 68 header bytes are its additional data
//
// The body: a count of entries (4 bytes), then per entry the length of its name (4 bytes), the name
// (UTF-8), the length of its bytes (8 bytes) and the bytes; all little-endian. The first entry is
// the test (named as its file), the others the files it names (by the name the test gives them).
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Message.h"
#include "TestReader.h"

// Bytes in sodium_malloc memory (guarded pages, kept out of swap where the system allows), wiped
// when freed. Moves, never copies.
class CSecret {
public:
    CSecret() = default;
    explicit CSecret(std::size_t size);
    explicit CSecret(std::string_view bytes);
    ~CSecret();
    CSecret(CSecret&& other) noexcept;
    CSecret& operator=(CSecret&& other) noexcept;
    CSecret(const CSecret&) = delete;
    CSecret& operator=(const CSecret&) = delete;

    unsigned char* Data() { return m_data; }
    const unsigned char* Data() const { return m_data; }
    std::size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }
    std::string_view View() const { return {reinterpret_cast<const char*>(m_data), m_size}; }
    // Wipes and frees the bytes: the secret is empty after.
    void Wipe();

private:
    unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
};

// A password as a file holds it: the bytes, less one trailing newline (LF or CR LF).
CSecret PasswordFromFileBytes(std::string_view bytes);

// Argon2id's work and memory.
struct CSealParams {
    std::uint64_t opsLimit = 0;
    std::uint64_t memLimit = 0;  // bytes
    bool operator==(const CSealParams&) const = default;
};
// What a new seal gets: about 0.5 s and 128 MiB on a school computer.
constexpr CSealParams kDefaultSealParams{3, 128u << 20};
// libsodium's least (a test's seal is quick to open; never for a real test).
CSealParams MinimumSealParams();
// A reader refuses anything above these, so a hostile header cannot make it work or allocate
// without bound.
constexpr CSealParams kSealParamsCap{10, 256u << 20};
// Whether a reader accepts `params`: libsodium's least at least, the cap at most.
bool AcceptedSealParams(const CSealParams& params);

constexpr std::size_t kSealSaltSize = 16;
using CSealSalt = std::array<unsigned char, kSealSaltSize>;
constexpr std::uint32_t kSealVersion = 1;
constexpr std::string_view kSealMagic{"\x89KVS\r\n\x1a\n", 8};
constexpr std::size_t kSealHeaderSize = 68;
// A sealed test with its pictures still fits many times over.
constexpr std::size_t kMaxSealedSize = std::size_t(1) << 30;
constexpr std::size_t kMaxSealedEntries = 10000;
constexpr std::size_t kMaxSealedNameSize = 4096;

// The messages of a seal that does not open.
constexpr CTextId kNotSealedText =
    KVIL_TRANSLATE_NOOP("SealedTest", "это не запечатанный тест, который Kvil может прочесть");
constexpr CTextId kWrongPasswordText = KVIL_TRANSLATE_NOOP("SealedTest", "Неверный пароль или файл изменён");
constexpr CTextId kNoPasswordText = KVIL_TRANSLATE_NOOP("SealedTest", "пароль теста не дан");

struct CSealedFile {
    std::string name;  // as the test names it, UTF-8
    std::string bytes;
    bool operator==(const CSealedFile&) const = default;
};

// What a seal holds: the test and the files it names.
struct CSealedContents {
    std::string testName;  // the test file's name
    std::string test;  // its bytes, as written
    std::vector<CSealedFile> files;
    // The bytes of the file named `name`; nullptr when the seal holds none.
    const std::string* Find(std::string_view name) const;
    bool operator==(const CSealedContents&) const = default;
};

// The signing subkey of an opened seal, with the seal's salt and parameters that go beside each
// signature. Lives in sodium_malloc memory until Wipe (the try is handed in).
struct CSignKey {
    CSecret key;
    CSealParams params;
    CSealSalt salt{};
};

// The sealed file of `contents` under `password` with Argon2id's `params` (a fresh salt and nonce).
std::string SealTest(const CSealedContents& contents, std::string_view password,
                     const CSealParams& params = kDefaultSealParams);

// Whether a file's first bytes (as many as it has, up to the magic's length) are a seal's: the
// loader hands such a file to OpenSealed.
bool LooksSealed(std::string_view head);

struct CSealHeader {
    std::uint32_t version = 0;
    CSealParams params;
    CSealSalt salt{};
};
// The header of `bytes`; false when it is not a seal this reader can read (too short, another
// magic, a later version, parameters outside what it accepts).
bool ReadSealHeader(std::string_view bytes, CSealHeader& header);

enum class CSealOutcome {
    Opened,
    NotSealed,  // kNotSealedText
    WrongPassword,  // kWrongPasswordText: a wrong password and an altered file cannot be told apart
};
struct COpenedSeal {
    CSealOutcome outcome = CSealOutcome::NotSealed;
    CSealedContents contents;
    std::shared_ptr<CSignKey> signKey;  // with Opened
};
// The entries of a decrypted body into `contents`; false when it is not one whole container (an
// honest seal's always is).
bool ReadSealedBody(std::string_view body, CSealedContents& contents);

// Opens the sealed file `bytes` with `password`; the key and the derived keys are wiped before it
// returns.
COpenedSeal OpenSealed(std::string_view bytes, std::string_view password);

// The two subkeys of a seal's key (crypto_kdf, context "kvilseal"): 1 encrypts the body, 2 signs
// results. Both are kSubkeySize bytes.
constexpr std::size_t kSealSubkeySize = 32;
// The signing subkey for `password` with a seal's salt and parameters (Argon2id, then crypto_kdf);
// empty when the parameters are not accepted or the derivation fails.
CSecret DeriveSignKey(std::string_view password, const CSealSalt& salt, const CSealParams& params);

// A sealed test that does not open; what() is the Russian of Message().
class CSealError : public CReadError {
public:
    explicit CSealError(CTextId id) : CReadError(CMessage(id).Russian()), m_message(id) {}
    const CMessage& Message() const { return m_message; }

private:
    CMessage m_message;
};
// Thrown by the loader for a file that starts as a seal but is none it can read.
class CNotSealedError : public CSealError {
public:
    CNotSealedError() : CSealError(kNotSealedText) {}
};
// Thrown by the loader when no password was given for a sealed test (the user gave up).
class CNoPasswordError : public CSealError {
public:
    CNoPasswordError() : CSealError(kNoPasswordText) {}
};
// Thrown by the loader when the password did not open the seal and none other is asked for.
class CWrongPasswordError : public CSealError {
public:
    CWrongPasswordError() : CSealError(kWrongPasswordText) {}
};
