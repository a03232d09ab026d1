#pragma once

#include <atomic>
#include <dirent.h>
#include <functional>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "tools/search/NameMatch.h"
#include "tools/search/PendingLists.h"

namespace ombrel {

// Milliseconds from any fixed start; the walk measures its slices with it.
using MillisecondClock = std::function<qint64()>;
qint64 steadyMilliseconds();

// The device id the walk takes for a folder, given the one the system reports. Tests put a
// folder "on another volume" with it; production leaves it empty.
using DeviceIdProbe = std::function<quint64(const QString& folder, quint64 reported)>;

struct FolderWalkSetup {
    QStringList roots;     // volume roots or any folders, walked in this order
    QString pendingFolder; // owner-only scratch folder for the pending lists
    MillisecondClock clock = steadyMilliseconds;
    DeviceIdProbe deviceId;
    std::function<void(const QString& folder)> folderEntered; // may be empty
    std::function<void(const QString& path)> fileMatched;
};

enum class WalkState { Running, Finished, Stopped, Failed };

// Walks folder trees and reports every file whose name matches. The walk stays on the device
// of its root, never follows symbolic links, leaves out hidden names (beginning with "."),
// skips folders it cannot read and roots on pseudo file systems. Folders still to visit wait in the pending
// lists on disk, so memory stays flat however wide or deep the tree.
//
// The walk runs in slices bounded in time, so that a window can drive it from a timer and stay
// responsive, or to its end with a poll at least every kPollIntervalMs of work.
class FolderWalk {
public:
    FolderWalk(FolderWalkSetup setup, const NameMatcher& matcher);
    ~FolderWalk();
    FolderWalk(const FolderWalk&) = delete;
    FolderWalk& operator=(const FolderWalk&) = delete;

    static constexpr qint64 kPollIntervalMs = 16;

    // Works for about budgetMs; Running when there is more to do.
    WalkState runSlice(qint64 budgetMs);
    // Works to the end. poll runs at least every kPollIntervalMs; true asks the walk to stop.
    WalkState runToEnd(const std::function<bool()>& poll = {});

    // Asks the walk to stop at its next check; safe from a signal handler or another thread.
    // A stopped walk keeps what it reported and leaves its pending lists.
    void requestStop() { stopRequested_.store(true); }

    WalkState state() const { return state_; }
    QString errorString() const { return error_; }
    qint64 foldersEntered() const { return foldersEntered_; }

private:
    // NextSibling takes the next folder from the pending list of level_.
    enum class Phase { NextRoot, Listing, NextSibling, Done };

    void step();
    void startRoot();
    void nextSibling();
    void enterFolder(const QByteArray& path, int depth, bool isRoot);
    void readEntry(const dirent& entry);
    void finishListing();
    void folderDone(int depth);
    bool isSubfolderOnVolume(const char* name, const QByteArray& path);
    quint64 deviceIdOf(const QByteArray& path, quint64 reported) const;
    QByteArray childPath(const char* name) const;
    void closeFolder();
    WalkState end(WalkState state);
    void fail(const QString& error) { error_ = error; }

    FolderWalkSetup setup_;
    NameMatcher matcher_;
    PendingLists pending_;
    std::atomic<bool> stopRequested_{false};
    WalkState state_ = WalkState::Running;
    Phase phase_ = Phase::NextRoot;
    QString error_;
    qsizetype rootIndex_ = 0;
    quint64 rootDevice_ = 0;
    QByteArray current_; // the folder being listed
    int depth_ = 0;      // its depth: 0 for the root
    int level_ = 0;      // NextSibling: the depth of the list to take from
    DIR* folder_ = nullptr;
    qint64 subfolders_ = 0; // written to the pending list of this depth while listing
    qint64 foldersEntered_ = 0;
    bool prepared_ = false;
};

// The status line after a completed walk.
QString searchDoneText(qsizetype matches);

} // namespace ombrel
