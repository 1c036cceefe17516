// SPDX-License-Identifier: GPL-3.0-or-later
#include "Checker.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <exception>
#include <ostream>
#include <utility>

#include "AnalysisFindings.h"
#include "BankCommands.h"
#include "CommandLine.h"
#include "ConsoleLoad.h"
#include "Journal.h"
#include "JournalPools.h"
#include "MessageText.h"
#include "Pools.h"
#include "PrintCommand.h"
#include "WriteReason.h"
#include "SealCommand.h"
#include "SignedResult.h"
#include "PictureChecker.h"
#include "TestLoader.h"
#include "TestReader.h"
#include "TestSummary.h"

namespace {

// A text of the checker's lines with `message` for its %1.
std::string Say(const char* text, const CMessage& message) {
    return QCoreApplication::translate("Checker", text).arg(MessageText(message)).toStdString();
}

constexpr int kExitGood = 0;
constexpr int kExitFaulty = 1;
constexpr int kExitUnreadable = 2;
// Worse outcomes win: a file that cannot be read outweighs one with an error.
int Worse(int a, int b) { return a > b ? a : b; }

// The best points of a run of questions with no directive line between them. A pool of DRAW
// begins and ends only where a directive line stands, so the runs are all that the pools' maxima
// need: the checker's memory stays flat however many questions the test has.
struct CBestRun {
    std::size_t first = 0;  // its first question
    int lowest = 0;
    int highest = 0;
};

struct CChecked {
    CLoadedTest result;  // without questions: they are only counted
    CTestSummary summary;
    std::vector<CBestRun> runs;  // in question order
};

// The checker needs only the figures: each question is counted as soon as it is complete and none
// is kept, so memory stays small and flat however large the test is. Every picture is decoded whole.
CChecked CheckTest(CByteSource& source, CLoadHooks hooks, const std::string& file) {
    static const CQtPictureChecker checker(true);
    hooks.pictures = PicturesOf(file, checker);
    CChecked checked;
    // The directive lines read and not yet passed by a question handed out: the first and the last
    // (all those after a question's line come before the next question's).
    long long lineNumber = 0, firstDirective = 0, lastDirective = 0;
    hooks.line = [&, line = hooks.line](std::string_view raw) {
        ++lineNumber;
        if (CDirectiveReader::IsDirectiveLine(raw)) {
            if (firstDirective == 0)
                firstDirective = lineNumber;
            lastDirective = lineNumber;
        }
        if (line)
            line(raw);
    };
    hooks.restart = [&, restart = hooks.restart] {
        lineNumber = firstDirective = lastDirective = 0;
        if (restart)
            restart();
    };
    std::size_t handedOut = 0;
    checked.result = StreamTest(
        source,
        [&](const CQuestion& question) {
            // The question's best is what it adds to the highest total.
            const std::int64_t before = checked.summary.maxPoints;
            AddToSummary(checked.summary, question);
            const int best = static_cast<int>(checked.summary.maxPoints - before);
            const bool directiveBefore = firstDirective != 0 && firstDirective < question.m_line;
            firstDirective = lastDirective > question.m_line ? lastDirective : 0;
            if (checked.runs.empty() || directiveBefore) {
                checked.runs.push_back({handedOut, best, best});
            } else {
                checked.runs.back().lowest = std::min(checked.runs.back().lowest, best);
                checked.runs.back().highest = std::max(checked.runs.back().highest, best);
            }
            ++handedOut;
        },
        hooks);
    return checked;
}

// The pools whose questions' best points differ: each pool is whole runs, so the runs' lowest and
// highest stand in for its questions.
std::vector<CPoolMaxima> UnevenPools(const std::vector<CPool>& pools, const std::vector<CBestRun>& runs) {
    std::vector<CPool> ofRuns;
    std::vector<int> extremes;
    auto run = runs.begin();
    for (CPool pool : pools) {
        while (run != runs.end() && run->first < pool.first)
            ++run;
        const std::size_t start = extremes.size();
        for (; run != runs.end() && run->first < pool.first + pool.size; ++run) {
            extremes.push_back(run->lowest);
            extremes.push_back(run->highest);
        }
        pool.first = start;
        pool.size = extremes.size() - start;
        ofRuns.push_back(pool);
    }
    return UnevenPools(ofRuns, extremes);
}

// "FILE: включено: JOURNAL "results", GRADE 5 35": the directives understood, in file order.
void PrintUnderstood(const std::string& file, const CDirectives& directives, std::ostream& out) {
    if (const CMessage listing = UnderstoodListing(directives); !listing.Empty())
        out << file << ": " << MessageUtf8(listing) << '\n';
}

// Per pool "FILE:LINE: группа: вопросов 60, выбирается 20", after a warning when its questions'
// best points differ.
void PrintPools(const std::string& file, const CChecked& checked, std::ostream& out) {
    const std::vector<CPool> pools =
        PoolsOf(checked.result.directives, static_cast<std::size_t>(checked.summary.questions));
    const std::vector<CPoolMaxima> uneven = UnevenPools(pools, checked.runs);
    auto next = uneven.begin();
    for (std::size_t p = 0; p < pools.size(); ++p) {
        const CPool& pool = pools[p];
        if (next != uneven.end() && next->pool == p) {
            out << file << ':' << pool.line << ": "
                << QCoreApplication::translate("Checker", "предупреждение: у вопросов группы разные наибольшие баллы, "
                                                          "от %1 до %2: у учеников будут разные максимумы")
                       .arg(next->lowest)
                       .arg(next->highest)
                       .toStdString()
                << '\n';
            ++next;
        }
        out << file << ':' << pool.line << ": "
            << QCoreApplication::translate("Checker", "группа: вопросов %1, выбирается %2")
                   .arg(static_cast<qulonglong>(pool.size))
                   .arg(static_cast<qulonglong>(pool.draw))
                   .toStdString()
            << '\n';
    }
}

// What the checker prints for one file that could be read, in the format editors understand:
// the warnings in line order, the directives understood, then one closing line (the figures, or the
// error with its note).
void PrintChecked(const std::string& file, const CChecked& checked, std::ostream& out) {
    const CLoadedTest& result = checked.result;
    for (const CWarning& warning : result.warnings)
        out << file << ':' << warning.line << ": " << Say(QT_TRANSLATE_NOOP("Checker", "предупреждение: %1"), warning.message) << '\n';
    PrintUnderstood(file, result.directives, out);
    if (const auto& error = result.error) {
        out << file << ':' << error->line << ": " << MessageUtf8(error->message) << '\n';
        if (!error->note.Empty())
            out << file << ':' << error->line << ": " << Say(QT_TRANSLATE_NOOP("Checker", "примечание: %1"), error->note) << '\n';
        return;
    }
    PrintPools(file, checked, out);
    const CTestSummary& summary = checked.summary;
    out << file << ": "
        << QCoreApplication::translate("Checker", "вопросов: %1, ответов: %2, баллы: от %3 до %4, кодировка: %5")
               .arg(summary.questions)
               .arg(summary.answers)
               .arg(summary.minPoints)
               .arg(summary.maxPoints)
               .arg(QString::fromLatin1(EncodingName(result.encoding)))
               .toStdString()
        << '\n';
}


QString Utf8(const std::string& text) { return QString::fromStdString(text); }

QJsonArray DirectivesToJson(const CDirectives& directives) {
    QJsonArray list;
    for (const CDirective& directive : directives.understood) {
        QJsonArray arguments;
        for (const std::string& argument : directive.arguments)
            arguments.append(Utf8(argument));
        QJsonObject object;
        object.insert("line", directive.line);
        object.insert("word", Utf8(directive.word));
        object.insert("arguments", arguments);
        list.append(object);
    }
    return list;
}

QJsonArray QuestionsToJson(const CQuestionList& questions) {
    QJsonArray list;
    for (const auto& question : questions) {
        QJsonArray items;
        for (int i = 0; i < question->GetItemCount(); ++i) {
            QJsonObject item;
            const CItemKind kind = question->Kind(i);
            item.insert("kind", static_cast<int>(kind));
            if (const char* name = ItemKindName(kind))
                item.insert("kindName", QString::fromLatin1(name));
            item.insert("text", Utf8(std::string(question->Text(i))));
            item.insert("pointsChecked", question->PointsChecked(i));
            item.insert("pointsUnchecked", question->PointsUnchecked(i));
            if (const CPicture* picture = question->PictureAt(static_cast<std::size_t>(i))) {
                item.insert("file", Utf8(picture->file));
                item.insert("width", picture->width);
                item.insert("height", picture->height);
            }
            if (static_cast<std::size_t>(i) < question->m_tolerances.size() && kind == CItemKind::Answer)
                item.insert("tolerance", question->m_tolerances[static_cast<std::size_t>(i)]);
            items.append(item);
        }
        list.append(items);
    }
    return list;
}

// The word that began each question, parallel to "questions" (whose entries are the items alone).
QJsonArray QuestionTypesToJson(const CQuestionList& questions) {
    QJsonArray list;
    for (const auto& question : questions)
        list.append(QString::fromLatin1(QuestionTypeName(question->m_type)));
    return list;
}

}  // namespace

