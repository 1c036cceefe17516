// SPDX-License-Identifier: GPL-3.0-or-later
#include "BankCommands.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <exception>
#include <optional>
#include <ostream>

#include "AikenFormat.h"
#include "CommandLine.h"
#include "GiftFormat.h"
#include "MessageText.h"
#include "MoodleXml.h"
#include "PictureChecker.h"
#include "PictureSource.h"
#include "QuestionBank.h"
#include "SafeRead.h"
#include "SafeWrite.h"
#include "TestLoader.h"

namespace {

constexpr int kExitGood = 0;
constexpr int kExitFaulty = 1;
constexpr int kExitUnreadable = 2;

// What the commands print besides the notes of the formats (a file format's words stay as they are).
constexpr CTextId kFault = KVIL_TRANSLATE_NOOP("BankCommands", "ошибка: %1");
constexpr CTextId kExists =
    KVIL_TRANSLATE_NOOP("BankCommands", "%1: файл уже есть, импорт остановлен (картинки не пишутся поверх файлов)");
constexpr CTextId kPointsChosen = KVIL_TRANSLATE_NOOP("BankCommands", "%1: 100 % = %2");
constexpr CTextId kPointsRounded = KVIL_TRANSLATE_NOOP(
    "BankCommands", "%1: 100 % = %2 (ни одно число баллов до 100 не выражает все веса точно: веса округлены до баллов)");
constexpr CTextId kImported = KVIL_TRANSLATE_NOOP("BankCommands", "%1: перенесено вопросов: %2, замечаний: %3");
constexpr CTextId kLossless = KVIL_TRANSLATE_NOOP("BankCommands", "%1: перенесено без потерь");
constexpr CTextId kLosses = KVIL_TRANSLATE_NOOP("BankCommands", "%1: перенесено с потерями, замечаний: %2");

enum class CBankFormat { Gift, Aiken, MoodleXml };

std::optional<CBankFormat> FormatNamed(const std::string& name) {
    if (name == "gift")
        return CBankFormat::Gift;
    if (name == "aiken")
        return CBankFormat::Aiken;
    if (name == "moodle-xml")
        return CBankFormat::MoodleXml;
    return std::nullopt;
}

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

std::string BaseName(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string Folder(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
}

std::string Extension(const std::string& path) {
    const std::string name = BaseName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? "" : Lower(name.substr(dot));
}

std::string Stem(const std::string& path) {
    const std::string name = BaseName(path);
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// The format named by the extension, else told by the first bytes.
CBankFormat GuessFormat(const std::string& path, std::string_view bytes) {
    const std::string extension = Extension(path);
    if (extension == ".gift")
        return CBankFormat::Gift;
    if (extension == ".xml")
        return CBankFormat::MoodleXml;
    if (extension == ".aiken")
        return CBankFormat::Aiken;
    if (LooksLikeXml(bytes))
        return CBankFormat::MoodleXml;
    return LooksLikeAiken(bytes) ? CBankFormat::Aiken : CBankFormat::Gift;
}

// A picture's file extension from its first bytes, else from its name in the bank.
std::string PictureExtension(const CBankPart& part) {
    const std::string_view bytes = part.bytes;
    if (bytes.substr(0, 8) == "\x89PNG\r\n\x1A\n")
        return ".png";
    if (bytes.substr(0, 3) == "\xFF\xD8\xFF")
        return ".jpg";
    if (bytes.substr(0, 4) == "GIF8")
        return ".gif";
    if (bytes.substr(0, 4) == "RIFF" && bytes.substr(8, 4) == "WEBP")
        return ".webp";
    if (bytes.substr(0, 2) == "BM")
        return ".bmp";
    const std::string extension = Extension(part.text);
    const bool plain = extension.size() >= 2 && extension.size() <= 6 &&
        std::all_of(extension.begin() + 1, extension.end(), [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); });
    return plain ? extension : ".bin";
}

void PrintNotes(const std::string& file, const std::vector<CBankNote>& notes, std::ostream& err) {
    for (const CBankNote& note : notes)
        err << file << ':' << note.line << ": " << MessageUtf8(note.fault ? CMessage(kFault, {note.message}) : note.message)
            << '\n';
}

// Writes `bytes` to `path` (replacing it: the command line named it) or, without a path, to `out`.
bool WriteResult(const std::optional<std::string>& path, std::string_view bytes, std::ostream& out, std::ostream& err) {
    if (!path) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        return static_cast<bool>(out);
    }
    const CWriteResult result = SafeWriteFile(*path, bytes, CWriteCommit::Replace);
    if (!result.Ok())
        err << *path << ": " << result.reason << '\n';
    return result.Ok();
}

// Writes the bank's pictures beside the output as STEM-1.png, STEM-2.jpg …, each under a new name
// only, and names them so in the bank. On failure removes those written and says why.
bool WritePictures(CBank& bank, const std::string& folder, const std::string& stem, std::ostream& err) {
    std::vector<CBankPart*> pictures;
    for (CBankQuestion& question : bank.questions)
        for (CBankPart& part : question.body)
            if (part.picture && !part.bytes.empty())
                pictures.push_back(&part);
    if (pictures.empty())
        return true;
    CWriteResult opened;
    const int dirFd = OpenFolder(folder, false, 0755, opened);
    if (dirFd < 0) {
        err << folder << ": " << opened.reason << '\n';
        return false;
    }
    std::vector<std::string> written;
    bool ok = true;
    for (std::size_t i = 0; i < pictures.size() && ok; ++i) {
        const std::string name = stem + "-" + std::to_string(i + 1) + PictureExtension(*pictures[i]);
        const std::string shown = folder == "." ? name : folder + "/" + name;
        const CWriteResult result = SafeWriteFile(dirFd, name, pictures[i]->bytes, CWriteCommit::Create);
        if (result.error == EEXIST) {
            err << MessageUtf8(CMessage(kExists, {shown})) << '\n';
            ok = false;
        } else if (!result.Ok()) {
            err << shown << ": " << result.reason << '\n';
            ok = false;
        } else {
            written.push_back(name);
            pictures[i]->text = name;
            pictures[i]->bytes.clear();
        }
    }
    if (!ok)
        for (const std::string& name : written)
            SafeRemoveFile(dirFd, name);
    ::close(dirFd);
    return ok;
}

struct COptions {
    std::vector<std::string> files;
    std::optional<std::string> output;
    std::optional<std::string> from;
    std::optional<std::string> points;
};

// Splits the operands; nothing (after the usage message) when they are used wrongly.
std::optional<COptions> ReadOptions(const std::vector<std::string>& operands, bool import, std::ostream& err,
                                    int& status) {
    COptions options;
    bool ended = false;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        const std::string& operand = operands[i];
        std::optional<std::string>* value = nullptr;
        if (!ended && operand == "--")
            ended = true;
        else if (!ended && operand == "-o")
            value = &options.output;
        else if (!ended && import && operand == "--from")
            value = &options.from;
        else if (!ended && import && operand == "--points")
            value = &options.points;
        else if (!ended && operand.size() > 1 && operand.front() == '-') {
            status = ReportUsageError(CConsoleTexts::NoSuchSwitch(QString::fromStdString(operand)), err);
            return std::nullopt;
        } else
            options.files.push_back(operand);
        if (!value)
            continue;
        if (i + 1 >= operands.size() || value->has_value()) {
            status = ReportUsageError(CConsoleTexts::SwitchNeedsValue(QString::fromStdString(operand)), err);
            return std::nullopt;
        }
        *value = operands[++i];
    }
    return options;
}

}  // namespace

