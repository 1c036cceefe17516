// SPDX-License-Identifier: GPL-3.0-or-later
#include "DesktopIntegration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

#include "MimeApps.h"
#include "SafeRead.h"
#include "SafeWrite.h"

namespace {

// A mimeapps.list larger than this is nobody's hand-kept list: it is left alone.
constexpr std::size_t kMaxListSize = std::size_t{1} << 20;
constexpr mode_t kPrivateFolder = 0700;
const QString kApplications = QStringLiteral("applications");
const QString kMimePackages = QStringLiteral("mime/packages");
const QString kAppIcons = QStringLiteral("icons/hicolor/scalable/apps");
const QString kMimeIcons = QStringLiteral("icons/hicolor/scalable/mimetypes");
const QString kPackageFile = QStringLiteral("kvil.xml");
const QString kAppIconFile = QStringLiteral("kvil.svg");
const QString kMimeIconFile = QStringLiteral("application-x-kvil.svg");

std::string Local(const QString& path) { return QFile::encodeName(path).toStdString(); }

QByteArray ReadResource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An open folder, closed when it goes.
class CFolderFd {
public:
    explicit CFolderFd(int fd) : m_fd(fd) {}
    ~CFolderFd() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFolderFd(const CFolderFd&) = delete;
    CFolderFd& operator=(const CFolderFd&) = delete;
    int Get() const { return m_fd; }
private:
    int m_fd;
};

// The default application list of `mimeType` in one mimeapps.list of others, nothing when it has
// none or cannot be read.
std::optional<std::string> DefaultIn(const QString& path, const std::string& mimeType) {
    std::string bytes;
    if (!ReadRegularFile(Local(path), kMaxListSize, bytes).Ok())
        return std::nullopt;
    return FindDefaultApplication(bytes, mimeType);
}

bool IsOurDefault(const std::string& value) {
    const QStringList entries = QString::fromUtf8(value).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return !entries.isEmpty() && entries.front().trimmed() == CDesktopIntegration::kDesktopFile;
}

// An absolute folder from the environment, or empty.
QString AbsoluteFolder(const char* variable) {
    const QString value = qEnvironmentVariable(variable);
    return QDir::isAbsolutePath(value) ? QDir::cleanPath(value) : QString();
}

QStringList AbsoluteFolders(const char* variable, const QString& fallback) {
    QString value = qEnvironmentVariable(variable);
    if (value.isEmpty())
        value = fallback;
    QStringList folders;
    for (const QString& folder : value.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        if (QDir::isAbsolutePath(folder))
            folders << QDir::cleanPath(folder);
    return folders;
}

}  // namespace

const QString CDesktopIntegration::kMimeType = QStringLiteral("application/x-kvil");
const QString CDesktopIntegration::kDesktopFile = QStringLiteral("kvil.desktop");

CXdgLocations CXdgLocations::FromEnvironment() {
    CXdgLocations locations;
    const QString home = AbsoluteFolder("HOME");
    locations.dataHome = AbsoluteFolder("XDG_DATA_HOME");
    if (locations.dataHome.isEmpty() && !home.isEmpty())
        locations.dataHome = home + QStringLiteral("/.local/share");
    locations.configHome = AbsoluteFolder("XDG_CONFIG_HOME");
    if (locations.configHome.isEmpty() && !home.isEmpty())
        locations.configHome = home + QStringLiteral("/.config");
    locations.dataDirs = AbsoluteFolders("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    locations.configDirs = AbsoluteFolders("XDG_CONFIG_DIRS", QStringLiteral("/etc/xdg"));
    locations.dataDirs.removeAll(locations.dataHome);
    locations.configDirs.removeAll(locations.configHome);
    for (const QString& desktop :
         qEnvironmentVariable("XDG_CURRENT_DESKTOP").split(QLatin1Char(':'), Qt::SkipEmptyParts))
        locations.desktops << desktop.toLower();
    return locations;
}

CDesktopIntegration::CDesktopIntegration(CXdgLocations locations, QString executable)
    : m_locations(std::move(locations)), m_executable(std::move(executable)) {}

QString CDesktopIntegration::DesktopEntryPath() const {
    return m_locations.dataHome + QLatin1Char('/') + kApplications + QLatin1Char('/') + kDesktopFile;
}
QString CDesktopIntegration::MimePackagePath() const {
    return m_locations.dataHome + QLatin1Char('/') + kMimePackages + QLatin1Char('/') + kPackageFile;
}
QString CDesktopIntegration::AppIconPath() const {
    return m_locations.dataHome + QLatin1Char('/') + kAppIcons + QLatin1Char('/') + kAppIconFile;
}
QString CDesktopIntegration::MimeIconPath() const {
    return m_locations.dataHome + QLatin1Char('/') + kMimeIcons + QLatin1Char('/') + kMimeIconFile;
}
QString CDesktopIntegration::MimeAppsPath() const {
    return m_locations.configHome + QStringLiteral("/mimeapps.list");
}

QString CDesktopIntegration::ExecProgram(const QString& executable) {
    // Inside the quotes of an Exec argument these four characters take a backslash.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : executable) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
    }
    quoted += QLatin1Char('"');
    quoted.replace(QLatin1Char('%'), QStringLiteral("%%"));
    // The escapes of every string value apply on top of the quoting.
    QString value;
    for (const QChar c : quoted) {
        switch (c.unicode()) {
        case '\\':
            value += QStringLiteral("\\\\");
            break;
        case '\n':
            value += QStringLiteral("\\n");
            break;
        case '\t':
            value += QStringLiteral("\\t");
            break;
        case '\r':
            value += QStringLiteral("\\r");
            break;
        default:
            value += c;
        }
    }
    return value;
}

QString CDesktopIntegration::ExecValue(const QString& executable) {
    return ExecProgram(executable) + QStringLiteral(" %f");
}

QString CDesktopIntegration::DesktopEntryText() const {
    QString text = QString::fromUtf8(ReadResource(QStringLiteral(":/res/desktop/kvil.desktop")));
    return text.replace(QStringLiteral("@PROGRAM@"), ExecProgram(m_executable));
}

bool CDesktopIntegration::Register() {
    m_problems.clear();
    if (m_locations.dataHome.isEmpty()) {
        // Without a home of its own nothing is written anywhere else.
        m_problems << QStringLiteral("HOME: neither HOME nor XDG_DATA_HOME is an absolute folder; "
                                     "Kvil is not registered on the desktop");
        return false;
    }
    const CWrite entry = WriteOwnFile(kApplications, kDesktopFile, DesktopEntryText().toUtf8());
    const CWrite package =
        WriteOwnFile(kMimePackages, kPackageFile, ReadResource(QStringLiteral(":/res/desktop/kvil.xml")));
    WriteOwnFile(kAppIcons, kAppIconFile, ReadResource(QStringLiteral(":/res/icons/icon128.svg")));
    WriteOwnFile(kMimeIcons, kMimeIconFile, ReadResource(QStringLiteral(":/res/icons/icon129.svg")));
    ClaimDefault();
    if (package == CWrite::Written)
        RunTool(QStringLiteral("update-mime-database"), {m_locations.dataHome + QStringLiteral("/mime")});
    if (entry == CWrite::Written)
        RunTool(QStringLiteral("update-desktop-database"),
                {m_locations.dataHome + QLatin1Char('/') + kApplications});
    return m_problems.isEmpty();
}

bool CDesktopIntegration::IsInstalledSystemWide() const {
    const QString share =
        QDir(QFileInfo(m_executable).canonicalPath() + QStringLiteral("/../share")).canonicalPath();
    if (share.isEmpty() ||
        !QFileInfo::exists(share + QLatin1Char('/') + kApplications + QLatin1Char('/') + kDesktopFile))
        return false;
    for (const QString& dir : m_locations.dataDirs)
        if (QDir(dir).canonicalPath() == share)
            return true;
    return false;
}

bool CDesktopIntegration::Unregister() {
    m_problems.clear();
    if (m_locations.dataHome.isEmpty())
        return true;
    const bool hadPackage = RemoveOwnFile(kMimePackages, kPackageFile);
    const bool hadEntry = RemoveOwnFile(kApplications, kDesktopFile);
    RemoveOwnFile(kAppIcons, kAppIconFile);
    RemoveOwnFile(kMimeIcons, kMimeIconFile);
    ReleaseDefault();
    if (hadPackage)
        RunTool(QStringLiteral("update-mime-database"), {m_locations.dataHome + QStringLiteral("/mime")});
    if (hadEntry)
        RunTool(QStringLiteral("update-desktop-database"),
                {m_locations.dataHome + QLatin1Char('/') + kApplications});
    return m_problems.isEmpty();
}

void CDesktopIntegration::Problem(const QString& path, const std::string& reason) {
    m_problems << path + QStringLiteral(": ") + QString::fromLocal8Bit(reason);
}

CDesktopIntegration::CWrite CDesktopIntegration::WriteOwnFile(const QString& folder, const QString& name,
                                                              const QByteArray& bytes) {
    // The data folder is the user's choice and may be a link; below it nothing is followed, so a
    // planted link is replaced, never written through.
    CWriteResult result;
    const CFolderFd base(OpenFolder(Local(m_locations.dataHome), true, kPrivateFolder, result));
    if (base.Get() < 0) {
        Problem(m_locations.dataHome, result.reason);
        return CWrite::Failed;
    }
    const CFolderFd dir(OpenFolderBelow(base.Get(), Local(folder), true, kPrivateFolder, result));
    const QString path = m_locations.dataHome + QLatin1Char('/') + folder;
    if (dir.Get() < 0) {
        Problem(path, result.reason);
        return CWrite::Failed;
    }
    std::string old;
    if (ReadRegularFileAt(dir.Get(), Local(name), kMaxListSize, old, CLinkRule::Never).Ok() &&
        old == std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())))
        return CWrite::Same;
    result = SafeWriteFile(dir.Get(), Local(name), std::string_view(bytes.constData(), bytes.size()),
                           CWriteCommit::Replace);
    if (!result.Ok()) {
        Problem(path + QLatin1Char('/') + name, result.reason);
        return CWrite::Failed;
    }
    return CWrite::Written;
}