// "подписи: верна N, неверна M, без подписи K" (or "не проверена N" without a password).
static std::string SignatureCounts(const CJournalFolder& journal, bool checked) {
    std::size_t good = 0, unchecked = 0, none = 0;
    for (const CResultRecord& result : journal.results) {
        if (result.signature.empty())
            ++none;
        else if (result.signatureState == CSignatureState::Good)
            ++good;
        else
            ++unchecked;
    }
    std::string text = "подписи: ";
    if (checked)
        text += "верна " + std::to_string(good) + ", неверна " + std::to_string(journal.forged.size());
    else
        text += "не проверена " + std::to_string(unchecked);
    return text + ", без подписи " + std::to_string(none);
}

int RunCheck(const std::vector<std::string>& files, std::ostream& out, std::ostream& err,
             CConsolePassword* password) {
    int status = kExitGood;
    const CLoadHooks hooks = ConsoleHooks(password, err);
    for (const std::string& file : files) {
        const std::optional<CChecked> checked =
            ReadFile(file, err, [&](CByteSource& source) { return CheckTest(source, hooks, file); });
        if (!checked) {
            status = Worse(status, kExitUnreadable);
            continue;
        }
        PrintChecked(file, *checked, out);
        if (checked->result.error)
            status = Worse(status, kExitFaulty);
    }
    out.flush();
    return status;
}

