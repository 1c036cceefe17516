// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Follows one file as an editor saves it: written in place, or written anew beside it and renamed
// over it, or deleted and made again. The file and its folder are both watched (a rename takes the
// file's own watch with it, and the file is watched again once it is back); a change is told once
// the file has been still for a moment, and only when the file is no longer what was last told.
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <memory>

#include "ResultsClock.h"

class CFileFollower : public QObject {
    Q_OBJECT
public:
    // How long the file must be still before its change is told.
    static constexpr int kSettleMs = 250;

    // Follows `path` from now on, its state now being the one last told; the settle timer is
    // `clock`'s (which outlives the follower).
    CFileFollower(const QString& path, CResultsClock& clock, QObject* parent = nullptr);
    ~CFileFollower() override;

    // Takes the file's state as it is now as told (after a load the caller made itself).
    void Settle();

signals:
    // The file (or its absence) differs from what was last told.
    void Changed();

private:
    // The file's identity and state: its inode, size and times; empty while it does not exist.
    QString Stamp() const;
    // A change seen: the settle timer (re)starts, and the file is watched again if a rename took its watch.
    void OnSeen();
    void OnSettled();
    void WatchFile();

    QString m_path;
    QString m_folder;
    QFileSystemWatcher m_watcher;
    std::unique_ptr<CResultsTimer> m_settle;
    QString m_told;
    unsigned long long m_watchedInode = 0;  // of the file the watch was set on
};
