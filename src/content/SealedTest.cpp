// SPDX-License-Identifier: GPL-3.0-or-later
#include "SealedTest.h"

#include <sodium.h>

#include <cstring>
#include <new>
#include <stdexcept>

namespace {

constexpr char kKdfContext[crypto_kdf_CONTEXTBYTES + 1] = "kvilseal";
constexpr std::uint64_t kBodyKeyId = 1;
constexpr std::uint64_t kSignKeyId = 2;
constexpr std::size_t kVersionAt = 8;
constexpr std::size_t kOpsAt = 12;
constexpr std::size_t kMemAt = 20;
constexpr std::size_t kSaltAt = 28;
constexpr std::size_t kNonceAt = 44;
static_assert(kNonceAt + crypto_aead_xchacha20poly1305_ietf_NPUBBYTES == kSealHeaderSize);
static_assert(kSaltAt + kSealSaltSize == kNonceAt && crypto_pwhash_SALTBYTES == kSealSaltSize);
static_assert(crypto_kdf_KEYBYTES == kSealSubkeySize &&
              crypto_aead_xchacha20poly1305_ietf_KEYBYTES == kSealSubkeySize);

void StartSodium() {
    if (sodium_init() < 0)
        throw std::runtime_error("libsodium cannot start");
}

void PutLe(std::string& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) {
        out += static_cast<char>(value & 0xFF);
        value >>= 8;
    }
}

std::uint64_t GetLe(std::string_view in, std::size_t at, int bytes) {
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(in[at + i]);
    return value;
}

const unsigned char* Bytes(std::string_view text) { return reinterpret_cast<const unsigned char*>(text.data()); }

// The seal's key from the password (Argon2id); empty when the parameters are not accepted or the
// derivation fails (out of memory).
CSecret DeriveSealKey(std::string_view password, const CSealSalt& salt, const CSealParams& params) {
    StartSodium();
    if (!AcceptedSealParams(params))
        return {};
    CSecret key(crypto_kdf_KEYBYTES);
    if (crypto_pwhash(key.Data(), key.Size(), password.data(), password.size(), salt.data(), params.opsLimit,
                      static_cast<std::size_t>(params.memLimit), crypto_pwhash_ALG_ARGON2ID13) != 0)
        return {};
    return key;
}

// Subkey `id` of the seal's key.
CSecret Subkey(const CSecret& key, std::uint64_t id) {
    CSecret subkey(kSealSubkeySize);
    crypto_kdf_derive_from_key(subkey.Data(), subkey.Size(), id, kKdfContext, key.Data());
    return subkey;
}

void AppendEntry(std::string& body, std::string_view name, std::string_view bytes) {
    PutLe(body, name.size(), 4);
    body.append(name);
    PutLe(body, bytes.size(), 8);
    body.append(bytes);
}

}  // namespace

bool ReadSealedBody(std::string_view body, CSealedContents& contents) {
    std::size_t at = 0;
    auto take = [&](int bytes, std::uint64_t& value) {
        if (body.size() - at < static_cast<std::size_t>(bytes))
            return false;
        value = GetLe(body, at, bytes);
        at += bytes;
        return true;
    };
    std::uint64_t count = 0;
    if (!take(4, count) || count == 0 || count > kMaxSealedEntries)
        return false;
    for (std::uint64_t i = 0; i < count; ++i) {
        std::uint64_t nameSize = 0;
        if (!take(4, nameSize) || nameSize > kMaxSealedNameSize || body.size() - at < nameSize)
            return false;
        const std::string_view name = body.substr(at, nameSize);
        at += nameSize;
        std::uint64_t size = 0;
        if (!take(8, size) || body.size() - at < size)
            return false;
        const std::string_view bytes = body.substr(at, size);
        at += size;
        if (i == 0) {
            contents.testName = name;
            contents.test = bytes;
        } else {
            contents.files.push_back({std::string(name), std::string(bytes)});
        }
    }
    return at == body.size();
}

CSecret::CSecret(std::size_t size) {
    StartSodium();
    if (size == 0)
        return;
    m_data = static_cast<unsigned char*>(sodium_malloc(size));
    if (!m_data)
        throw std::bad_alloc();
    m_size = size;
    sodium_memzero(m_data, m_size);
}

CSecret::CSecret(std::string_view bytes) : CSecret(bytes.size()) {
    if (!bytes.empty())
        std::memcpy(m_data, bytes.data(), bytes.size());
}

CSecret::~CSecret() { Wipe(); }

CSecret::CSecret(CSecret&& other) noexcept : m_data(other.m_data), m_size(other.m_size) {
    other.m_data = nullptr;
    other.m_size = 0;
}

CSecret& CSecret::operator=(CSecret&& other) noexcept {
    if (this != &other) {
        Wipe();
        m_data = other.m_data;
        m_size = other.m_size;
        other.m_data = nullptr;
        other.m_size = 0;
    }
    return *this;
}

void CSecret::Wipe() {
    if (m_data) {
        sodium_memzero(m_data, m_size);  // sodium_free wipes too; this says so where it matters
        sodium_free(m_data);
    }
    m_data = nullptr;
    m_size = 0;
}

CSecret PasswordFromFileBytes(std::string_view bytes) {
    if (!bytes.empty() && bytes.back() == '\n') {
        bytes.remove_suffix(1);
        if (!bytes.empty() && bytes.back() == '\r')
            bytes.remove_suffix(1);
    }
    return CSecret(bytes);
}