int RunCheckAnalysis(const std::string& file, const std::string& folder, std::ostream& out, std::ostream& err) {
    const int status = RunCheck({file}, out, err);
    const std::optional<CLoadedTest> loaded =
        ReadFile(file, err, [&](CByteSource& source) { return LoadWhole(source, {}, file); });
    CJournalFolder journal;
    std::string error;
    if (!loaded)
        return status;
    if (!ReadJournalFolder(folder, journal, error)) {
        err << folder << ": " << error << '\n';
        return status;
    }
    // Only the results of this very version: those of an edited test or of unknown version would
    // judge lines they were not given.
    const std::vector<CJournalTest> tests = GroupByTest(std::move(journal.results));
    const CTestAnalysis analysis =
        AnalyseItems(ResultsOfVersion(tests, loaded->digest), loaded->questions.size(), AnswerCounts(loaded->questions),
                     PartsOf(PoolsOf(loaded->directives, loaded->questions.size()), loaded->questions.size()));
    for (const CAnalysisFinding& finding : AnalysisFindings(loaded->questions, analysis))
        out << file << ':' << finding.line << ": " << MessageUtf8(finding.text) << '\n';
    out.flush();
    return status;
}

int RunDump(const std::string& file, std::ostream& out, std::ostream& err, CConsolePassword* password) {
    const std::optional<CLoadedTest> loaded = LoadConsoleTest(file, err, password);
    if (!loaded)
        return kExitUnreadable;
    QJsonObject document;
    document.insert("encoding", QString::fromLatin1(EncodingName(loaded->encoding)));
    document.insert("digest", QString::fromLatin1(loaded->digest));
    document.insert("questions", QuestionsToJson(loaded->questions));
    document.insert("questionTypes", QuestionTypesToJson(loaded->questions));
    document.insert("directives", DirectivesToJson(loaded->directives));
    QJsonValue error(QJsonValue::Null);
    if (const auto& parseError = loaded->error) {
        QJsonObject object;
        object.insert("line", parseError->line);
        object.insert("message", MessageText(parseError->Text()));
        if (!parseError->note.Empty())
            object.insert("note", MessageText(parseError->note));
        error = object;
    }
    document.insert("error", error);
    QJsonArray warnings;
    for (const CWarning& warning : loaded->warnings) {
        QJsonObject object;
        object.insert("line", static_cast<qint64>(warning.line));
        object.insert("message", MessageText(warning.message));
        warnings.append(object);
    }
    document.insert("warnings", warnings);
    const QByteArray json = QJsonDocument(document).toJson(QJsonDocument::Indented);
    out.write(json.constData(), json.size());
    out.flush();
    return loaded->error ? kExitFaulty : kExitGood;
}

