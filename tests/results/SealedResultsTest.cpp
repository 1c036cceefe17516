// SPDX-License-Identifier: GPL-3.0-or-later
// The results window over the results of a sealed test: it asks the password, sets forged files
// apart by name and out of the figures, and never shows an unchecked signature as good.
#include <gtest/gtest.h>

#include <QLabel>

#include "JournalModel.h"
#include "RecordingResultsFeedback.h"
#include "ResultsTestSupport.h"
#include "ResultsWindow.h"
#include "SignedResult.h"
#include "TempFolder.h"

namespace {

// The results window's feedback that gives a password when asked.
class CPasswordFeedback : public CRecordingResultsFeedback {
public:
    bool AskPassword(QWidget*, CSecret& password) override {
        m_events.push_back("password");
        if (m_password.empty())
            return false;
        password = CSecret(m_password);
        return true;
    }
    std::string m_password;
};

CSignKey Key() {
    CSignKey key;
    key.params = MinimumSealParams();
    key.salt.fill(3);
    key.key = DeriveSignKey("пароль", key.salt, key.params);
    return key;
}

std::string SignedResult(const std::string& surname, int points, const CSignKey* key) {
    CFinishing f;
    f.moment = 1267769225;
    f.test = "two.kvils";
    f.surname = surname;
    f.points = {points, 0};
    f.best = {1, 1};
    f.maximum = 2;
    CResultRecord record = MakeResultRecord(f);
    if (key)
        SignResultRecord(record, *key);
    return ResultFileBytes(record);
}

}  // namespace

TEST(SealedResultsWindowTest, AForgedFileIsNamedApartAndNotInTheFigures) {
    const CSignKey key = Key();
    CTempFolder folder;
    folder.Write("1.tsv", SignedResult("Иванов", 1, &key));
    // The pupil's own signed result of 0 points, the points and total made 1 by hand.
    const std::string own = SignedResult("Петров", 0, &key);
    const std::string forged = SignedResult("Петров", 1, nullptr) + own.substr(own.rfind("signature\t"));
    folder.Write("2-forged.tsv", forged);
    CPasswordFeedback feedback;
    feedback.m_password = "пароль";
    CDrivenClock clock;
    CResultsWindow window(QString::fromStdString(folder.Dir()), feedback, clock);
    QString error;
    ASSERT_TRUE(window.Open(&error)) << error.toStdString();
    EXPECT_EQ(feedback.m_events, std::vector<std::string>{"password"});
    EXPECT_EQ(window.Model()->PupilCount(), 1);
    const QString summary = window.Summary()->text();
    EXPECT_TRUE(summary.contains(QStringLiteral("подпись верна: 1"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains(QStringLiteral("подпись неверна: 1 (2-forged.tsv)"))) << summary.toStdString();
    EXPECT_EQ(window.Model()->data(window.Model()->index(0, 0), Qt::ToolTipRole).toString(),
              QStringLiteral("подпись верна"));
}

TEST(SealedResultsWindowTest, WithoutThePasswordSignaturesAreUncheckedAndAnUnsealedFolderShowsNone) {
    const CSignKey key = Key();
    CTempFolder folder;
    folder.Write("1.tsv", SignedResult("Иванов", 1, &key));
    CPasswordFeedback feedback;
    CDrivenClock clock;
    CResultsWindow window(QString::fromStdString(folder.Dir()), feedback, clock);
    ASSERT_TRUE(window.Open(nullptr));
    EXPECT_EQ(feedback.m_events, std::vector<std::string>{"password"});
    EXPECT_TRUE(window.Summary()->text().contains(QStringLiteral("подпись не проверена: 1")));
    EXPECT_FALSE(window.Summary()->text().contains(QStringLiteral("подпись верна")));

    CTempFolder plain;
    plain.Write("1.tsv", SignedResult("Иванов", 1, nullptr));
    CPasswordFeedback quiet;
    CResultsWindow unsealed(QString::fromStdString(plain.Dir()), quiet, clock);
    ASSERT_TRUE(unsealed.Open(nullptr));
    EXPECT_TRUE(quiet.m_events.empty());
    EXPECT_FALSE(unsealed.Summary()->text().contains(QStringLiteral("подпис")));
}
