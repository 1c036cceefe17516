// SPDX-License-Identifier: GPL-3.0-or-later
#include "SignedResult.h"

#include <gtest/gtest.h>

#include <string>

#include "Journal.h"
#include "TempFolder.h"

namespace {

CFinishing Finishing(const std::string& surname, std::vector<int> points) {
    CFinishing f;
    f.moment = 1267769225;
    f.test = "rivers.kvils";
    f.surname = surname;
    f.name = "Пётр";
    f.classIndex = 6;
    f.letterIndex = 1;
    f.computer = "pc-07";
    f.elapsed = 754;
    f.points = std::move(points);
    f.best = {1, 2, 3};
    f.maximum = 6;
    f.digest = std::string(64, 'a');
    return f;
}

// The key an opened seal gives, for its password and a fixed salt, with libsodium's least work.
CSignKey Key(std::string_view password) {
    CSignKey key;
    key.params = MinimumSealParams();
    key.salt.fill(7);
    key.key = DeriveSignKey(password, key.salt, key.params);
    return key;
}

std::string SignedFile(const std::string& surname, std::vector<int> points, const CSignKey& key) {
    CResultRecord record = MakeResultRecord(Finishing(surname, std::move(points)));
    SignResultRecord(record, key);
    return ResultFileBytes(record);
}

std::string Replace(std::string text, std::string_view what, std::string_view with) {
    const std::size_t at = text.find(what);
    EXPECT_NE(at, std::string::npos) << what;
    return text.replace(at, what.size(), with);
}

std::string SignatureLine(const std::string& file) { return file.substr(file.rfind("signature\t")); }

struct CRead {
    CJournalFolder folder;
    std::vector<std::string> forged;
};

CRead ReadWith(const CTempFolder& folder, std::string_view password) {
    CJournalFolderReader reader(folder.Dir());
    if (!password.empty())
        reader.SetSignatureChecker(std::make_shared<CSignatureChecker>(CSecret(password)));
    std::string error;
    EXPECT_TRUE(reader.Read(error)) << error;
    CRead read{reader.TakeFolder(), {}};
    for (const CSkippedFile& file : read.folder.forged) {
        EXPECT_EQ(file.reason, "подпись неверна");
        read.forged.push_back(file.name);
    }
    return read;
}

}  // namespace

TEST(SignedResultTest, ASignedFileParsesAndItsSignatureCoversEveryByteBeforeIt) {
    const CSignKey key = Key("пароль");
    const std::string file = SignedFile("Иванов", {1, 0, -1}, key);
    CMessage reason;
    const std::optional<CResultRecord> record = ParseResultFile(file, reason);
    ASSERT_TRUE(record) << reason.Russian();
    EXPECT_EQ(record->signedSize, file.size() - SignatureLine(file).size());
    EXPECT_TRUE(record->signature.starts_with("kvil-mac-1\t1\t8192\t0707"));
    CSignatureChecker checker(CSecret(std::string_view("пароль")));
    EXPECT_TRUE(checker.Verify(std::string_view(file).substr(0, record->signedSize), record->signature));
    CSignatureChecker wrong(CSecret(std::string_view("Пароль")));
    EXPECT_FALSE(wrong.Verify(std::string_view(file).substr(0, record->signedSize), record->signature));
}

