#include "tools/search/BackgroundWalk.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#include "platform/Handoff.h"

namespace ombrel {
namespace {

// The walk threads still running, for waitForAllThreads().
std::mutex threadsMutex;
std::condition_variable threadsChanged;
int threadsRunning = 0;

} // namespace

struct BackgroundWalk::Shared {
    Shared(FolderWalkSetup setup, const NameMatcher& matcher, Receiver r)
        : receiver(std::move(r)), handoff(Handoff::to(receiver.context)),
          walk(withOwnReports(std::move(setup)), matcher) {}

    // The walk reports into the batch, which only its thread touches. Matches go out as the
    // next folder is entered, so that none wait behind a folder that hangs; the folder alone
    // goes out when the window has taken the last report, so a fast walk cannot flood it.
    FolderWalkSetup withOwnReports(FolderWalkSetup setup) {
        setup.fileMatched = [this](const QString& path) { batch << path; };
        setup.folderEntered = [this](const QString& folder) {
            folder_ = folder;
            sendBatch();
        };
        return setup;
    }

    void sendBatch() {
        if (batch.isEmpty() && (folder_ == folderSent_ || reportWaiting->load())) {
            return;
        }
        reportWaiting->store(true);
        handoff->post([found = receiver.found, waiting = reportWaiting, matches = batch, folder = folder_] {
            waiting->store(false);
            found(matches, folder);
        });
        batch.clear();
        folderSent_ = folder_;
    }

    void run() {
        const WalkState state = walk.runToEnd([this] {
            sendBatch();
            return false; // stop() asks the walk itself, also in the middle of a slice
        });
        sendBatch();
        handoff->post([ended = receiver.ended, state, error = walk.errorString()] { ended(state, error); });
    }

    Receiver receiver;
    std::shared_ptr<Handoff> handoff;
    FolderWalk walk;
    QStringList batch;
    QString folder_;
    QString folderSent_;
    // A report is on its way to the window and not yet taken.
    std::shared_ptr<std::atomic<bool>> reportWaiting = std::make_shared<std::atomic<bool>>(false);
};

BackgroundWalk::BackgroundWalk(FolderWalkSetup setup, const NameMatcher& matcher, Receiver receiver)
    : shared_(std::make_shared<Shared>(std::move(setup), matcher, std::move(receiver))) {}

BackgroundWalk::~BackgroundWalk() {
    stop();
}

bool BackgroundWalk::start() {
    {
        const std::lock_guard<std::mutex> lock(threadsMutex);
        ++threadsRunning;
    }
    try {
        // Detached: nobody ever waits for a thread that may hang for good.
        std::thread([shared = shared_] {
            shared->run();
            const std::lock_guard<std::mutex> lock(threadsMutex);
            --threadsRunning;
            threadsChanged.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        const std::lock_guard<std::mutex> lock(threadsMutex);
        --threadsRunning;
        return false;
    }
    return true;
}

void BackgroundWalk::stop() {
    shared_->handoff->cut();
    shared_->walk.requestStop();
}

bool BackgroundWalk::waitForAllThreads(int failsafeMs) {
    std::unique_lock<std::mutex> lock(threadsMutex);
    return threadsChanged.wait_for(lock, std::chrono::milliseconds(failsafeMs),
                                   [] { return threadsRunning == 0; });
}

} // namespace ombrel
