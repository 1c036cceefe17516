// SPDX-License-Identifier: GPL-3.0-or-later
// The test on paper: kvil --print-test, read back with pdftotext and pdfimages.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <fstream>
#include <memory>
#include <set>
#include <sstream>

#include "Checker.h"
#include "ExamSession.h"
#include "PaperVariants.h"
#include "SealedTest.h"
#include "Shuffle.h"
#include "TempFolder.h"
#include "TestLoader.h"

namespace {

bool Exists(const std::string& path) { return std::ifstream(path).good(); }

std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What a poppler tool prints of `pdf`.
std::string Poppler(const QString& tool, QStringList arguments) {
    QProcess process;
    process.start(tool, arguments);
    EXPECT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    return process.readAllStandardOutput().toStdString();
}
std::string PdfText(const std::string& pdf) {
    return Poppler(QStringLiteral("pdftotext"), {QString::fromStdString(pdf), QStringLiteral("-")});
}

// The seed of the variants for the length of a test.
class CFixedSeed {
public:
    explicit CFixedSeed(const char* seed) { qputenv("KVIL_SHUFFLE_SEED", seed); }
    ~CFixedSeed() { qunsetenv("KVIL_SHUFFLE_SEED"); }
};

int Print(const std::vector<std::string>& operands, std::string* err = nullptr) {
    std::vector<std::string> args{"--print-test"};
    args.insert(args.end(), operands.begin(), operands.end());
    std::ostringstream out, errors;
    const int status = RunConsoleCommand(args, out, errors).value_or(-1);
    if (err)
        *err = errors.str();
    return status;
}

// `text` holds each of `expected` after the one before it; the first missing one otherwise.
std::optional<std::string> MissingInOrder(const std::string& text, const std::vector<std::string>& expected) {
    std::size_t at = 0;
    for (const std::string& piece : expected) {
        const std::size_t found = text.find(piece, at);
        if (found == std::string::npos)
            return piece;
        at = found + piece.size();
    }
    return std::nullopt;
}

// A test that shuffles its questions and draws from a pool, with every kind of question; each
// text once, so that its place in the output tells its place on paper.
const char* const kDrawnTest =
    "#! SHUFFLE QUESTIONS\n"
    "@QUESTION RADIO\n@TEXT \"Столица Франции\"\n@CASE 0 \"Лион\"\n@CASE 2 \"Париж\"\n@CASE 0 \"Марсель\"\n"
    "@TEXT \"Выберите одно\"\n"
    "#! DRAW 2\n"
    "@QUESTION CHECK\n@TEXT \"Чётные числа\"\n@ITEM 1 -1 \"Два\"\n@ITEM -1 0 \"Три\"\n@ITEM 1 0 \"Четыре\"\n"
    "@QUESTION WORD\n@TEXT \"Столица Италии\"\n@ANSWER 3 \"Рим\"\n@ANSWER -1 \"*\"\n"
    "@QUESTION NUMBER\n@TEXT \"Три четверти десятичной дробью\"\n@ANSWER 2 0,01 \"0,75\"\n"
    "@QUESTION RADIO\n@TEXT \"Самая длинная река\"\n@CASE 1 \"Нил\"\n@CASE 0 \"Волга\"\n@CASE 0 \"Дон\"\n";

// What a variant made from `seed` shows, in order: its mark, every question's texts in its rows
// (the typed field's label for a typed question), then its key: per question the right answers
// and the points the scoring gives them, and the maximum.
std::vector<std::string> ExpectedVariant(const CLoadedTest& test, std::uint64_t seed, int number) {
    const CTestSettings settings = VariantSettings(test.directives.settings);
    CExamSession session(test.questions, settings, seed);
    const std::string variant = "Вариант " + std::to_string(number);
    std::vector<std::string> shown{variant};
    std::vector<std::string> key{"Ключ: " + variant};
    int maximum = 0;
    for (std::size_t position = 0; position < session.ShownCount(); ++position) {
        const std::size_t q = static_cast<std::size_t>(session.QuestionAt(static_cast<int>(position)));
        const CQuestion& question = *test.questions[q];
        shown.push_back(std::to_string(position + 1) + ".");
        std::vector<std::string> right;
        const CBestAnswer best = BestAnswer(question);
        for (std::size_t row = 0; row < static_cast<std::size_t>(question.GetItemCount()); ++row) {
            const std::size_t item = session.ItemAt(q, row);
            if (question.Kind(item) == CItemKind::Answer) {
                if (row == 0 || question.Kind(session.ItemAt(q, row - 1)) != CItemKind::Answer)
                    shown.push_back("Ответ:");
                continue;
            }
            shown.emplace_back(question.Text(item));
            if (std::find(best.items.begin(), best.items.end(), item) != best.items.end()) {
                right.emplace_back(question.Text(item));
                session.SetItemState(q, item, 1);
            }
        }
        if (best.typedItem) {
            right.emplace_back(question.Text(*best.typedItem));
            session.SetTyped(q, std::string(question.Text(*best.typedItem)));
        }
        // The scoring of this variant's right answers, not the key's own figure.
        const int points = session.CountPoints(q).points;
        maximum += points;
        std::string line = std::to_string(position + 1) + ". ";
        for (std::size_t r = 0; r < right.size(); ++r)
            line += (r ? "; " : "") + right[r];
        if (question.m_type == CQuestionType::Number)
            line += " ± 0,01";
        key.push_back(line + " — баллов: " + std::to_string(points));
    }
    key.push_back("Наибольшая сумма баллов: " + std::to_string(maximum));
    shown.insert(shown.end(), key.begin(), key.end());
    return shown;
}

TEST(PrintCommandTest, EveryVariantShowsItsQuestionsAndAnswersInOrderAndItsKeyAsTheScoringCounts) {
    CTempFolder folder;
    const std::string path = folder.Write("test.kvil", kDrawnTest);
    const std::string pdf = folder.Path("out.pdf");
    const CFixedSeed fixed("4242");
    std::string err;
    ASSERT_EQ(Print({path, "-o", pdf, "--variants", "4", "--key"}, &err), 0) << err;
    const std::string text = PdfText(pdf);
    CStringSource source(kDrawnTest);
    const CLoadedTest test = LoadTestFrom(source);
    std::vector<std::string> expected;
    const std::vector<std::uint64_t> seeds = VariantSeeds(ShuffleSeed("4242"), 4);
    std::set<std::vector<std::string>> variants;
    for (std::size_t v = 0; v < seeds.size(); ++v) {
        const std::vector<std::string> variant = ExpectedVariant(test, seeds[v], static_cast<int>(v + 1));
        variants.insert(std::vector<std::string>(variant.begin() + 1, variant.end()));
        expected.insert(expected.end(), variant.begin(), variant.end());
    }
    EXPECT_EQ(MissingInOrder(text, expected), std::nullopt) << text;
    EXPECT_EQ(text.find("Вариант 5"), std::string::npos);
    // The variants differ (these seeds give four different papers).
    EXPECT_EQ(variants.size(), 4u);
    // The same seed, the same paper.
    const std::string again = folder.Path("again.pdf");
    ASSERT_EQ(Print({path, "--key", "--variants", "4", "-o", again}), 0);
    EXPECT_EQ(PdfText(again), text);
}

TEST(PrintCommandTest, WithoutVariantsThePaperIsTheTestAsThePupilSeesIt) {
    CTempFolder folder;
    const std::string path = folder.Write("plain.kvil",
                                          "@QUESTION RADIO\n@TEXT \"Столица\"\n@CASE 1 \"Париж\"\n@CASE 0 \"Лион\"\n"
                                          "@QUESTION CHECK\n@ITEM 1 0 \"Один\"\n@ITEM 0 0 \"Два\"\n");
    const std::string kept = folder.Write("kept.kvil", "#! KEEP CASE\n@QUESTION RADIO\n@TEXT \"Формула соли\"\n"
                                                       "@CASE 1 \"NaCl\"\n@CASE 0 \"pH\"\n");
    ASSERT_EQ(Print({path}), 0);
    ASSERT_EQ(Print({kept}), 0);
    const std::string text = PdfText(folder.Path("plain.pdf"));
    EXPECT_EQ(MissingInOrder(text, {"plain", "Фамилия:", "Имя:", "Класс:", "1.", "СТОЛИЦА", "ПАРИЖ", "ЛИОН", "2.",
                                    "ОДИН", "ДВА"}),
              std::nullopt)
        << text;
    EXPECT_EQ(text.find("Вариант"), std::string::npos);
    EXPECT_EQ(text.find("Ключ"), std::string::npos);
    EXPECT_EQ(MissingInOrder(PdfText(folder.Path("kept.pdf")), {"Формула соли", "NaCl", "pH"}), std::nullopt);
}

TEST(PrintCommandTest, OnlyANameGivenWithDashOReplacesAFile) {
    CTempFolder folder;
    const std::string path = folder.Write("test.kvil", kDrawnTest);
    const std::string old = folder.Write("test.pdf", "old");
    std::string err;
    EXPECT_EQ(Print({path, "--variants", "2"}, &err), 2);
    EXPECT_EQ(ReadBytes(old), "old");
    EXPECT_EQ(err, old + ": файл уже есть; чтобы заменить его, назовите его в -o\n");
    ASSERT_EQ(Print({path, "--variants", "2", "-o", old}, &err), 0) << err;
    EXPECT_EQ(ReadBytes(old).substr(0, 5), "%PDF-");
    // A name of its own is made from the test's and written when free.
    const std::string other = folder.Write("other.test.kvil", kDrawnTest);
    ASSERT_EQ(Print({other}), 0);
    EXPECT_EQ(ReadBytes(folder.Path("other.test.pdf")).substr(0, 5), "%PDF-");
}

TEST(PrintCommandTest, AWrongCommandLineOrAFaultyTestPrintsNothing) {
    CTempFolder folder;
    const std::string path = folder.Write("test.kvil", kDrawnTest);
    const std::string pdf = folder.Path("test.pdf");
    const struct {
        std::vector<std::string> operands;
        std::string message;
    } cases[] = {
        {{}, "для --print-test нужен ровно один файл теста"},
        {{path, path}, "для --print-test нужен ровно один файл теста"},
        {{path, "--variants", "0"}, "0: для --variants нужно целое число от 1 до 100"},
        {{path, "--variants", "101"}, "101: для --variants нужно целое число от 1 до 100"},
        {{path, "--variants", "два"}, "два: для --variants нужно целое число от 1 до 100"},
        {{path, "--variants"}, "для --variants нужно одно значение"},
        {{path, "--variants", "2", "--variants", "3"}, "для --variants нужно одно значение"},
        {{path, "-o"}, "для -o нужно одно значение"},
        {{path, "--keys"}, "--keys: нет такого ключа или файла"},
        {{path, "--password-file"}, "для --password-file нужен ровно один файл"},
    };
    for (const auto& c : cases) {
        std::string err;
        EXPECT_EQ(Print(c.operands, &err), 2) << c.message;
        EXPECT_EQ(err.substr(0, err.find('\n')), "kvil: " + c.message);
        EXPECT_NE(err.find("kvil --print-test ТЕСТ"), std::string::npos) << "the usage follows";
        EXPECT_FALSE(Exists(pdf)) << c.message;
    }
    const std::string faulty = folder.Write("faulty.kvil", "@CASE 1 \"а\"\n");
    std::string err;
    EXPECT_EQ(Print({faulty}, &err), 1);
    EXPECT_NE(err.find("faulty.kvil: в тесте ошибка: он не напечатан"), std::string::npos) << err;
    EXPECT_FALSE(Exists(folder.Path("faulty.pdf")));
    EXPECT_EQ(Print({folder.Path("none.kvil")}, &err), 2);
}

TEST(PrintCommandTest, AQuestionThatFitsOnAPageIsNotSplitAcrossTwo) {
    // Twelve questions of twelve answers: about three to a page, so most pages end before a
    // question that would not fit.
    std::string text;
    for (int q = 1; q <= 12; ++q) {
        text += "@QUESTION CHECK\n@TEXT \"вопрос " + std::to_string(q) + "\"\n";
        for (int a = 1; a <= 12; ++a)
            text += "@ITEM 1 0 \"ответ " + std::to_string(q) + "-" + std::to_string(a) + "\"\n";
    }
    CTempFolder folder;
    const std::string path = folder.Write("long.kvil", text);
    ASSERT_EQ(Print({path}), 0);
    const std::string printed = PdfText(folder.Path("long.pdf"));
    std::vector<std::string> pages;
    for (std::size_t start = 0, end; start < printed.size(); start = end + 1) {
        end = printed.find('\f', start);
        if (end == std::string::npos)
            end = printed.size();
        pages.push_back(printed.substr(start, end - start));
    }
    ASSERT_GT(pages.size(), 2u) << printed;
    for (int q = 1; q <= 12; ++q) {
        const std::string first = "ВОПРОС " + std::to_string(q) + "\n", last = "ОТВЕТ " + std::to_string(q) + "-12\n";
        int firstPage = -1, lastPage = -1;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            if (pages[p].find(first) != std::string::npos)
                firstPage = static_cast<int>(p);
            if (pages[p].find(last) != std::string::npos)
                lastPage = static_cast<int>(p);
        }
        EXPECT_NE(firstPage, -1) << q;
        EXPECT_EQ(firstPage, lastPage) << "question " << q;
    }
}

