#include "DesktopIntegration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>

namespace {

const QString DEFAULTS_GROUP = QStringLiteral("[Default Applications]");

enum class CWrite { Same, Written, Failed };

QByteArray ReadResource(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CWrite WriteIfDifferent(const QString& path, const QByteArray& bytes) {
    QFile existing(path);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return CWrite::Same;
    existing.close();
    if (!QDir().mkpath(QFileInfo(path).absolutePath()))
        return CWrite::Failed;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        return CWrite::Failed;
    return CWrite::Written;
}

QStringList ReadLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.back().isEmpty())
        lines.pop_back();
    return lines;
}

bool WriteLines(const QString& path, const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toUtf8() + '\n';
    return WriteIfDifferent(path, bytes) != CWrite::Failed;
}

bool IsGroupHeader(const QString& line) { return line.trimmed().startsWith(QLatin1Char('[')); }

// The key and the value of an "key=value" line; nothing for comments, headers and blanks.
std::optional<std::pair<QString, QString>> KeyValue(const QString& line) {
    const QString trimmed = line.trimmed();
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (trimmed.startsWith(QLatin1Char('#')) || IsGroupHeader(trimmed) || equals <= 0)
        return std::nullopt;
    return std::make_pair(trimmed.left(equals).trimmed(), trimmed.mid(equals + 1).trimmed());
}

// The range [begin, end) of the lines inside the defaults group, or nothing when it is absent.
std::optional<std::pair<qsizetype, qsizetype>> DefaultsGroup(const QStringList& lines) {
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (lines[i].trimmed() != DEFAULTS_GROUP)
            continue;
        qsizetype end = i + 1;
        while (end < lines.size() && !IsGroupHeader(lines[end]))
            ++end;
        return std::make_pair(i + 1, end);
    }
    return std::nullopt;
}

// The default application list of `mimeType` in one mimeapps.list, nothing when it has none.
std::optional<QString> DefaultIn(const QString& path, const QString& mimeType) {
    const QStringList lines = ReadLines(path);
    const auto group = DefaultsGroup(lines);
    if (!group)
        return std::nullopt;
    for (qsizetype i = group->first; i < group->second; ++i) {
        const auto entry = KeyValue(lines[i]);
        if (entry && entry->first == mimeType && !entry->second.isEmpty())
            return entry->second;
    }
    return std::nullopt;
}

bool IsOurDefault(const QString& value) {
    const QStringList entries = value.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    return !entries.isEmpty() && entries.front().trimmed() == CDesktopIntegration::DESKTOP_FILE;
}

}  // namespace

const QString CDesktopIntegration::MIME_TYPE = QStringLiteral("application/x-kvil");
const QString CDesktopIntegration::DESKTOP_FILE = QStringLiteral("kvil.desktop");

CXdgLocations CXdgLocations::FromEnvironment() {
    CXdgLocations locations;
    locations.dataHome = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    locations.configHome = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    locations.dataDirs = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    locations.configDirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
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
    return m_locations.dataHome + QStringLiteral("/applications/") + DESKTOP_FILE;
}
QString CDesktopIntegration::MimePackagePath() const {
    return m_locations.dataHome + QStringLiteral("/mime/packages/kvil.xml");
}
QString CDesktopIntegration::AppIconPath() const {
    return m_locations.dataHome + QStringLiteral("/icons/hicolor/scalable/apps/kvil.svg");
}
QString CDesktopIntegration::MimeIconPath() const {
    return m_locations.dataHome + QStringLiteral("/icons/hicolor/scalable/mimetypes/application-x-kvil.svg");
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
    return text.replace(QStringLiteral("@KVIL@"), ExecProgram(m_executable));
}

bool CDesktopIntegration::Register() {
    const CWrite entry = WriteIfDifferent(DesktopEntryPath(), DesktopEntryText().toUtf8());
    const CWrite package =
        WriteIfDifferent(MimePackagePath(), ReadResource(QStringLiteral(":/res/desktop/kvil.xml")));
    const CWrite appIcon =
        WriteIfDifferent(AppIconPath(), ReadResource(QStringLiteral(":/res/icons/icon128.svg")));
    const CWrite mimeIcon =
        WriteIfDifferent(MimeIconPath(), ReadResource(QStringLiteral(":/res/icons/icon129.svg")));
    const bool claimed = ClaimDefault();
    if (package == CWrite::Written)
        RunTool(QStringLiteral("update-mime-database"), {m_locations.dataHome + QStringLiteral("/mime")});
    if (entry == CWrite::Written)
        RunTool(QStringLiteral("update-desktop-database"),
                {m_locations.dataHome + QStringLiteral("/applications")});
    for (const CWrite result : {entry, package, appIcon, mimeIcon})
        if (result == CWrite::Failed)
            return false;
    return claimed;
}

