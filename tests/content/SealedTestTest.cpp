// SPDX-License-Identifier: GPL-3.0-or-later
#include "SealedTest.h"

#include <gtest/gtest.h>

#include "FakePictures.h"

#include <string>
#include <vector>

#include "TestLoader.h"

namespace {

const std::string kTest =
    "@QUESTION RADIO\r\n"
    "@TEXT \"Где Волга?\"\r\n"
    "@CASE 1 \"В России\"\r\n"
    "@CASE 0 \"В Чили\"\r\n";

CSealedContents Contents() {
    CSealedContents contents;
    contents.testName = "rivers.kvil";
    contents.test = kTest;
    contents.files = {{"maps/volga.png", std::string("\x89PNG\r\n\x1a\n\0\1\2", 11)}, {"empty.png", ""}};
    return contents;
}

const std::string& Sealed() {
    static const std::string sealed = SealTest(Contents(), "пароль", MinimumSealParams());
    return sealed;
}

// A password hook that gives `passwords` in turn and records whether each ask came again.
struct CPasswords {
    std::vector<std::string> passwords;
    std::vector<bool> asked;
    CLoadHooks Hooks() {
        CLoadHooks hooks;
        hooks.password = [this](bool again, CSecret& password) {
            asked.push_back(again);
            if (asked.size() > passwords.size())
                return false;
            password = CSecret(passwords[asked.size() - 1]);
            return true;
        };
        return hooks;
    }
};

CLoadedTest Load(const std::string& bytes, CPasswords& passwords) {
    CStringSource source(bytes);
    return LoadTestFrom(source, passwords.Hooks());
}

void PutLe(std::string& bytes, std::size_t at, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i, value >>= 8)
        bytes[at + i] = static_cast<char>(value & 0xFF);
}

}  // namespace

TEST(SealedTest, OpensWithItsPasswordToTheSameTestAndFiles) {
    const COpenedSeal opened = OpenSealed(Sealed(), "пароль");
    ASSERT_EQ(opened.outcome, CSealOutcome::Opened);
    EXPECT_EQ(opened.contents, Contents());
    ASSERT_NE(opened.signKey, nullptr);
    EXPECT_EQ(opened.signKey->key.Size(), kSealSubkeySize);
    EXPECT_EQ(opened.signKey->params, MinimumSealParams());
    // The test's text is nowhere in the sealed file.
    EXPECT_EQ(Sealed().find("QUESTION"), std::string::npos);
    EXPECT_EQ(Sealed().find("PNG"), std::string::npos);
}

TEST(SealedTest, TheLoaderReadsASealedTestAsItsPlainTextWithItsPictures) {
    CPasswords passwords{{"пароль"}};
    const CLoadedTest sealed = Load(Sealed(), passwords);
    CStringSource plainSource(kTest);
    const CLoadedTest plain = LoadTestFrom(plainSource);
    EXPECT_EQ(passwords.asked, std::vector<bool>{false});
    EXPECT_FALSE(plain.error);
    EXPECT_FALSE(sealed.error);
    EXPECT_EQ(sealed.questions.size(), 1u);
    EXPECT_EQ(sealed.digest, plain.digest);
    ASSERT_NE(sealed.sealed, nullptr);
    ASSERT_NE(sealed.sealed->Find("maps/volga.png"), nullptr);
    EXPECT_EQ(*sealed.sealed->Find("maps/volga.png"), Contents().files[0].bytes);
    EXPECT_EQ(sealed.sealed->Find("volga.png"), nullptr);
    EXPECT_TRUE(sealed.sealed->test.empty());  // the plain text is not kept
    ASSERT_NE(sealed.signKey, nullptr);
    EXPECT_EQ(plain.sealed, nullptr);
    EXPECT_EQ(plain.signKey, nullptr);
}

