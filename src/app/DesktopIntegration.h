// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Kvil on the desktop of the current user (freedesktop.org): a desktop entry that opens tests,
// the ".kvil" file type with its icon, the application icon, and Kvil as the default
// application for tests when no other application is.
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

// Only absolute folders count: a relative value is ignored, as the base directory rules ask.
struct CXdgLocations {
    QString dataHome;  // $XDG_DATA_HOME or $HOME/.local/share; empty when neither is absolute
    QString configHome;  // $XDG_CONFIG_HOME or $HOME/.config; the same
    QStringList dataDirs;  // $XDG_DATA_DIRS, searched for defaults set by others
    QStringList configDirs;  // $XDG_CONFIG_DIRS, the same
    QStringList desktops;  // $XDG_CURRENT_DESKTOP in lower case, whose own defaults come first
    static CXdgLocations FromEnvironment();
};

// Every mimeapps.list that says which application opens a type, in the order they are asked: the
// user's, then the system's, each folder's lists of the current desktops before its common one.
QStringList MimeAppsLists(const CXdgLocations& locations);
// The folders that hold the desktop entries: $XDG_DATA_HOME/applications, then each of $XDG_DATA_DIRS.
QStringList ApplicationFolders(const CXdgLocations& locations);
// The first default application list of `mimeType` ("a.desktop;b.desktop;"), nothing when no list has one.
std::optional<std::string> DefaultApplicationOf(const CXdgLocations& locations, const std::string& mimeType);

class CDesktopIntegration {
public:
    CDesktopIntegration(CXdgLocations locations, QString executable);
    virtual ~CDesktopIntegration() = default;

    // Writes every file that is missing or differs, claims the default for tests when nobody
    // holds it, and refreshes the desktop's caches where something changed. Silent; false when
    // something could not be done, and Problems() tells what. Every file is written whole or not
    // at all, never through a link; folders it creates are the user's alone (0700). The user's
    // mimeapps.list is edited only when it is a regular file of at most 1 MiB that can be read
    // (a link only to the user's own file), and only in our one line.
    bool Register();
    // Removes what Register wrote: its files and its own default line. False when something could
    // not be done; Problems() tells what.
    bool Unregister();
    // "PATH: REASON" for each thing the last Register or Unregister could not do.
    const QStringList& Problems() const { return m_problems; }
    // True when the executable belongs to a system-wide installation: the data folder beside its
    // bin folder is one of the system data folders and holds Kvil's desktop entry. Such a Kvil is
    // integrated by its package.
    bool IsInstalledSystemWide() const;

    QString DesktopEntryPath() const;
    QString MimePackagePath() const;
    QString AppIconPath() const;
    QString MimeIconPath() const;
    QString MimeAppsPath() const;

    static const QString kMimeType;  // application/x-kvil
    static const QString kDesktopFile;  // kvil.desktop
    // The executable quoted and escaped as the program of an Exec line; the entry's template
    // holds "@PROGRAM@" in its place.
    static QString ExecProgram(const QString& executable);
    // The main Exec line's value: the program, then " %f".
    static QString ExecValue(const QString& executable);
    QString DesktopEntryText() const;

protected:
    // Runs a cache tool with an argument list, never through a shell; nothing when it is absent.
    virtual void RunTool(const QString& program, const QStringList& args);

private:
    enum class CWrite { Same, Written, Failed };
    CWrite WriteOwnFile(const QString& folder, const QString& name, const QByteArray& bytes);
    bool RemoveOwnFile(const QString& folder, const QString& name);
    bool ClaimDefault();
    bool ReleaseDefault();
    bool ForeignDefaultExists() const;
    // The user's mimeapps.list: read (a missing one reads empty), written or removed.
    bool ReadUserList(std::string& bytes);
    bool WriteUserList(const std::string& bytes);
    void Problem(const QString& path, const std::string& reason);

    CXdgLocations m_locations;
    QString m_executable;
    QStringList m_problems;
};