bool CDesktopIntegration::RemoveOwnFile(const QString& folder, const QString& name) {
    CWriteResult result;
    const CFolderFd base(OpenFolder(Local(m_locations.dataHome), false, kPrivateFolder, result));
    // A folder that is missing, or a link, holds nothing of ours.
    const CFolderFd dir(base.Get() < 0 ? -1 : OpenFolderBelow(base.Get(), Local(folder), false, 0, result));
    if (dir.Get() < 0)
        return false;
    bool removed = false;
    result = SafeRemoveFile(dir.Get(), Local(name), &removed);
    if (!result.Ok())
        Problem(m_locations.dataHome + QLatin1Char('/') + folder + QLatin1Char('/') + name, result.reason);
    return removed;
}

bool CDesktopIntegration::ReadUserList(std::string& bytes) {
    const CReadCheck check =
        ReadRegularFile(Local(MimeAppsPath()), kMaxListSize, bytes, CLinkRule::OwnFileOnly);
    // A list that is not there (nor its folder) is an empty one.
    if (check.Ok() || check.error == ENOENT || check.error == ENOTDIR)
        return true;
    Problem(MimeAppsPath(),
            check.reason +
                "; the file is left as it is and the default application for tests is not changed");
    return false;
}

bool CDesktopIntegration::WriteUserList(const std::string& bytes) {
    // A list kept as a link (to a repository of dot files, say) stays a link: its file is written.
    // Left blank, Kvil's own list is removed.
    const std::string path = Local(MimeAppsPath());
    struct stat status {};
    CWriteResult result;
    if (::lstat(path.c_str(), &status) == 0 && S_ISLNK(status.st_mode)) {
        char target[PATH_MAX];
        result = ::realpath(path.c_str(), target) ? SafeWriteFile(target, bytes, CWriteCommit::Replace)
                                                  : CWriteResult::Failed(errno);
    } else {
        const CFolderFd dir(OpenFolder(Local(m_locations.configHome), true, kPrivateFolder, result));
        if (dir.Get() >= 0)
            result = IsBlankList(bytes)
                ? SafeRemoveFile(dir.Get(), "mimeapps.list")
                : SafeWriteFile(dir.Get(), "mimeapps.list", bytes, CWriteCommit::Replace);
    }
    if (!result.Ok())
        Problem(MimeAppsPath(), result.reason);
    return result.Ok();
}