// The pictures a sealed test names come from its seal, never from files beside it: a picture the
// seal does not hold is a fault on its line even where a file of that name would be found.
TEST(SealedTest, ASealedTestsPicturesComeFromItsSeal) {
    CSealedContents contents;
    contents.testName = "map.kvil";
    contents.test = "@QUESTION RADIO\r\n@PICTURE \"maps/volga.png\" \"Волга\"\r\n@CASE 1 \"Да\"\r\n";
    contents.files = {{"maps/volga.png", "PIC 400 300"}};
    const std::string sealed = SealTest(contents, "пароль", MinimumSealParams());
    CFakePictures beside;  // what a folder next to the sealed file would hold
    beside.source->files["maps/volga.png"] = "PIC 10 10";
    beside.source->files["maps/other.png"] = "PIC 10 10";
    CPasswords passwords{{"пароль"}};
    CLoadHooks hooks = passwords.Hooks();
    hooks.pictures = beside.Access();
    CStringSource source(sealed);
    const CLoadedTest test = LoadTestFrom(source, hooks);
    ASSERT_FALSE(test.error) << test.error->Text();
    ASSERT_NE(test.pictures, nullptr);
    EXPECT_EQ(test.pictures->Read("maps/volga.png").bytes, "PIC 400 300");
    EXPECT_EQ(beside.source->reads, 0);

    contents.test += "@PICTURE \"maps/other.png\"\r\n";
    const std::string missing = SealTest(contents, "пароль", MinimumSealParams());
    CPasswords again{{"пароль"}};
    CLoadHooks missingHooks = again.Hooks();
    missingHooks.pictures = beside.Access();
    CStringSource missingSource(missing);
    const CLoadedTest faulty = LoadTestFrom(missingSource, missingHooks);
    ASSERT_TRUE(faulty.error);
    EXPECT_EQ(faulty.error->line, 4);
    EXPECT_EQ(beside.source->reads, 0);
}

TEST(SealedTest, AWrongPasswordIsAskedAgainUntilTheRightOneOrNone) {
    CPasswords right{{"не тот", "пароль"}};
    EXPECT_EQ(Load(Sealed(), right).questions.size(), 1u);
    EXPECT_EQ(right.asked, (std::vector<bool>{false, true}));

    CPasswords none{{"не тот"}};
    EXPECT_THROW(Load(Sealed(), none), CNoPasswordError);
    EXPECT_EQ(none.asked, (std::vector<bool>{false, true}));
    EXPECT_EQ(OpenSealed(Sealed(), "Пароль").outcome, CSealOutcome::WrongPassword);
    EXPECT_EQ(OpenSealed(Sealed(), "").outcome, CSealOutcome::WrongPassword);
    // Without a way to ask, a sealed test cannot be opened.
    CStringSource source(Sealed());
    EXPECT_THROW(LoadTestFrom(source), CWrongPasswordError);
}

TEST(SealedTest, EveryByteChangedGivesOneOfTheTwoMessagesAndNeverATest) {
    const std::string& sealed = Sealed();
    for (std::size_t at = 0; at < sealed.size(); ++at) {
        std::string changed = sealed;
        changed[at] = static_cast<char>(changed[at] ^ 0xFF);
        const COpenedSeal opened = OpenSealed(changed, "пароль");
        EXPECT_NE(opened.outcome, CSealOutcome::Opened) << "byte " << at;
        EXPECT_TRUE(opened.contents.test.empty() && opened.contents.files.empty()) << "byte " << at;
        EXPECT_EQ(opened.signKey, nullptr);
        // What the loader still takes for a seal is refused by it with one of the two messages.
        if (LooksSealed(changed)) {
            CPasswords passwords{{"пароль"}};
            try {
                Load(changed, passwords);
                ADD_FAILURE() << "byte " << at << " gave a test";
            } catch (const CNotSealedError&) {
            } catch (const CNoPasswordError&) {  // the wrong-password message, then no other password
                EXPECT_EQ(passwords.asked.size(), 2u);
            }
        }
    }
}

