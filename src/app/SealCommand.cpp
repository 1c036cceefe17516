// SPDX-License-Identifier: GPL-3.0-or-later
#include "SealCommand.h"

#include "PictureSource.h"

#include <QCoreApplication>
#include <QString>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <memory>
#include <ostream>
#include <sodium.h>

#include "CommandLine.h"
#include "MessageText.h"
#include "PictureChecker.h"
#include "SafeRead.h"
#include "SafeWrite.h"
#include "TestLoader.h"

namespace {

constexpr int kExitGood = 0;
constexpr int kExitFaulty = 1;
constexpr int kExitUnreadable = 2;
// A picture larger than this is no picture a test shows.
constexpr std::size_t kMaxPictureSize = 20u << 20;
constexpr std::size_t kMaxPasswordSize = 4096;
constexpr int kTerminalTries = 3;

class CSealTexts {
    Q_DECLARE_TR_FUNCTIONS(CSealTexts)
public:
    static QString Prompt() { return tr("Пароль теста: "); }
    static QString PromptAgain() { return tr("Пароль ещё раз: "); }
    static QString Differ() { return tr("пароли не совпадают"); }
    static QString Empty() { return tr("пустой пароль не годится"); }
    static QString NoTerminal() { return tr("нет терминала для пароля: дайте --password-file"); }
    static QString WrongPassword() { return tr("Неверный пароль или файл изменён"); }
    static QString Faulty() { return tr("тест с ошибкой не запечатан"); }
    static QString BadPicture() { return tr("картинка не внутри папки теста"); }
    static QString Sealed(const std::string& file) { return tr("запечатан: %1").arg(QString::fromStdString(file)); }
    static QString SealNeedsOneTest() { return tr("для --seal нужен ровно один тест"); }
};

std::ostream& operator<<(std::ostream& out, const QString& text) { return out << text.toStdString(); }

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

// Whether `name` lies inside the test's folder as written: relative, no "." or ".." part.
bool InsideFolder(const std::string& name) {
    if (name.empty() || name.front() == '/')
        return false;
    std::size_t start = 0;
    for (;;) {
        const std::size_t slash = name.find('/', start);
        const std::string part = name.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

std::string FileNameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

bool ReadTerminalPassword(const char* prompt, CSecret& password) {
    const int tty = ::open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (tty < 0)
        return false;
    termios saved {};
    const bool terminal = ::tcgetattr(tty, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        quiet.c_lflag |= ECHONL;
        ::tcsetattr(tty, TCSAFLUSH, &quiet);
    }
    [[maybe_unused]] const ssize_t shown = ::write(tty, prompt, std::char_traits<char>::length(prompt));
    CSecret line(kMaxPasswordSize);
    std::size_t size = 0;
    bool ended = false;
    char c = 0;
    while (::read(tty, &c, 1) == 1) {
        if (c == '\n') {
            ended = true;
            break;
        }
        if (size < line.Size())
            line.Data()[size++] = static_cast<unsigned char>(c);
    }
    sodium_memzero(&c, sizeof c);
    if (terminal)
        ::tcsetattr(tty, TCSAFLUSH, &saved);
    ::close(tty);
    if (!ended)
        return false;
    password = CSecret(line.View().substr(0, size));
    return true;
}

bool CConsolePassword::Ask(bool again, CSecret& password, std::ostream& err) {
    if (FromFile()) {
        if (again)
            throw CWrongPasswordError();
        std::string bytes;
        const CReadCheck check = ReadRegularFile(m_file, kMaxPasswordSize, bytes);
        if (!check.Ok())
            throw CReadError(m_file + ": " + check.reason);
        password = PasswordFromFileBytes(bytes);
        sodium_memzero(bytes.data(), bytes.size());
        return true;
    }
    if (again) {
        err << CSealTexts::WrongPassword() << '\n';
        err.flush();
        if (++m_asked >= kTerminalTries)
            throw CWrongPasswordError();
    }
    if (!ReadTerminalPassword(CSealTexts::Prompt().toStdString().c_str(), password)) {
        err << CSealTexts::NoTerminal() << '\n';
        return false;
    }
    return true;
}

bool TakePasswordFile(std::vector<std::string>& operands, CConsolePassword& password) {
    bool taken = false;
    for (std::size_t i = 0; i < operands.size();) {
        if (operands[i] != "--password-file") {
            ++i;
            continue;
        }
        if (taken || i + 1 >= operands.size())
            return false;
        password = CConsolePassword(operands[i + 1]);
        operands.erase(operands.begin() + static_cast<std::ptrdiff_t>(i),
                       operands.begin() + static_cast<std::ptrdiff_t>(i + 2));
        taken = true;
    }
    return true;
}

std::vector<std::string> PictureNames(const std::vector<std::string>& lines) {
    constexpr std::string_view kCommand = "@PICTURE";
    std::vector<std::string> names;
    for (const std::string& line : lines) {
        std::size_t at = 0;
        while (at < line.size() && IsSpace(line[at]))
            ++at;
        if (line.size() - at < kCommand.size())
            continue;
        bool command = true;
        for (std::size_t i = 0; i < kCommand.size() && command; ++i) {
            const char c = line[at + i];
            command = (c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c) == kCommand[i];
        }
        at += kCommand.size();
        if (!command || (at < line.size() && !IsSpace(line[at]) && line[at] != '"'))
            continue;
        const std::size_t open = line.find('"', at);
        const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
        if (close == std::string::npos)
            continue;
        std::string name = line.substr(open + 1, close - open - 1);
        bool known = false;
        for (const std::string& seen : names)
            known |= seen == name;
        if (!known)
            names.push_back(std::move(name));
    }
    return names;
}

int RunSeal(std::vector<std::string> operands, std::ostream& out, std::ostream& err) {
    CConsolePassword passwordSource;
    if (!TakePasswordFile(operands, passwordSource))
        return ReportUsageError(CSealTexts::SealNeedsOneTest(), err);
    std::string output;
    for (std::size_t i = 0; i < operands.size(); ++i) {
        if (operands[i] == "-o" && i + 1 < operands.size() && output.empty()) {
            output = operands[i + 1];
            operands.erase(operands.begin() + static_cast<std::ptrdiff_t>(i),
                           operands.begin() + static_cast<std::ptrdiff_t>(i + 2));
            break;
        }
    }
    if (operands.size() != 1 || operands.front().starts_with("-"))
        return ReportUsageError(CSealTexts::SealNeedsOneTest(), err);
    const std::string test = operands.front();
    if (output.empty()) {
        const std::size_t dot = test.rfind('.');
        const bool extension = dot != std::string::npos && dot > test.rfind('/') + 1;
        output = (extension ? test.substr(0, dot) : test) + ".kvils";
    }

    CSealedContents contents;
    contents.testName = FileNameOf(test);
    std::vector<std::string> lines;
    try {
        const CReadCheck check = ReadRegularFile(test, kMaxSealedSize, contents.test);
        if (!check.Ok())
            throw CReadError(check.reason);
        CStringSource source(contents.test);
        std::vector<std::string> raw;
        CLoadHooks hooks;
        hooks.line = [&](std::string_view line) { raw.emplace_back(line); };
        // The pictures are checked as opening the test checks them: a test with pictures seals.
        static const CQtPictureChecker checker;
        hooks.pictures = {std::make_shared<CFolderPictures>(FolderOf(test)), &checker};
        const CLoadedTest loaded = LoadTestFrom(source, hooks);
        if (loaded.sealed) {
            err << test << ": " << MessageUtf8(CMessage(kNotSealedText)) << '\n';
            return kExitFaulty;
        }
        if (loaded.error) {
            err << test << ':' << loaded.error->line << ": " << MessageUtf8(loaded.error->message) << '\n'
                << test << ": " << CSealTexts::Faulty() << '\n';
            return kExitFaulty;
        }
        for (const std::string& line : raw) {
            lines.emplace_back();
            AppendDecodedLine(line, loaded.encoding, lines.back());
        }
    } catch (const std::exception& e) {
        err << test << ": " << e.what() << '\n';
        return kExitUnreadable;
    }
    const std::string folder = FolderOf(test);
    for (const std::string& name : PictureNames(lines)) {
        if (!InsideFolder(name)) {
            err << test << ": " << name << ": " << CSealTexts::BadPicture() << '\n';
            return kExitFaulty;
        }
        CSealedFile file{name, {}};
        const CReadCheck check = ReadRegularFile(folder + '/' + name, kMaxPictureSize, file.bytes, CLinkRule::Never);
        if (!check.Ok()) {
            err << folder << '/' << name << ": " << check.reason << '\n';
            return kExitUnreadable;
        }
        contents.files.push_back(std::move(file));
    }

    CSecret password;
    try {
        if (!passwordSource.Ask(false, password, err))
            return kExitFaulty;
    } catch (const std::exception& e) {
        err << e.what() << '\n';
        return kExitUnreadable;
    }
    if (!passwordSource.FromFile()) {
        CSecret repeated;
        if (!ReadTerminalPassword(CSealTexts::PromptAgain().toStdString().c_str(), repeated))
            return kExitFaulty;
        if (repeated.View() != password.View()) {
            err << "kvil: " << CSealTexts::Differ() << '\n';
            return kExitFaulty;
        }
    }
    if (password.Empty()) {
        err << "kvil: " << CSealTexts::Empty() << '\n';
        return kExitFaulty;
    }
    const std::string sealed = SealTest(contents, password.View());
    password.Wipe();
    sodium_memzero(contents.test.data(), contents.test.size());
    const CWriteResult written = SafeWriteFile(output, sealed, CWriteCommit::Replace);
    if (!written.Ok()) {
        err << output << ": " << written.reason << '\n';
        return kExitUnreadable;
    }
    out << CSealTexts::Sealed(output) << '\n';
    out.flush();
    return kExitGood;
}