QStringList MimeAppsLists(const CXdgLocations& locations) {
    // The lists of the current desktop outrank the common ones in every folder.
    QStringList names;
    for (const QString& desktop : locations.desktops)
        names << desktop + QStringLiteral("-mimeapps.list");
    QStringList files;
    if (!locations.configHome.isEmpty())
        for (const QString& name : names)
            files << locations.configHome + QLatin1Char('/') + name;
    names << QStringLiteral("mimeapps.list");
    if (!locations.configHome.isEmpty())
        files << locations.configHome + QStringLiteral("/mimeapps.list");
    for (const QString& dir : locations.configDirs)
        for (const QString& name : names)
            files << dir + QLatin1Char('/') + name;
    for (const QString& dir : ApplicationFolders(locations))
        for (const QString& name : names)
            files << dir + QLatin1Char('/') + name;
    return files;
}

QStringList ApplicationFolders(const CXdgLocations& locations) {
    QStringList folders;
    for (const QString& dir : QStringList{locations.dataHome} + locations.dataDirs)
        if (!dir.isEmpty())
            folders << dir + QLatin1Char('/') + kApplications;
    return folders;
}

std::optional<std::string> DefaultApplicationOf(const CXdgLocations& locations, const std::string& mimeType) {
    for (const QString& file : MimeAppsLists(locations))
        if (std::optional<std::string> value = DefaultIn(file, mimeType))
            return value;
    return std::nullopt;
}