TEST(SealedTest, AHeaderThisReaderCannotReadIsNoSealedTest) {
    const std::string& sealed = Sealed();
    struct CCase {
        const char* what;
        std::string bytes;
    };
    std::vector<CCase> cases;
    for (const std::size_t size : {0, 4, 7, 8, 40, 67, 68, 83})
        cases.push_back({"truncated", sealed.substr(0, size)});
    std::string magic = sealed;
    magic[7] = 'x';
    cases.push_back({"wrong magic", magic});
    std::string future = sealed;
    PutLe(future, 8, kSealVersion + 1, 4);
    cases.push_back({"future version", future});
    std::string ops = sealed;
    PutLe(ops, 12, kSealParamsCap.opsLimit + 1, 8);
    cases.push_back({"work above the cap", ops});
    std::string memory = sealed;
    PutLe(memory, 20, kSealParamsCap.memLimit + 1, 8);
    cases.push_back({"memory above the cap", memory});
    std::string huge = sealed;
    PutLe(huge, 20, ~std::uint64_t(0), 8);
    cases.push_back({"memory without bound", huge});
    std::string least = sealed;
    PutLe(least, 20, MinimumSealParams().memLimit - 1, 8);
    cases.push_back({"memory below libsodium's least", least});
    for (const CCase& c : cases) {
        EXPECT_EQ(OpenSealed(c.bytes, "пароль").outcome, CSealOutcome::NotSealed) << c.what;
        if (LooksSealed(c.bytes)) {
            CPasswords passwords{{"пароль"}};
            EXPECT_THROW(Load(c.bytes, passwords), CNotSealedError) << c.what;
            EXPECT_TRUE(passwords.asked.empty()) << c.what << ": asked for a password";
        }
    }
}

TEST(SealedTest, APlainTestIsNeverTakenForASeal) {
    for (const std::string head : {"", "@QUESTION", "\x89KV", "\x89PNG\r\n\x1a\n", "\xEF\xBB\xBF@END"})
        EXPECT_FALSE(LooksSealed(head)) << head;
    EXPECT_TRUE(LooksSealed(kSealMagic));
    EXPECT_TRUE(LooksSealed(Sealed()));
}

TEST(SealedTest, SealingRefusesParametersNoReaderAccepts) {
    EXPECT_THROW(SealTest(Contents(), "p", {kSealParamsCap.opsLimit + 1, kSealParamsCap.memLimit}),
                 std::invalid_argument);
    EXPECT_TRUE(AcceptedSealParams(kDefaultSealParams));
    EXPECT_TRUE(AcceptedSealParams(kSealParamsCap));
    EXPECT_TRUE(AcceptedSealParams(MinimumSealParams()));
    EXPECT_FALSE(AcceptedSealParams({0, kDefaultSealParams.memLimit}));
}

TEST(SealedTest, TwoSealsOfOneTestDifferInSaltAndNonce) {
    const std::string other = SealTest(Contents(), "пароль", MinimumSealParams());
    EXPECT_NE(other.substr(28, 40), Sealed().substr(28, 40));
    EXPECT_EQ(other.substr(0, 28), Sealed().substr(0, 28));
}

TEST(PasswordFileTest, OneTrailingNewlineIsNotPartOfThePassword) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"пароль\n", "пароль"}, {"пароль\r\n", "пароль"}, {"пароль", "пароль"},
        {"пароль\n\n", "пароль\n"}, {" пароль \n", " пароль "}, {"\n", ""}, {"", ""},
    };
    for (const auto& [file, password] : cases)
        EXPECT_EQ(PasswordFromFileBytes(file).View(), password) << file;
}

TEST(SecretTest, MovesLeaveNothingBehindAndWipeEmpties) {
    CSecret secret(std::string_view("ключ"));
    CSecret moved = std::move(secret);
    EXPECT_TRUE(secret.Empty());
    EXPECT_EQ(moved.View(), "ключ");
    moved.Wipe();
    EXPECT_TRUE(moved.Empty());
    EXPECT_EQ(moved.Data(), nullptr);
}
