#include "CommandLine.h"

namespace {

const QString kSwitchChars = QStringLiteral("-/");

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
    if (args.isEmpty())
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
    for (const QString& arg : args) {
        const std::optional<QString> name = CKvilModule::FindSwitch(arg, kSwitchChars);
        if (name && ParseParamFlag(info, *name))
            continue;
        // Paths start with "/" here, so anything that is not a known switch is a file name.
        if (info.m_strFileName.isEmpty())
            info.m_strFileName = arg;
    }
    if (info.m_nShellCommand == CCommandLineInfo::FileNew && !info.m_strFileName.isEmpty())
        info.m_nShellCommand = CCommandLineInfo::FileOpen;
    return info;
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
