// SPDX-License-Identifier: GPL-3.0-or-later
#include "KvilDoc.h"

#include <gtest/gtest.h>

#include <QString>

#include "Cp866Encoder.h"
#include "TempFolder.h"

namespace {

class KvilDocTest : public ::testing::Test {
protected:
    QString Write(const std::string& name, const std::string& utf8) {
        const std::string path = m_folder.Path(name);
        std::FILE* file = std::fopen(path.c_str(), "wb");
        const std::string bytes = ToCp866(utf8);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
        return QString::fromStdString(path);
    }
    CTempFolder m_folder;
    CKvilDoc m_doc;
};

TEST_F(KvilDocTest, TheTestOpenedBecomesTheDocumentsWithItsPath) {
    const QString first = Write("a.kvil", "@QUESTION RADIO\n@CASE 1 \"да\"\n");
    const QString second = Write("b.kvil", "@QUESTION CHECK\n@ITEM 1 0 \"а\"\n@QUESTION RADIO\n@CASE 1 \"б\"\n");
    QString error;
    ASSERT_TRUE(m_doc.OnOpenDocument(first, &error));
    EXPECT_EQ(m_doc.GetTest(), nullptr);  // not before the path is the document's
    m_doc.SetPathName(first);
    ASSERT_NE(m_doc.GetTest(), nullptr);
    EXPECT_EQ(m_doc.GetTest()->questions.size(), 1u);
    EXPECT_EQ(m_doc.GetTest()->questions[0]->Text(0), "ДА");
    EXPECT_EQ(m_doc.GetTest()->digest.size(), 64u);

    // Opened but kept out (the pupil stays in the test): the document keeps its own test.
    ASSERT_TRUE(m_doc.OnOpenDocument(second, &error));
    EXPECT_EQ(m_doc.GetTest()->questions.size(), 1u);
    m_doc.SetPathName(second);
    EXPECT_EQ(m_doc.GetTest()->questions.size(), 2u);

    EXPECT_TRUE(m_doc.OnNewDocument());
    EXPECT_EQ(m_doc.GetTest(), nullptr);
    EXPECT_EQ(m_doc.GetTitle(), "Untitled");
}

TEST_F(KvilDocTest, AFileThatCannotBeOpenedGivesTheMessageAndNoTest) {
    const QString missing = QString::fromStdString(m_folder.Path("missing.kvil"));
    QString error;
    EXPECT_FALSE(m_doc.OnOpenDocument(missing, &error));
    EXPECT_EQ(error, "missing.kvil was not found.");
    m_doc.SetPathName(missing);
    EXPECT_EQ(m_doc.GetTest(), nullptr);
}

}  // namespace