TEST(SignedResultTest, TheJournalSetsForgedFilesApartAndCountsOnlyTheGoodAndTheUnsigned) {
    const CSignKey key = Key("пароль");
    CTempFolder folder;
    const std::string good = SignedFile("Иванов", {1, 0, -1}, key);
    const std::string other = SignedFile("Петров", {0, 2, 3}, key);
    folder.Write("1-good.tsv", good);
    folder.Write("2-digit.tsv", Replace(good, "\t754\t", "\t154\t"));
    // A row added before the signature: no result file at all, yet signed, so a forgery.
    folder.Write("3-row.tsv", Replace(good, "signature\t", "maximum\t\t\n" "signature\t"));
    folder.Write("4-copied.tsv", Replace(other, SignatureLine(other), SignatureLine(good)));
    folder.Write("5-unsigned.tsv", ResultFileBytes(MakeResultRecord(Finishing("Сидоров", {1, 1, 1}))));
    folder.Write("6-hand-made.tsv", Replace(good, SignatureLine(good), "signature\tkvil-mac-1\t1\t8192\t" +
                                                                           std::string(32, '0') + "\t" +
                                                                           std::string(64, '0') + "\n"));

    const CRead read = ReadWith(folder, "пароль");
    EXPECT_EQ(read.forged, (std::vector<std::string>{"2-digit.tsv", "3-row.tsv", "4-copied.tsv", "6-hand-made.tsv"}));
    ASSERT_EQ(read.folder.results.size(), 2u);
    EXPECT_EQ(read.folder.results[0].surname, "Иванов");
    EXPECT_EQ(read.folder.results[0].signatureState, CSignatureState::Good);
    EXPECT_EQ(read.folder.results[1].surname, "Сидоров");
    EXPECT_TRUE(read.folder.results[1].signature.empty());
    EXPECT_TRUE(read.folder.signedResults);
    // The figures count the good and the unsigned alone.
    const std::vector<CJournalTest> tests = GroupByTest(read.folder.results);
    ASSERT_EQ(tests.size(), 1u);
    EXPECT_EQ(tests[0].results.size(), 2u);
}

TEST(SignedResultTest, AnotherPasswordMakesEverySignatureWrongAndNoneGood) {
    CTempFolder folder;
    folder.Write("a.tsv", SignedFile("Иванов", {1, 0, -1}, Key("пароль")));
    const CRead read = ReadWith(folder, "другой");
    EXPECT_EQ(read.forged, std::vector<std::string>{"a.tsv"});
    EXPECT_TRUE(read.folder.results.empty());
}

TEST(SignedResultTest, WithoutAPasswordSignaturesStayUncheckedNeverGood) {
    const CSignKey key = Key("пароль");
    CTempFolder folder;
    const std::string good = SignedFile("Иванов", {1, 0, -1}, key);
    folder.Write("1.tsv", good);
    folder.Write("2.tsv", Replace(good, "\t754\t", "\t154\t"));
    const CRead read = ReadWith(folder, "");
    EXPECT_TRUE(read.forged.empty());
    ASSERT_EQ(read.folder.results.size(), 2u);
    for (const CResultRecord& record : read.folder.results)
        EXPECT_EQ(record.signatureState, CSignatureState::Unchecked);
    EXPECT_TRUE(read.folder.signedResults);
}

TEST(SignedResultTest, AFolderOfAnUnsealedTestShowsNoSignatures) {
    CTempFolder folder;
    folder.Write("1.tsv", ResultFileBytes(MakeResultRecord(Finishing("Сидоров", {1, 1, 1}))));
    const CRead read = ReadWith(folder, "");
    EXPECT_FALSE(read.folder.signedResults);
    ASSERT_EQ(read.folder.results.size(), 1u);
    EXPECT_EQ(read.folder.results[0].signatureState, CSignatureState::Unchecked);
}

TEST(SignedResultTest, SignatureCellsOfAnotherSchemeOrAboveTheCapNeverCheck) {
    const CSignKey key = Key("пароль");
    const std::string covered = "finished\ttest\n";
    const std::string cells = SignatureCells(covered, key);
    CSignatureChecker checker(CSecret(std::string_view("пароль")));
    EXPECT_TRUE(checker.Verify(covered, cells));
    const std::vector<std::string> bad = {
        "",
        Replace(cells, "kvil-mac-1", "kvil-mac-2"),
        Replace(cells, "\t8192\t", "\t" + std::to_string(kSealParamsCap.memLimit + 1) + "\t"),
        Replace(cells, "\t1\t", "\t11\t"),
        Replace(cells, "\t1\t", "\t01\t"),
        cells + "\tmore",
        cells.substr(0, cells.size() - 2),
    };
    for (const std::string& c : bad)
        EXPECT_FALSE(checker.Verify(covered, c)) << c;
    EXPECT_FALSE(checker.Verify(covered + " ", cells));
}