int RunImport(const std::vector<std::string>& operands, std::ostream& out, std::ostream& err) {
    int status = kExitGood;
    const std::optional<COptions> options = ReadOptions(operands, true, err, status);
    if (!options)
        return status;
    if (options->files.size() != 1)
        return ReportUsageError(CConsoleTexts::ImportNeedsOneFile(), err);
    std::optional<CBankFormat> format;
    if (options->from && !(format = FormatNamed(*options->from)))
        return ReportUsageError(CConsoleTexts::NoSuchBankFormat(QString::fromStdString(*options->from)), err);
    std::optional<std::int64_t> points;
    if (options->points) {
        std::int64_t value = 0;
        const std::string& text = *options->points;
        const auto parsed = std::from_chars(text.data(), text.data() + text.size(), value);
        if (parsed.ec != std::errc() || parsed.ptr != text.data() + text.size() || value < 1 || value > 1000000)
            return ReportUsageError(CConsoleTexts::BadPoints(QString::fromStdString(text)), err);
        points = value;
    }
    const std::string& file = options->files.front();
    std::string bytes;
    const CReadCheck read = ReadRegularFile(file, kMaxBankBytes, bytes);
    if (!read.Ok()) {
        err << file << ": " << read.reason << '\n';
        return kExitUnreadable;
    }
    if (!format)
        format = GuessFormat(file, bytes);
    CBank bank;
    try {
        switch (*format) {
        case CBankFormat::Gift:
            bank = ReadGift(bytes);
            break;
        case CBankFormat::Aiken:
            bank = ReadAiken(bytes);
            break;
        case CBankFormat::MoodleXml:
            bank = ReadMoodleXml(bytes);
            break;
        }
    } catch (const std::exception& e) {
        // Out of memory on a pathological file is reported, not a crash.
        err << file << ": " << e.what() << '\n';
        return kExitUnreadable;
    }
    bytes.clear();
    const CPointsChoice choice = points ? CPointsChoice{static_cast<int>(*points), true} : ChoosePoints(bank);
    const std::string outputPath = options->output.value_or(Stem(file) + ".kvil");
    if (!WritePictures(bank, Folder(outputPath), Stem(outputPath), err))
        return kExitUnreadable;
    const std::string kvil = WriteKvil(bank, choice.points, BaseName(file));
    PrintNotes(file, bank.NotesInLineOrder(), err);
    err << MessageUtf8(CMessage(choice.exact ? kPointsChosen : kPointsRounded, {file, PointsMessage(choice.points)}))
        << '\n';
    err << MessageUtf8(CMessage(kImported, {file, std::to_string(bank.questions.size()), std::to_string(bank.notes.size())}))
        << '\n';
    err.flush();
    if (!WriteResult(options->output, kvil, out, err))
        return kExitUnreadable;
    return bank.HasFault() ? kExitFaulty : kExitGood;
}

