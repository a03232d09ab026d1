#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include <QObject>

namespace ombrel {

// Carries work from a worker thread to an object on the window's thread, to run there. Once
// the receiver lets go with cut() (from its own thread, at the latest in its destructor),
// nothing more arrives, not even what was already under way: a worker that outlives its
// window, or one given up because it hangs in a system call, hands its results to nobody.
class Handoff : public std::enable_shared_from_this<Handoff> {
public:
    static std::shared_ptr<Handoff> to(QObject* receiver) {
        return std::shared_ptr<Handoff>(new Handoff(receiver));
    }

    // From any thread: runs work on the receiver's thread, unless cut meanwhile.
    void post(std::function<void()> work) {
        const std::lock_guard<std::mutex> lock(mutex_);
        if (receiver_ == nullptr) {
            return;
        }
        // The receiver cannot go while the lock is held: its cut() waits for it.
        QMetaObject::invokeMethod(
            receiver_,
            [self = shared_from_this(), work = std::move(work)] {
                if (!self->isCut()) {
                    work();
                }
            },
            Qt::QueuedConnection);
    }

    // From the receiver's thread.
    void cut() {
        const std::lock_guard<std::mutex> lock(mutex_);
        receiver_ = nullptr;
    }
    bool isCut() const {
        const std::lock_guard<std::mutex> lock(mutex_);
        return receiver_ == nullptr;
    }

private:
    explicit Handoff(QObject* receiver) : receiver_(receiver) {}

    mutable std::mutex mutex_;
    QObject* receiver_;
};

} // namespace ombrel
