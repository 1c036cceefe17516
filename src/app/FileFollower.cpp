// SPDX-License-Identifier: GPL-3.0-or-later
#include "FileFollower.h"

#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>

CFileFollower::CFileFollower(const QString& path, CResultsClock& clock, QObject* parent)
    : QObject(parent), m_path(QFileInfo(path).absoluteFilePath()), m_folder(QFileInfo(m_path).absolutePath()),
      m_settle(clock.CreateTimer(true)) {
    m_settle->m_timeout = [this] { OnSettled(); };
    m_watcher.addPath(m_folder);
    WatchFile();
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, &CFileFollower::OnSeen);
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, &CFileFollower::OnSeen);
    m_told = Stamp();
}

CFileFollower::~CFileFollower() { m_settle->m_timeout = nullptr; }

void CFileFollower::Settle() { m_told = Stamp(); }

QString CFileFollower::Stamp() const {
    struct stat status {};
    if (::stat(QFile::encodeName(m_path).constData(), &status) != 0)
        return {};
    return QStringLiteral("%1:%2:%3.%4:%5.%6")
        .arg(status.st_ino)
        .arg(status.st_size)
        .arg(status.st_mtim.tv_sec)
        .arg(status.st_mtim.tv_nsec)
        .arg(status.st_ctim.tv_sec)
        .arg(status.st_ctim.tv_nsec);
}

void CFileFollower::WatchFile() {
    // A watch follows the file it was set on: after a rename over it, that is the old file, which
    // nobody writes again, so the name is watched anew whenever it names another file.
    struct stat status {};
    const bool exists = ::stat(QFile::encodeName(m_path).constData(), &status) == 0;
    const bool watched = m_watcher.files().contains(m_path);
    if (watched && (!exists || status.st_ino != m_watchedInode))
        m_watcher.removePath(m_path);
    if (exists && (!watched || status.st_ino != m_watchedInode)) {
        m_watcher.addPath(m_path);
        m_watchedInode = status.st_ino;
    }
}

void CFileFollower::OnSeen() {
    WatchFile();
    // Every change seen restarts the wait: an editor's several writes of one save are one change.
    m_settle->Start(kSettleMs);
}

void CFileFollower::OnSettled() {
    WatchFile();
    const QString stamp = Stamp();
    // The folder changes with every file in it, and reading the file changes nothing: only a file
    // that is not what was told is a change.
    if (stamp == m_told)
        return;
    m_told = stamp;
    emit Changed();
}