int RunExport(const std::vector<std::string>& operands, std::ostream& out, std::ostream& err) {
    int status = kExitGood;
    const std::optional<COptions> options = ReadOptions(operands, false, err, status);
    if (!options)
        return status;
    if (options->files.size() != 2)
        return ReportUsageError(CConsoleTexts::ExportNeedsFormatAndFile(), err);
    const std::string& formatName = options->files[0];
    const std::optional<CBankFormat> format = FormatNamed(formatName);
    if (!format || *format == CBankFormat::Aiken)
        return ReportUsageError(CConsoleTexts::NoSuchBankFormat(QString::fromStdString(formatName)), err);
    const std::string& file = options->files[1];
    CKvilLines lines;
    CLoadedTest test;
    try {
        CFileSource source(file);
        CLoadHooks hooks;
        hooks.line = [&](std::string_view line) { lines.Add(line); };
        // The pictures are the files of the test's folder, which a Moodle XML export carries.
        static const CQtPictureChecker checker;
        hooks.pictures = {std::make_shared<CFolderPictures>(FolderOf(file)), &checker};
        test = LoadTestFrom(source, hooks);
    } catch (const std::exception& e) {
        err << file << ": " << e.what() << '\n';
        return kExitUnreadable;
    }
    if (test.error) {
        err << file << ':' << test.error->line << ": " << MessageUtf8(test.error->message) << '\n';
        return kExitFaulty;
    }
    CBank bank = BankFromTest(test, lines);
    std::vector<CBankNote> notes;
    const std::string written = *format == CBankFormat::Gift ? WriteGift(bank, notes) : WriteMoodleXml(bank, notes);
    bank.notes.insert(bank.notes.end(), notes.begin(), notes.end());
    PrintNotes(file, bank.NotesInLineOrder(), err);
    if (bank.notes.empty())
        err << MessageUtf8(CMessage(kLossless, {file})) << '\n';
    else
        err << MessageUtf8(CMessage(kLosses, {file, std::to_string(bank.notes.size())})) << '\n';
    err.flush();
    return WriteResult(options->output, written, out, err) ? kExitGood : kExitUnreadable;
}
