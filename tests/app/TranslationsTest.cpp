// SPDX-License-Identifier: GPL-3.0-or-later
// The language Kvil speaks, the translations that make it speak it, and the translations
// themselves: every text of the sources translated, every placeholder kept.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QLibraryInfo>
#include <QMap>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Checker.h"
#include "CommandLine.h"
#include "ExamAids.h"
#include "Journal.h"
#include "JournalModel.h"
#include "MessageText.h"
#include "ResultFile.h"
#include "ResultReport.h"
#include "TestLoader.h"
#include "TestReader.h"
#include "Translations.h"

namespace {

TEST(UiLanguageTest, TheFirstVariableSetDecidesAndRussianIsTheDefault) {
    using L = QLocale::Language;
    const struct {
        QMap<QString, QString> variables;
        L language;
    } cases[] = {
        {{}, QLocale::Russian},
        {{{"LANG", "en_US.UTF-8"}}, QLocale::English},
        {{{"LANG", "en"}}, QLocale::English},
        {{{"LANG", "en_GB.ISO-8859-15@euro"}}, QLocale::English},
        {{{"LANG", "ru_RU.UTF-8"}}, QLocale::Russian},
        {{{"LANG", "de_DE.UTF-8"}}, QLocale::Russian},
        {{{"LANG", "es_ES.UTF-8"}}, QLocale::Russian},
        {{{"LANG", "C.UTF-8"}}, QLocale::Russian},
        {{{"LANG", "ru_RU.UTF-8"}, {"LC_MESSAGES", "en_GB.UTF-8"}}, QLocale::English},
        {{{"LC_MESSAGES", "en_GB.UTF-8"}, {"LC_ALL", "ru_RU.UTF-8"}}, QLocale::Russian},
        {{{"LC_ALL", "C"}, {"LANG", "en_US.UTF-8"}}, QLocale::Russian},
        {{{"LANGUAGE", "en_GB:ru"}, {"LC_ALL", "ru_RU.UTF-8"}}, QLocale::English},
        {{{"LANGUAGE", "fr:en"}, {"LANG", "ru_RU.UTF-8"}}, QLocale::English},
        {{{"LANGUAGE", "ru:en"}, {"LANG", "en_US.UTF-8"}}, QLocale::Russian},
        {{{"LANGUAGE", "fr:de"}, {"LANG", "en_US.UTF-8"}}, QLocale::Russian},
        {{{"LANGUAGE", ""}, {"LANG", "en_US.UTF-8"}}, QLocale::English},
    };
    for (const auto& c : cases) {
        QStringList shown;
        for (auto it = c.variables.begin(); it != c.variables.end(); ++it)
            shown << it.key() + '=' + it.value();
        SCOPED_TRACE(shown.join(' ').toStdString());
        const L language = UiLanguage([&](const char* name) { return c.variables.value(QString::fromLatin1(name)); });
        EXPECT_EQ(language, c.language);
    }
}

QString CancelText() {
    QDialogButtonBox box(QDialogButtonBox::Cancel);
    return box.button(QDialogButtonBox::Cancel)->text();
}

TEST(TranslationsTest, EnglishSpeaksKvilsEnglishAndRussianQtsRussian) {
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString russianSwitch = QStringLiteral("-x: нет такого ключа или файла");
    const QString untranslatedCancel = CancelText();
    EXPECT_EQ(CConsoleTexts::NoSuchSwitch(QStringLiteral("-x")), russianSwitch);
    {
        const CTranslations english(QLocale::English);
        EXPECT_TRUE(english.Files().contains(CTranslations::kKvilFolder + QStringLiteral("/kvil_en.qm")))
            << english.Files().join(' ').toStdString();
        EXPECT_EQ(CConsoleTexts::NoSuchSwitch(QStringLiteral("-x")), QStringLiteral("-x: no such switch or file"));
        EXPECT_EQ(CancelText(), untranslatedCancel);
    }
    // Taken down with the object.
    EXPECT_EQ(CConsoleTexts::NoSuchSwitch(QStringLiteral("-x")), russianSwitch);
    {
        const CTranslations russian(QLocale::Russian);
        EXPECT_EQ(russian.Files(), QStringList{qtFolder + QStringLiteral("/qtbase_ru.qm")});
        EXPECT_EQ(CancelText(), QStringLiteral("Отмена"));
        EXPECT_EQ(CConsoleTexts::NoSuchSwitch(QStringLiteral("-x")), russianSwitch);
    }
    EXPECT_EQ(CancelText(), untranslatedCancel);
}

// The %1-style placeholders of a text (%n of plural forms among them).
QSet<QString> Placeholders(const QString& text) {
    QSet<QString> found;
    for (const QRegularExpressionMatch& match :
         QRegularExpression(QStringLiteral("%(?:L?[1-9][0-9]?|n)")).globalMatch(text))
        found << match.captured().remove(QLatin1Char('L'));
    return found;
}

// What is wrong with the translations of a .ts file: each text in use without a translation, and
// each translation whose placeholders are not its source's. Texts no longer in the sources
// ("vanished", "obsolete") are passed over.
std::vector<std::string> TranslationFaults(const QByteArray& ts, int* messages = nullptr) {
    std::vector<std::string> faults;
    QXmlStreamReader xml(ts);
    QString source;
    int count = 0;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
            continue;
        }
        if (xml.name() != QLatin1String("translation"))
            continue;
        const QString type = xml.attributes().value(QLatin1String("type")).toString();
        if (type == QLatin1String("vanished") || type == QLatin1String("obsolete")) {
            xml.skipCurrentElement();
            continue;
        }
        ++count;
        // A plural text's forms are read as one text: each form has the same placeholders.
        const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
        const std::string shown = source.section(QLatin1Char('\n'), 0, 0).toStdString();
        if (type == QLatin1String("unfinished") || text.isEmpty()) {
            faults.push_back("no translation: " + shown);
            continue;
        }
        if (Placeholders(text) != Placeholders(source))
            faults.push_back("placeholders differ: " + shown);
    }
    if (xml.hasError())
        faults.push_back("not XML: " + xml.errorString().toStdString());
    if (messages)
        *messages = count;
    return faults;
}

