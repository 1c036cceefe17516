#pragma once
// Kvil on the desktop of the current user (freedesktop.org): a desktop entry that opens tests,
// the ".kvil" file type with its icon, the application icon, and Kvil as the default
// application for tests when no other application is.
#include <QString>
#include <QStringList>

struct CXdgLocations {
    QString dataHome;  // $XDG_DATA_HOME or ~/.local/share
    QString configHome;  // $XDG_CONFIG_HOME or ~/.config
    QStringList dataDirs;  // $XDG_DATA_DIRS, searched for defaults set by others
    QStringList configDirs;  // $XDG_CONFIG_DIRS, the same
    QStringList desktops;  // $XDG_CURRENT_DESKTOP in lower case, whose own defaults come first
    static CXdgLocations FromEnvironment();
};

class CDesktopIntegration {
public:
    CDesktopIntegration(CXdgLocations locations, QString executable);
    virtual ~CDesktopIntegration() = default;

    // Writes every file that is missing or differs, claims the default for tests when nobody
    // holds it, and refreshes the desktop's caches where something changed. Silent; false when
    // some file could not be written.
    bool Register();
    // Removes what Register wrote: its files and its own default line.
    void Unregister();
    // True when the executable belongs to a system-wide installation: the data folder beside its
    // bin folder is one of the system data folders and holds Kvil's desktop entry. Such a Kvil is
    // integrated by its package.
    bool IsInstalledSystemWide() const;

    QString DesktopEntryPath() const;
    QString MimePackagePath() const;
    QString AppIconPath() const;
    QString MimeIconPath() const;
    QString MimeAppsPath() const;

    static const QString MIME_TYPE;  // application/x-kvil
    static const QString DESKTOP_FILE;  // kvil.desktop
    // The executable quoted and escaped as the program of an Exec line; the entry's template
    // holds "@KVIL@" in its place.
    static QString ExecProgram(const QString& executable);
    // The main Exec line's value: the program, then " %f".
    static QString ExecValue(const QString& executable);
    QString DesktopEntryText() const;

protected:
    // Runs a cache tool with an argument list, never through a shell; nothing when it is absent.
    virtual void RunTool(const QString& program, const QStringList& args);

private:
    bool ClaimDefault();
    void ReleaseDefault();
    bool ForeignDefaultExists() const;

    CXdgLocations m_locations;
    QString m_executable;
};
