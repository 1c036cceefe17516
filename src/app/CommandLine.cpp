#include "CommandLine.h"

#include <QFileInfo>

namespace {

const QString kSwitchChars = QStringLiteral("-/");
const QString kResultsSwitch = QStringLiteral("--results");
const QString kEndOfSwitches = QStringLiteral("--");

bool Is(const QString& name, const char* known, Qt::CaseSensitivity cs) {
    return name.compare(QLatin1String(known), cs) == 0;
}

// Applies one switch; false when `name` is no switch name.
bool ParseParamFlag(CCommandLineInfo& info, const QString& name) {
    using C = CCommandLineInfo;
    if (Is(name, "pt", Qt::CaseSensitive))
        info.m_nShellCommand = C::FilePrintTo;
    else if (Is(name, "p", Qt::CaseSensitive))
        info.m_nShellCommand = C::FilePrint;
    else if (Is(name, "Register", Qt::CaseInsensitive) || Is(name, "Regserver", Qt::CaseInsensitive))
        info.m_nShellCommand = C::AppRegister;
    else if (Is(name, "RegisterPerUser", Qt::CaseInsensitive) ||
             Is(name, "RegserverPerUser", Qt::CaseInsensitive))
        info.m_nShellCommand = C::AppRegister;
    else if (Is(name, "Unregister", Qt::CaseInsensitive) || Is(name, "Unregserver", Qt::CaseInsensitive))
        info.m_nShellCommand = C::AppUnregister;
    else if (Is(name, "UnregisterPerUser", Qt::CaseInsensitive) ||
             Is(name, "UnregserverPerUser", Qt::CaseInsensitive))
        info.m_nShellCommand = C::AppUnregister;
    else if (Is(name, "dde", Qt::CaseSensitive))
        info.m_nShellCommand = C::FileDDE;
    else if (Is(name, "Embedding", Qt::CaseInsensitive))
        info.m_bRunEmbedded = true;
    else if (Is(name, "Automation", Qt::CaseInsensitive))
        info.m_bRunAutomated = true;
    else
        return false;
    return true;
}

}  // namespace

std::optional<QString> CKvilModule::FindSwitch(const QString& text, const QString& chars) {
    if (text.isEmpty() || !chars.contains(text.front()))
        return std::nullopt;
    return text.mid(1);
}

CKvilModule::CServerSwitch CKvilModule::FindServerSwitch(const QStringList& args) {
    if (args.isEmpty() || args.first(args.size() - 1).contains(kEndOfSwitches))
        return CServerSwitch::None;
    const std::optional<QString> name = FindSwitch(args.back(), kSwitchChars);
    if (!name)
        return CServerSwitch::None;
    if (Is(*name, "UnregServer", Qt::CaseInsensitive))
        return CServerSwitch::UnregServer;
    if (Is(*name, "RegServer", Qt::CaseInsensitive))
        return CServerSwitch::RegServer;
    return CServerSwitch::None;
}

CCommandLineInfo ParseCommandLine(const QStringList& args) {
    CCommandLineInfo info;
    bool switchesEnded = false;
    for (const QString& arg : args) {
        if (!switchesEnded) {
            if (arg == kEndOfSwitches) {
                switchesEnded = true;
                continue;
            }
            if (arg == kResultsSwitch) {
                info.m_nShellCommand = CCommandLineInfo::ShowResults;
                continue;
            }
            const std::optional<QString> name = CKvilModule::FindSwitch(arg, kSwitchChars);
            if (name && ParseParamFlag(info, *name))
                continue;
            // Paths start with "/" here, so only a "-" can ask for a switch that does not exist.
            if (arg.startsWith(QLatin1Char('-')))
                info.m_unknownSwitches << arg;
        }
        // Anything that is not a known switch is a file name.
        if (info.m_strFileName.isEmpty())
            info.m_strFileName = arg;
    }
    if (info.m_nShellCommand == CCommandLineInfo::FileNew && !info.m_strFileName.isEmpty())
        info.m_nShellCommand = CCommandLineInfo::FileOpen;
    return info;
}

std::optional<QString> FindUnknownSwitch(const QStringList& args,
                                         const std::function<bool(const QString&)>& exists) {
    if (CKvilModule::FindServerSwitch(args) != CKvilModule::CServerSwitch::None)
        return std::nullopt;
    for (const QString& arg : ParseCommandLine(args).m_unknownSwitches)
        if (!exists(arg))
            return arg;
    return std::nullopt;
}

std::optional<QString> FindUnknownSwitch(const QStringList& args) {
    return FindUnknownSwitch(args, [](const QString& path) { return QFileInfo::exists(path); });
}

bool NeedsWindowSystem(const QStringList& args) {
    // The same order as start-up: the server switches first, then the embedded runs.
    if (CKvilModule::FindServerSwitch(args) != CKvilModule::CServerSwitch::None)
        return false;
    const CCommandLineInfo info = ParseCommandLine(args);
    if (info.m_bRunEmbedded || info.m_bRunAutomated)
        return false;
    return info.m_nShellCommand != CCommandLineInfo::AppRegister;
}