QByteArray Ts(const QByteArray& messages) {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
           "<TS version=\"2.1\" language=\"en\" sourcelanguage=\"ru_RU\">\n<context>\n<name>C</name>\n" +
        messages + "</context>\n</TS>\n";
}

TEST(TranslationsTest, TheCheckFindsMissingTranslationsAndLostPlaceholders) {
    const struct {
        const char* name;
        QByteArray messages;
        std::vector<std::string> faults;
    } cases[] = {
        {"complete",
         "<message><source>%1: нет файла</source><translation>%1: no file</translation></message>"
         "<message><source>Журнал %1 не открыт: %2</source><translation>Journal %1 not opened: %2</translation>"
         "</message>",
         {}},
        {"unfinished",
         "<message><source>Папка журнала</source><translation type=\"unfinished\"></translation></message>",
         {"no translation: Папка журнала"}},
        {"empty", "<message><source>Папка</source><translation></translation></message>", {"no translation: Папка"}},
        {"dropped %1",
         "<message><source>%1: нет файла</source><translation>no file</translation></message>",
         {"placeholders differ: %1: нет файла"}},
        {"%2 for %1",
         "<message><source>%1 из %2</source><translation>%2 of %2</translation></message>",
         {"placeholders differ: %1 из %2"}},
        {"%L1 for %1", "<message><source>%1 баллов</source><translation>%L1 points</translation></message>", {}},
        {"vanished",
         "<message><source>Старое</source><translation type=\"vanished\"></translation></message>",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TranslationFaults(Ts(c.messages)), c.faults);
    }
}

