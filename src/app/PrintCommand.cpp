// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrintCommand.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QString>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <ostream>

#include "CommandLine.h"
#include "ConsoleLoad.h"
#include "ExamSession.h"
#include "PaperVariants.h"
#include "PdfFile.h"
#include "Shuffle.h"
#include "TestPaper.h"

namespace {

constexpr int kExitGood = 0;
constexpr int kExitFaulty = 1;
constexpr int kExitUnreadable = 2;

class CPrintTexts {
    Q_DECLARE_TR_FUNCTIONS(CPrintTexts)

public:
    static QString NeedsOneTest() { return tr("для --print-test нужен ровно один файл теста"); }
    static QString BadVariants(const QString& value) {
        return tr("%1: для --variants нужно целое число от 1 до %2").arg(value).arg(kMaxVariants);
    }
    static QString Faulty() { return tr("в тесте ошибка: он не напечатан"); }
    static QString Taken() { return tr("файл уже есть; чтобы заменить его, назовите его в -o"); }
    static QString NotPainted() { return tr("страницы не нарисованы"); }
    static QString Written(const QString& file, int variants) {
        return tr("записано: %1, вариантов: %2").arg(file).arg(variants);
    }
};

}  // namespace

std::string PdfNameOf(const std::string& test) {
    const std::size_t slash = test.rfind('/');
    const std::size_t dot = test.rfind('.');
    const bool extension = dot != std::string::npos && (slash == std::string::npos || dot > slash + 1) && dot > 0;
    return (extension ? test.substr(0, dot) : test) + ".pdf";
}

std::uint64_t PrintSeed() {
    const char* fixed = std::getenv("KVIL_SHUFFLE_SEED");
    return ShuffleSeed(fixed ? std::optional<std::string_view>(fixed) : std::nullopt);
}

CPdfWritten WriteTestPdf(const CLoadedTest& test, const std::string& output, CWriteCommit commit,
                         const CPaperOptions& options, std::optional<int> variants, std::uint64_t seed) {
    // Without variants the paper is the test as a pupil is given it; variants always differ in
    // the order of their answers.
    const CTestSettings& own = test.directives.settings;
    const CTestSettings settings = variants ? VariantSettings(own) : own;
    const std::vector<std::uint64_t> seeds = variants ? VariantSeeds(seed, static_cast<std::size_t>(*variants))
                                                      : std::vector<std::uint64_t>{seed};
    std::vector<std::unique_ptr<CExamSession>> sessions;
    std::vector<const CExamSession*> pages;
    for (const std::uint64_t variantSeed : seeds) {
        sessions.push_back(std::make_unique<CExamSession>(test.questions, settings, variantSeed));
        pages.push_back(sessions.back().get());
    }
    return WritePdfFile(output, commit,
                        [&](QPdfWriter& writer) { return CTestPaper::Paint(writer, test, pages, options); });
}

int RunPrintTest(std::vector<std::string> operands, std::ostream& out, std::ostream& err) {
    CConsolePassword password;
    if (!TakePasswordFile(operands, password))
        return ReportUsageError(CConsoleTexts::PasswordFileNeedsOneFile(), err);
    std::string output;
    std::optional<int> variants;
    bool key = false;
    std::vector<std::string> tests;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        const std::string& operand = operands[i];
        if (operand == "-o" || operand == "--variants") {
            const bool taken = operand == "-o" ? !output.empty() : variants.has_value();
            if (taken || i + 1 >= operands.size())
                return ReportUsageError(CConsoleTexts::SwitchNeedsValue(QString::fromStdString(operand)), err);
            const std::string& value = operands[++i];
            if (operand == "-o") {
                if (value.empty())
                    return ReportUsageError(CConsoleTexts::SwitchNeedsValue(QStringLiteral("-o")), err);
                output = value;
                continue;
            }
            bool number = false;
            const int count = QString::fromStdString(value).toInt(&number);
            if (!number || count < 1 || count > kMaxVariants)
                return ReportUsageError(CPrintTexts::BadVariants(QString::fromStdString(value)), err);
            variants = count;
        } else if (operand == "--key" && !key) {
            key = true;
        } else if (operand.starts_with("-") && operand != "-") {
            return ReportUsageError(CConsoleTexts::NoSuchSwitch(QString::fromStdString(operand)), err);
        } else {
            tests.push_back(operand);
        }
    }
    if (tests.size() != 1)
        return ReportUsageError(CPrintTexts::NeedsOneTest(), err);
    const std::string& test = tests.front();
    // Only a name the teacher gave replaces a file; the name made from the test's never does.
    const CWriteCommit commit = output.empty() ? CWriteCommit::Create : CWriteCommit::Replace;
    if (output.empty())
        output = PdfNameOf(test);

    const std::optional<CLoadedTest> loaded = LoadConsoleTest(test, err, &password);
    if (!loaded)
        return kExitUnreadable;
    if (const auto& error = loaded->error) {
        err << test << ':' << error->line << ": " << MessageUtf8(error->message) << '\n'
            << test << ": " << CPrintTexts::Faulty().toStdString() << '\n';
        return kExitFaulty;
    }

    CPaperOptions options;
    options.title = QFileInfo(QString::fromStdString(test)).completeBaseName();
    options.numbered = variants.has_value();
    options.key = key;
    const CPdfWritten written = WriteTestPdf(*loaded, output, commit, options, variants, PrintSeed());
    if (!written.Ok()) {
        QString reason = written.reason;
        if (written.failure == CPdfWritten::CFailure::Painting)
            reason = CPrintTexts::NotPainted();
        else if (written.error == EEXIST && commit == CWriteCommit::Create)
            reason = CPrintTexts::Taken();
        err << output << ": " << reason.toStdString() << '\n';
        return kExitUnreadable;
    }
    out << CPrintTexts::Written(QString::fromStdString(output), variants.value_or(1)).toStdString() << '\n';
    out.flush();
    return kExitGood;
}