// A test with a picture seals on the console, and its paper shows the picture.
TEST(PrintCommandTest, ATestWithAPictureSealsAndPrints) {
    CTempFolder folder;
    QImage picture(24, 16, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder.Path("sea.png"))));
    const std::string path = folder.Write("sea.kvil", "@QUESTION RADIO\n@PICTURE \"sea.png\"\n@CASE 1 \"Море\"\n");
    const std::string password = folder.Write("pass", "пароль");
    std::ostringstream out, err;
    ASSERT_EQ(RunConsoleCommand({"--seal", path, "--password-file", password}, out, err), 0) << err.str();
    std::remove(folder.Path("sea.png").c_str());
    std::string printErr;
    ASSERT_EQ(Print({folder.Path("sea.kvils"), "--password-file", password}, &printErr), 0) << printErr;
    const std::string images =
        Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QString::fromStdString(folder.Path("sea.pdf"))});
    EXPECT_NE(images.find("   24    16 "), std::string::npos) << images;
}

// A sealed test prints with its password file, its picture from the seal (the file beside it is gone).
TEST(PrintCommandTest, ASealedTestPrintsWithItsPasswordAndItsOwnPicture) {
    CTempFolder folder;
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(picture.save(&buffer, "PNG"));
    // Sealed with its picture inside: no file of the folder holds it.
    const std::string test = "@QUESTION RADIO\n@TEXT \"Что на карте\"\n@PICTURE \"map.png\"\n"
                             "@CASE 1 \"Море\"\n@CASE 0 \"Горы\"\n";
    folder.Write("map.kvils", SealTest({"map.kvil", test, {{"map.png", png.toStdString()}}}, "пароль",
                                       MinimumSealParams()));
    const std::string password = folder.Write("pass", "пароль\n");
    const std::string sealed = folder.Path("map.kvils");
    std::string err;
    const std::string wrong = folder.Write("wrong", "парол\n");
    EXPECT_EQ(Print({sealed, "--password-file", wrong}, &err), 2);
    EXPECT_EQ(err, sealed + ": Неверный пароль или файл изменён\n");
    EXPECT_FALSE(Exists(folder.Path("map.pdf")));
    ASSERT_EQ(Print({sealed, "--password-file", password, "--key"}, &err), 0) << err;
    const std::string pdf = folder.Path("map.pdf");
    EXPECT_EQ(MissingInOrder(PdfText(pdf), {"ЧТО НА КАРТЕ", "МОРЕ", "ГОРЫ", "Ключ", "1. МОРЕ — баллов: 1"}),
              std::nullopt);
    const std::string images = Poppler(QStringLiteral("pdfimages"), {QStringLiteral("-list"), QString::fromStdString(pdf)});
    EXPECT_NE(images.find("   40    30 "), std::string::npos) << images;
}

}  // namespace