bool CDesktopIntegration::IsInstalledSystemWide() const {
    const QString share =
        QDir(QFileInfo(m_executable).canonicalPath() + QStringLiteral("/../share")).canonicalPath();
    if (share.isEmpty() || !QFileInfo::exists(share + QStringLiteral("/applications/") + DESKTOP_FILE))
        return false;
    for (const QString& dir : m_locations.dataDirs)
        if (QDir(dir).canonicalPath() == share)
            return true;
    return false;
}

void CDesktopIntegration::Unregister() {
    const bool hadPackage = QFile::remove(MimePackagePath());
    const bool hadEntry = QFile::remove(DesktopEntryPath());
    QFile::remove(AppIconPath());
    QFile::remove(MimeIconPath());
    ReleaseDefault();
    if (hadPackage)
        RunTool(QStringLiteral("update-mime-database"), {m_locations.dataHome + QStringLiteral("/mime")});
    if (hadEntry)
        RunTool(QStringLiteral("update-desktop-database"),
                {m_locations.dataHome + QStringLiteral("/applications")});
}

bool CDesktopIntegration::ForeignDefaultExists() const {
    // The lists of the current desktop outrank the common ones in every folder.
    QStringList names;
    for (const QString& desktop : m_locations.desktops)
        names << desktop + QStringLiteral("-mimeapps.list");
    QStringList files;
    for (const QString& name : names)
        files << m_locations.configHome + QLatin1Char('/') + name;
    names << QStringLiteral("mimeapps.list");
    for (const QString& dir : m_locations.configDirs)
        for (const QString& name : names)
            files << dir + QLatin1Char('/') + name;
    for (const QString& dir : QStringList{m_locations.dataHome} + m_locations.dataDirs)
        for (const QString& name : names)
            files << dir + QStringLiteral("/applications/") + name;
    for (const QString& file : files) {
        const std::optional<QString> value = DefaultIn(file, MIME_TYPE);
        if (value && !IsOurDefault(*value))
            return true;
    }
    return false;
}

bool CDesktopIntegration::ClaimDefault() {
    // The user's own choice, ours or another's, is never touched.
    if (DefaultIn(MimeAppsPath(), MIME_TYPE) || ForeignDefaultExists())
        return true;
    QStringList lines = ReadLines(MimeAppsPath());
    const QString line = MIME_TYPE + QLatin1Char('=') + DESKTOP_FILE;
    if (const auto group = DefaultsGroup(lines)) {
        qsizetype at = group->second;
        while (at > group->first && lines[at - 1].trimmed().isEmpty())
            --at;
        lines.insert(at, line);
    } else {
        if (!lines.isEmpty() && !lines.back().trimmed().isEmpty())
            lines << QString();
        lines << DEFAULTS_GROUP << line;
    }
    return WriteLines(MimeAppsPath(), lines);
}

void CDesktopIntegration::ReleaseDefault() {
    QStringList lines = ReadLines(MimeAppsPath());
    const auto group = DefaultsGroup(lines);
    if (!group)
        return;
    qsizetype end = group->second;
    bool removed = false;
    for (qsizetype i = group->first; i < end;) {
        const auto entry = KeyValue(lines[i]);
        if (entry && entry->first == MIME_TYPE &&
            (entry->second == DESKTOP_FILE || entry->second == DESKTOP_FILE + QLatin1Char(';'))) {
            lines.removeAt(i);
            --end;
            removed = true;
        } else {
            ++i;
        }
    }
    if (!removed)
        return;
    bool groupEmpty = true;
    for (qsizetype i = group->first; i < end; ++i)
        groupEmpty = groupEmpty && lines[i].trimmed().isEmpty();
    if (groupEmpty)
        lines.remove(group->first - 1, end - group->first + 1);
    bool fileEmpty = true;
    for (const QString& line : lines)
        fileEmpty = fileEmpty && line.trimmed().isEmpty();
    if (fileEmpty)
        QFile::remove(MimeAppsPath());
    else
        WriteLines(MimeAppsPath(), lines);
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