CSealParams MinimumSealParams() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

bool AcceptedSealParams(const CSealParams& params) {
    const CSealParams least = MinimumSealParams();
    return params.opsLimit >= least.opsLimit && params.memLimit >= least.memLimit &&
           params.opsLimit <= kSealParamsCap.opsLimit && params.memLimit <= kSealParamsCap.memLimit;
}

const std::string* CSealedContents::Find(std::string_view name) const {
    for (const CSealedFile& file : files)
        if (file.name == name)
            return &file.bytes;
    return nullptr;
}

std::string SealTest(const CSealedContents& contents, std::string_view password, const CSealParams& params) {
    StartSodium();
    if (!AcceptedSealParams(params))
        throw std::invalid_argument("seal parameters outside what a reader accepts");
    CSealSalt salt;
    randombytes_buf(salt.data(), salt.size());
    std::string sealed(kSealMagic);
    PutLe(sealed, kSealVersion, 4);
    PutLe(sealed, params.opsLimit, 8);
    PutLe(sealed, params.memLimit, 8);
    sealed.append(reinterpret_cast<const char*>(salt.data()), salt.size());
    unsigned char nonce[crypto_aead_xchacha20poly1305_ietf_NPUBBYTES];
    randombytes_buf(nonce, sizeof nonce);
    sealed.append(reinterpret_cast<const char*>(nonce), sizeof nonce);

    std::string body;
    PutLe(body, 1 + contents.files.size(), 4);
    AppendEntry(body, contents.testName, contents.test);
    for (const CSealedFile& file : contents.files)
        AppendEntry(body, file.name, file.bytes);

    CSecret sealKey = DeriveSealKey(password, salt, params);
    if (sealKey.Empty())
        throw std::runtime_error("the key cannot be derived (out of memory?)");
    const CSecret key = Subkey(sealKey, kBodyKeyId);
    sealKey.Wipe();
    const std::size_t headerSize = sealed.size();
    sealed.resize(headerSize + body.size() + crypto_aead_xchacha20poly1305_ietf_ABYTES);
    unsigned long long written = 0;
    crypto_aead_xchacha20poly1305_ietf_encrypt(reinterpret_cast<unsigned char*>(sealed.data()) + headerSize,
                                               &written, Bytes(body), body.size(), Bytes(sealed), headerSize,
                                               nullptr, nonce, key.Data());
    sodium_memzero(body.data(), body.size());
    sealed.resize(headerSize + written);
    return sealed;
}

bool LooksSealed(std::string_view head) {
    // Four bytes tell a seal from a test's text (0x89 then "KVS" starts no test one would write);
    // the rest of the magic is then the reader's to check, so that a damaged one is named as such.
    constexpr std::size_t kTelling = 4;
    return head.size() >= kTelling && head.substr(0, kTelling) == kSealMagic.substr(0, kTelling);
}

bool ReadSealHeader(std::string_view bytes, CSealHeader& header) {
    if (bytes.size() < kSealHeaderSize + crypto_aead_xchacha20poly1305_ietf_ABYTES ||
        bytes.substr(0, kSealMagic.size()) != kSealMagic)
        return false;
    header.version = static_cast<std::uint32_t>(GetLe(bytes, kVersionAt, 4));
    header.params = {GetLe(bytes, kOpsAt, 8), GetLe(bytes, kMemAt, 8)};
    std::memcpy(header.salt.data(), bytes.data() + kSaltAt, kSealSaltSize);
    return header.version == kSealVersion && AcceptedSealParams(header.params);
}

COpenedSeal OpenSealed(std::string_view bytes, std::string_view password) {
    COpenedSeal opened;
    CSealHeader header;
    if (bytes.size() > kMaxSealedSize || !ReadSealHeader(bytes, header))
        return opened;
    opened.outcome = CSealOutcome::WrongPassword;
    CSecret sealKey = DeriveSealKey(password, header.salt, header.params);
    if (sealKey.Empty())
        return opened;
    CSecret key = Subkey(sealKey, kBodyKeyId);
    const std::string_view cipher = bytes.substr(kSealHeaderSize);
    // The plain body lives in guarded memory while it is read into the contents.
    CSecret body(cipher.size() - crypto_aead_xchacha20poly1305_ietf_ABYTES);
    unsigned long long size = 0;
    unsigned char empty = 0;
    const int failed = crypto_aead_xchacha20poly1305_ietf_decrypt(
        body.Empty() ? &empty : body.Data(), &size, nullptr, Bytes(cipher), cipher.size(), Bytes(bytes),
        kSealHeaderSize, Bytes(bytes.substr(kNonceAt)), key.Data());
    key.Wipe();
    if (failed != 0 || !ReadSealedBody(body.View(), opened.contents)) {
        // An authenticated body that is no whole container was sealed by another program: no test.
        opened.contents = {};
        return opened;
    }
    auto signKey = std::make_shared<CSignKey>();
    signKey->key = Subkey(sealKey, kSignKeyId);
    sealKey.Wipe();
    signKey->params = header.params;
    signKey->salt = header.salt;
    opened.signKey = std::move(signKey);
    opened.outcome = CSealOutcome::Opened;
    return opened;
}

CSecret DeriveSignKey(std::string_view password, const CSealSalt& salt, const CSealParams& params) {
    const CSecret key = DeriveSealKey(password, salt, params);
    return key.Empty() ? CSecret() : Subkey(key, kSignKeyId);
}
