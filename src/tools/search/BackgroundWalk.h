#pragma once

#include <functional>
#include <memory>

#include <QString>
#include <QStringList>

#include "tools/search/FolderWalk.h"

class QObject;

namespace ombrel {

// Runs a FolderWalk on a thread of its own, so that a folder that hangs (a dead network
// mount) holds up that thread and never the window. What the walk finds reaches the
// receiver's thread in batches, at least every FolderWalk::kPollIntervalMs of work. stop()
// ends the walk for the receiver at once, even while its thread hangs in a system call: the
// thread then ends on its own when the call returns, and delivers nothing more.
class BackgroundWalk {
public:
    struct Receiver {
        QObject* context; // the reports run on its thread; it must outlive this object
        std::function<void(const QStringList& matches, const QString& folder)> found;
        std::function<void(WalkState state, const QString& error)> ended;
    };

    // The setup's report functions are this class's own; roots, folders and probes are used.
    BackgroundWalk(FolderWalkSetup setup, const NameMatcher& matcher, Receiver receiver);
    ~BackgroundWalk();
    BackgroundWalk(const BackgroundWalk&) = delete;
    BackgroundWalk& operator=(const BackgroundWalk&) = delete;

    // False when no thread could be started; nothing is reported then.
    bool start();
    // Nothing more is reported after this, and the thread stops at its next look.
    void stop();

    // Waits until every walk thread of the program has ended, stopped ones included; false if
    // some still run after failsafeMs.
    static bool waitForAllThreads(int failsafeMs);

private:
    struct Shared;
    std::shared_ptr<Shared> shared_;
};

} // namespace ombrel
