// SPDX-License-Identifier: GPL-3.0-or-later
#include "SignedResult.h"

#include <sodium.h>

#include <charconv>
#include <vector>

namespace {

constexpr std::size_t kMacSize = 32;
// Each new salt costs a derivation of the seal's key; a folder of one class holds a few tests, and
// a hostile folder of thousands of salts must not cost thousands of them.
constexpr std::size_t kMaxKeys = 16;

std::string Hex(const unsigned char* bytes, std::size_t size) {
    std::string hex(size * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), bytes, size);
    hex.pop_back();
    return hex;
}

bool FromHex(std::string_view hex, unsigned char* bytes, std::size_t size) {
    if (hex.size() != size * 2)
        return false;
    std::size_t written = 0;
    return sodium_hex2bin(bytes, size, hex.data(), hex.size(), nullptr, &written, nullptr) == 0 && written == size;
}

bool ParseNumber(std::string_view text, std::uint64_t& value) {
    if (text.empty() || text.size() > 20 || text.front() == '0')
        return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

void Mac(std::string_view covered, const CSecret& key, unsigned char (&mac)[kMacSize]) {
    crypto_generichash(mac, kMacSize, reinterpret_cast<const unsigned char*>(covered.data()), covered.size(),
                       key.Data(), key.Size());
}

std::vector<std::string_view> Cells(std::string_view line) {
    std::vector<std::string_view> cells;
    for (;;) {
        const std::size_t tab = line.find('\t');
        cells.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos)
            return cells;
        line.remove_prefix(tab + 1);
    }
}

}  // namespace

std::string SignatureCells(std::string_view covered, const CSignKey& key) {
    unsigned char mac[kMacSize];
    Mac(covered, key.key, mac);
    std::string cells(kSignatureScheme);
    cells.append("\t").append(std::to_string(key.params.opsLimit));
    cells.append("\t").append(std::to_string(key.params.memLimit));
    cells.append("\t").append(Hex(key.salt.data(), key.salt.size()));
    cells.append("\t").append(Hex(mac, sizeof mac));
    return cells;
}

void SignResultRecord(CResultRecord& record, const CSignKey& key) {
    record.signature.clear();
    record.signature = SignatureCells(ResultFileBytes(record), key);
}

CSignatureChecker::CSignatureChecker(CSecret password) : m_password(std::move(password)) {}

bool CSignatureChecker::Verify(std::string_view covered, std::string_view cells) {
    const std::vector<std::string_view> parts = Cells(cells);
    if (parts.size() != 5 || parts[0] != kSignatureScheme)
        return false;
    CSealParams params;
    CSealSalt salt;
    unsigned char mac[kMacSize];
    if (!ParseNumber(parts[1], params.opsLimit) || !ParseNumber(parts[2], params.memLimit) ||
        !AcceptedSealParams(params) || !FromHex(parts[3], salt.data(), salt.size()) ||
        !FromHex(parts[4], mac, sizeof mac))
        return false;
    const std::string id = std::string(cells.substr(0, cells.size() - parts[4].size()));
    unsigned char expected[kMacSize];
    {
        const std::lock_guard lock(m_mutex);
        auto found = m_keys.find(id);
        if (found == m_keys.end()) {
            if (m_keys.size() >= kMaxKeys)
                return false;
            CSecret key = DeriveSignKey(m_password.View(), salt, params);
            if (key.Empty())
                return false;
            found = m_keys.emplace(id, std::move(key)).first;
        }
        Mac(covered, found->second, expected);
    }
    return sodium_memcmp(mac, expected, kMacSize) == 0;
}