// The English translation as lupdate brings it up to date with the sources: a text added to the
// sources without its translation is found here.
TEST(TranslationsTest, EveryTextOfTheSourcesHasItsEnglishTranslation) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString ts = folder.filePath(QStringLiteral("kvil_en.ts"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KVIL_SOURCE_DIR "/translations/kvil_en.ts"), ts));
    QFile::setPermissions(ts, QFile::ReadOwner | QFile::WriteOwner);
    QProcess lupdate;
    lupdate.start(QStringLiteral(KVIL_LUPDATE),
                  {QStringLiteral("-silent"), QStringLiteral("-source-language"), QStringLiteral("ru_RU"),
                   QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-tr-function-alias"),
                   QStringLiteral(KVIL_LUPDATE_ALIAS), QStringLiteral("@" KVIL_TRANSLATED_SOURCES), QStringLiteral("-ts"), ts});
    ASSERT_TRUE(lupdate.waitForFinished(120000));
    ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
    QFile file(ts);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    int messages = 0;
    const std::vector<std::string> faults = TranslationFaults(file.readAll(), &messages);
    EXPECT_GT(messages, 0);
    for (const std::string& fault : faults)
        ADD_FAILURE() << fault;
}

// A few paths that speak through each seam, in English: the content's messages (the parser's
// error box, the report, a reason), the console's, and a label of each window.
TEST(TranslationsTest, EnglishSpeaksAtEverySeam) {
    const CTranslations english(QLocale::English);

    CStringSource bad("@QUESTION RADIO\n@CASE 1 \"a\"\n@FOO\n");
    const CLoadedTest loaded = LoadTestFrom(bad);
    ASSERT_TRUE(loaded.error);
    EXPECT_EQ(MessageText(loaded.error->Text()), QStringLiteral("Command not recognised ,line 3"));

    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string path = folder.filePath(QStringLiteral("t.kvil")).toStdString();
    std::ofstream(path) << "#! NAVIGATION on\n@QUESTION RADIO\n@CASE 2 \"a\"\n@CASE 0 \"b\"\n";
    std::ostringstream out, err;
    EXPECT_EQ(RunCheck({path}, out, err), 0);
    EXPECT_EQ(out.str(), path + ":1: warning: directive NAVIGATION: is written without arguments; there will be no "
                                "navigation\n" +
                  path + ": questions: 1, answers: 2, points: from 0 to 2, encoding: cp866\n");

    const std::string report =
        BuildResultReport("IVANOVA", "MARIA", 6, 1, 0, {5, -2}, CReportGrade{7, "5"}, MessageUtf8);
    const std::string held = report.substr(report.find("The test was taken "));
    EXPECT_EQ(report.substr(0, report.find("The test was taken ")), "PUPIL'S TEST RESULTS:\r\n\r\n");
    EXPECT_EQ(held.substr(held.find("\r\n")),
              "\r\n\r\n    Surname: IVANOVA\r\n    Name:    MARIA\r\n    Class:   7-'Б' class\r\n\r\n-----\r\n"
              "Question  1, points received     5\r\nQuestion  2, points received    -2\r\n-----\r\n"
              "TOTAL FOR ALL QUESTIONS: 3\r\nMAXIMUM: 7\r\nMARK: 5\r\n");

    CMessage reason;
    EXPECT_FALSE(ParseResultFile("x", reason));
    EXPECT_EQ(MessageText(reason), QStringLiteral("not a result file"));
    EXPECT_EQ(MessageText(PositionText(3, 25)), QStringLiteral("Question 3 of 25"));
    EXPECT_EQ(CJournalModel().SummaryText(), QStringLiteral("no results"));
    // The class table's words are the CSV's in the file, the user's language on the screen.
    CJournalTest test;
    test.test = "t.kvil";
    test.questions = 1;
    CJournalModel table;
    table.SetTest(&test);
    EXPECT_EQ(table.headerData(1, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("surname"));
    EXPECT_EQ(table.headerData(5, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("1"));
    EXPECT_EQ(table.data(table.index(0, 0), Qt::DisplayRole).toString(), QStringLiteral("average"));
    EXPECT_NE(FormatJournal({test}, CJournalFormat::Csv).find("фамилия"), std::string::npos);
}

// Without a translation the content's messages read as the sources do, byte for byte.
TEST(TranslationsTest, WithoutATranslationMessagesAreTheirRussian) {
    const CMessage message = PositionText(3, 25);
    EXPECT_EQ(MessageUtf8(message), message.Russian());
    EXPECT_EQ(message.Russian(), "Вопрос 3 из 25");
}

}  // namespace
