// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The digest of a test: one hash that names what a pupil is shown and how it is scored, so that a
// result can say which test it belongs to. Defined here alone.
#include <cstddef>
#include <memory>
#include <string>

#include "Directives.h"
#include "Question.h"

// BLAKE2b (libsodium's generic hash, 32 bytes) as 64 lowercase hex digits, over this serialisation,
// where str(s) is s's byte count as 8 bytes little-endian then its bytes, and int(n) is n as 8
// bytes little-endian two's complement:
//   str("kvil test digest 1")
//   int(number of questions), then per question in file order:
//     str(type word: "RADIO" or "CHECK"), int(number of items), then per item in file order:
//       str(kind: "TEXT", "CASE" or "ITEM"), str(text as kept: UTF-8, in capitals),
//       int(points if checked), int(points if not checked)
//   int(number of grade steps), then per step in file order: str(mark), int(lowest total)
//   int(navigation 0/1), int(shuffle answers 0/1), int(shuffle questions 0/1), int(time in minutes)
// Every field has its length or a fixed size, so no two tests serialise alike. Comments, blank
// lines, layout, letter case of the texts, the file's encoding and the journal folder (where
// results go, not what is shown or scored) do not change it.
std::string TestDigest(const CQuestionList& questions, const CTestSettings& settings);

// The same digest a question at a time, for a caller that goes over the questions anyway: the
// number of questions first, then each in file order, then the settings.
class CTestDigest {
public:
    explicit CTestDigest(std::size_t questions);
    ~CTestDigest();
    CTestDigest(const CTestDigest&) = delete;
    CTestDigest& operator=(const CTestDigest&) = delete;
    void Add(const CQuestion& question);
    // The digest; nothing more may be added.
    std::string Finish(const CTestSettings& settings);

private:
    struct CState;
    std::unique_ptr<CState> m_state;
};
