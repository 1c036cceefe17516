// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target over the sealed-test reader, header and body. Beyond "no crash, no read past an
// end, no overflow" it checks, and traps otherwise:
// - a header is accepted only with this version and parameters within the cap (so no input makes
//   the reader work or allocate without bound); the file is opened only with libsodium's least
//   parameters, to keep each run quick;
// - nothing the fuzzer makes opens (it knows no key); a seal it found open would have to seal and
//   open again to the same contents;
// - the body container, fed the input as a decrypted body, reads whole or not at all, and what it
//   reads is bounded by the input.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "SealedTest.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CSealHeader header;
    if (ReadSealHeader(bytes, header)) {
        KVIL_CHECK(header.version == kSealVersion);
        KVIL_CHECK(AcceptedSealParams(header.params));
        KVIL_CHECK(header.params.memLimit <= kSealParamsCap.memLimit);
        if (header.params == MinimumSealParams()) {
            const COpenedSeal opened = OpenSealed(bytes, "fuzz");
            KVIL_CHECK(opened.outcome != CSealOutcome::NotSealed);
            if (opened.outcome == CSealOutcome::Opened) {
                KVIL_CHECK(opened.signKey && opened.signKey->key.Size() == kSealSubkeySize);
                const std::string again = SealTest(opened.contents, "fuzz", MinimumSealParams());
                KVIL_CHECK(OpenSealed(again, "fuzz").contents == opened.contents);
            } else {
                KVIL_CHECK(opened.contents == CSealedContents{} && !opened.signKey);
            }
        }
    } else {
        KVIL_CHECK(OpenSealed(bytes, "fuzz").outcome == CSealOutcome::NotSealed);
    }

    CSealedContents contents;
    if (ReadSealedBody(bytes, contents)) {
        std::size_t held = contents.testName.size() + contents.test.size();
        for (const CSealedFile& file : contents.files) {
            KVIL_CHECK(file.name.size() <= kMaxSealedNameSize);
            held += file.name.size() + file.bytes.size();
        }
        KVIL_CHECK(held <= bytes.size());
        KVIL_CHECK(contents.files.size() < kMaxSealedEntries);
    }
    return 0;
}