int RunJournal(const std::string& folder, bool csv, std::ostream& out, std::ostream& err,
               CConsolePassword* password, CTryChoice tries) {
    CJournalFolderReader reader(folder);
    std::string error;
    if (!reader.Read(error)) {
        err << TerminalSafeText(folder) << ": " << error << '\n';
        return kExitUnreadable;
    }
    bool checked = false;
    if (reader.Folder().signedResults || (password && password->FromFile())) {
        CConsolePassword terminal;
        CSecret secret;
        try {
            checked = (password ? *password : terminal).Ask(false, secret, err);
        } catch (const std::exception& e) {
            err << e.what() << '\n';
            return kExitUnreadable;
        }
        if (checked) {
            reader.SetSignatureChecker(std::make_shared<CSignatureChecker>(std::move(secret)));
            if (!reader.Read(error)) {
                err << folder << ": " << error << '\n';
                return kExitUnreadable;
            }
        }
    }
    CJournalFolder journal = reader.TakeFolder();
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + '/';
    // A name is anybody's: it reaches the terminal without a control character.
    for (const CSkippedFile& skipped : journal.skipped)
        err << TerminalSafeText(prefix + skipped.name) << ": " << TerminalSafeText(MessageUtf8(skipped.reason)) << '\n';
    for (const CSkippedFile& forged : journal.forged)
        err << TerminalSafeText(prefix + forged.name) << ": " << MessageUtf8(forged.reason) << '\n';
    if (journal.signedResults || checked)
        err << SignatureCounts(journal, checked) << '\n';
    err.flush();
    std::vector<CJournalTest> tests = GroupByTest(std::move(journal.results), tries);
    FindPartsBeside(folder, tests);
    out << FormatJournal(tests, csv ? CJournalFormat::Csv : CJournalFormat::Text);
    out.flush();
    return kExitGood;
}

int RunPrepareJournal(const std::string& folder, std::ostream& out, std::ostream& err) {
    const CWriteResult result = PrepareJournalFolder(folder);
    if (!result.Ok()) {
        err << TerminalSafeText(folder) << ": " << WriteReason(result).toStdString() << '\n';
        if (result.error == EPERM)
            err << CConsoleTexts::PrepareAsOwner().toStdString();
        err.flush();
        return kExitUnreadable;
    }
    out << PreparedJournalText(TerminalSafeText(folder));
    out.flush();
    return kExitGood;
}

std::optional<int> RunConsoleCommand(const std::vector<std::string>& args, std::ostream& out,
                                     std::ostream& err) {
    if (args.empty())
        return std::nullopt;
    const std::string& command = args.front();
    std::vector<std::string> operands(args.begin() + 1, args.end());
    // "--" ends the options, so that a file whose name starts with "-" can be given.
    if (!operands.empty() && operands.front() == "--")
        operands.erase(operands.begin());

    if (command == "--help" || command == "-h") {
        out << CConsoleTexts::Help().toStdString();
        out.flush();
        return kExitGood;
    }
    if (command == "--version") {
        out << CConsoleTexts::Version().toStdString();
        out.flush();
        return kExitGood;
    }
    if (command == "--seal")
        return RunSeal(operands, out, err);
    if (command == "--print-test")
        return RunPrintTest(operands, out, err);
    CConsolePassword password;
    if (command == "--check" || command == "--dump" || command == "--journal") {
        if (!TakePasswordFile(operands, password))
            return ReportUsageError(CConsoleTexts::PasswordFileNeedsOneFile(), err);
    }
    if (command == "--check") {
        if (operands.empty()) {
            return ReportUsageError(CConsoleTexts::CheckNeedsFiles(), err);
        }
        if (const auto analyse = std::find(operands.begin(), operands.end(), "--analyse"); analyse != operands.end()) {
            if (operands.size() != 3 || analyse != operands.begin() + 1)
                return ReportUsageError(CConsoleTexts::AnalyseNeedsFileAndFolder(), err);
            return RunCheckAnalysis(operands[0], operands[2], out, err);
        }
        return RunCheck(operands, out, err, &password);
    }
    if (command == "--dump") {
        if (operands.size() != 1) {
            return ReportUsageError(CConsoleTexts::DumpNeedsOneFile(), err);
        }
        return RunDump(operands.front(), out, err, &password);
    }
    if (command == "--import")
        return RunImport(operands, out, err);
    if (command == "--export")
        return RunExport(operands, out, err);
    if (command == "--journal") {
        std::vector<std::string> folders;
        bool csv = false;
        std::optional<CTryChoice> tries;
        for (std::size_t i = 0; i < operands.size(); ++i) {
            const std::string& operand = operands[i];
            if (operand == "--csv" && !csv) {
                csv = true;
            } else if (operand == "--tries" && !tries) {
                tries = i + 1 < operands.size() ? TryChoiceByName(operands[i + 1]) : std::nullopt;
                if (!tries)
                    return ReportUsageError(CConsoleTexts::TriesNeedsAWord(), err);
                ++i;
            } else {
                folders.push_back(operand);
            }
        }
        if (folders.size() != 1) {
            return ReportUsageError(CConsoleTexts::JournalNeedsOneFolder(), err);
        }
        return RunJournal(folders.front(), csv, out, err, &password, tries.value_or(CTryChoice::Best));
    }
    if (command == "--prepare-journal") {
        if (operands.size() != 1)
            return ReportUsageError(CConsoleTexts::PrepareNeedsOneFolder(), err);
        return RunPrepareJournal(operands.front(), out, err);
    }
    return std::nullopt;
}
