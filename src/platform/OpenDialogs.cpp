/*
 * Keeps a list of live Wait objects from construction to destruction, and tells the listener only
 * when that list goes from empty to one and from one to empty.
 */
#include "platform/OpenDialogs.h"

#include <algorithm>

namespace ombrel {

OpenDialogs::Wait::Wait(OpenDialogs& dialogs, std::function<void()> cancel)
    : dialogs_(dialogs), cancel_(std::move(cancel)) {
    // A withheld dialog with no Exempt alive is never added to the list, so its destructor does
    // nothing and the listener hears nothing.
    if (dialogs_.withheld_ && dialogs_.exempt_ == 0) {
        cancelled_ = true;
        return;
    }
    shown_ = true;
    dialogs_.waiting_.push_back(this);
    if (dialogs_.waiting_.size() == 1 && dialogs_.listener_ != nullptr) {
        dialogs_.listener_->dialogWaitStarted();
    }
}

OpenDialogs::Wait::~Wait() {
    if (!shown_) {
        return;
    }
    auto& waiting = dialogs_.waiting_;
    waiting.erase(std::remove(waiting.begin(), waiting.end(), this), waiting.end());
    if (waiting.empty() && dialogs_.listener_ != nullptr) {
        dialogs_.listener_->dialogWaitEnded();
    }
}

void OpenDialogs::Wait::cancel() {
    // Keeps the at-most-once promise when a later withhold reaches the same Wait again.
    if (cancelled_) {
        return;
    }
    cancelled_ = true;
    if (cancel_) {
        cancel_();
    }
}

void OpenDialogs::withhold() {
    withheld_ = true;
    // A copy: closing a dialog may let its caller go on before the loop here has ended.
    const std::vector<Wait*> waiting = waiting_;
    for (Wait* wait : waiting) {
        // Skips any Wait whose dialog closed and left the list while an earlier one was being
        // cancelled.
        if (std::find(waiting_.begin(), waiting_.end(), wait) != waiting_.end()) {
            wait->cancel();
        }
    }
}

} // namespace ombrel
