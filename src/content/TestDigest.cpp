// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestDigest.h"

#include <sodium.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <string_view>

namespace {

// The bytes gather in a buffer and go to the hash a buffer at a time: the same digest as
// hashing each value on its own, at a fraction of the calls.
class CDigestWriter {
public:
    CDigestWriter() {
        if (sodium_init() < 0)
            throw std::runtime_error("libsodium cannot start");
        crypto_generichash_init(&m_state, nullptr, 0, crypto_generichash_BYTES);
    }
    void Int(std::int64_t value) {
        unsigned char bytes[8];
        auto bits = static_cast<std::uint64_t>(value);
        if constexpr (std::endian::native == std::endian::little) {
            std::memcpy(bytes, &bits, sizeof bytes);
        } else {
            for (unsigned char& byte : bytes) {
                byte = static_cast<unsigned char>(bits & 0xFF);
                bits >>= 8;
            }
        }
        Add(bytes, sizeof bytes);
    }
    void Str(std::string_view text) {
        Int(static_cast<std::int64_t>(text.size()));
        Add(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    }
    std::string Hex() {
        Flush();
        unsigned char hash[crypto_generichash_BYTES];
        crypto_generichash_final(&m_state, hash, sizeof hash);
        char hex[crypto_generichash_BYTES * 2 + 1];
        sodium_bin2hex(hex, sizeof hex, hash, sizeof hash);
        return std::string(hex, crypto_generichash_BYTES * 2);
    }
private:
    void Add(const unsigned char* bytes, std::size_t size) {
        if (size == 0)
            return;
        if (m_size + size > sizeof m_buffer) {
            Flush();
            if (size > sizeof m_buffer) {
                crypto_generichash_update(&m_state, bytes, size);
                return;
            }
        }
        std::memcpy(m_buffer + m_size, bytes, size);
        m_size += size;
    }
    void Flush() {
        crypto_generichash_update(&m_state, m_buffer, m_size);
        m_size = 0;
    }

    crypto_generichash_state m_state;
    unsigned char m_buffer[1 << 14];
    std::size_t m_size = 0;
};

std::string_view KindName(CItemKind kind) {
    switch (kind) {
    case CItemKind::Text:
        return "TEXT";
    case CItemKind::Radio:
        return "CASE";
    case CItemKind::Check:
        return "ITEM";
    case CItemKind::Picture:
        return "PICTURE";
    case CItemKind::Answer:
        return "ANSWER";
    }
    return "?";
}

}  // namespace

struct CTestDigest::CState {
    CDigestWriter out;
};

CTestDigest::CTestDigest(std::size_t questions) : m_state(std::make_unique<CState>()) {
    m_state->out.Str("kvil test digest 1");
    m_state->out.Int(static_cast<std::int64_t>(questions));
}

CTestDigest::~CTestDigest() = default;

void CTestDigest::Add(const CQuestion& question) {
    CDigestWriter& out = m_state->out;
    out.Str(QuestionTypeName(question.m_type));
    out.Int(static_cast<std::int64_t>(question.ItemCount()));
    for (std::size_t i = 0; i < question.ItemCount(); ++i) {
        out.Str(KindName(question.Kind(i)));
        out.Str(question.Text(i));
        out.Int(question.PointsChecked(i));
        out.Int(question.PointsUnchecked(i));
        // Only items of the newer kinds add more, so that the digest of every older test stays.
        if (const CPicture* picture = question.PictureAt(i))
            out.Str(picture->file);
        if (i < question.m_tolerances.size()) {
            std::uint64_t bits = 0;
            static_assert(sizeof bits == sizeof question.m_tolerances[i]);
            std::memcpy(&bits, &question.m_tolerances[i], sizeof bits);
            out.Int(static_cast<std::int64_t>(bits));
        }
    }
}

std::string CTestDigest::Finish(const CTestSettings& settings) {
    CDigestWriter& out = m_state->out;
    out.Int(static_cast<std::int64_t>(settings.grades.size()));
    for (const CGradeStep& step : settings.grades) {
        out.Str(step.mark);
        out.Int(step.minimum);
    }
    out.Int(settings.navigation);
    out.Int(settings.shuffleAnswers);
    out.Int(settings.shuffleQuestions);
    out.Int(settings.timeMinutes);
    // Only a test with pools hashes them, so the digest of every other test stays what it was.
    if (!settings.draws.empty()) {
        out.Str("draws");
        out.Int(static_cast<std::int64_t>(settings.draws.size()));
        for (const CDrawMark& mark : settings.draws) {
            out.Int(static_cast<std::int64_t>(mark.first));
            out.Int(mark.count);
        }
    }
    return out.Hex();
}

std::string TestDigest(const CQuestionList& questions, const CTestSettings& settings) {
    CTestDigest digest(questions.size());
    for (const auto& question : questions)
        digest.Add(*question);
    return digest.Finish(settings);
}