bool CDesktopIntegration::ForeignDefaultExists() const {
    // The user's own list is read by the caller; every other one is looked at here.
    const QString own = MimeAppsPath();
    const std::string mimeType = kMimeType.toStdString();
    for (const QString& file : MimeAppsLists(m_locations)) {
        if (file == own)
            continue;
        const std::optional<std::string> value = DefaultIn(file, mimeType);
        if (value && !IsOurDefault(*value))
            return true;
    }
    return false;
}

bool CDesktopIntegration::ClaimDefault() {
    if (m_locations.configHome.isEmpty()) {
        m_problems << QStringLiteral("HOME: neither HOME nor XDG_CONFIG_HOME is an absolute folder; "
                                     "the default application for tests is not set");
        return false;
    }
    std::string list;
    if (!ReadUserList(list))
        return false;
    // The user's own choice, ours or another's, is never touched.
    const std::string mimeType = kMimeType.toStdString();
    if (FindDefaultApplication(list, mimeType) || ForeignDefaultExists())
        return true;
    return WriteUserList(SetDefaultApplication(list, mimeType, kDesktopFile.toStdString()));
}

bool CDesktopIntegration::ReleaseDefault() {
    if (m_locations.configHome.isEmpty())
        return true;
    std::string list;
    if (!ReadUserList(list))
        return false;
    const std::string released =
        RemoveDefaultApplication(list, kMimeType.toStdString(), kDesktopFile.toStdString());
    return released == list || WriteUserList(released);
}

void CDesktopIntegration::RunTool(const QString& program, const QStringList& args) {
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return;
    QProcess process;
    process.setProgram(found);
    process.setArguments(args);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    process.start();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
}
