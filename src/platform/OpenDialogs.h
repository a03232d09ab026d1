#pragma once

#include <functional>
#include <vector>

namespace ombrel {

// The dialogs that wait for the user's answer right now. While one waits, the idle count goes
// on: a listener hears when the first one opens and the last one closes. The disguise can
// withhold dialogs: every waiting one closes as its Cancel would, and every later one answers
// the same way without showing, until they are released. A Ui implementation shows each dialog
// inside a Wait.
class OpenDialogs {
public:
    class Listener {
    public:
        virtual void dialogWaitStarted() = 0;
        virtual void dialogWaitEnded() = 0;

    protected:
        virtual ~Listener() = default;
    };

    // One dialog, from just before it shows until it has closed. cancel closes the dialog as its
    // Cancel button would; it is called at most once.
    class Wait {
    public:
        Wait(OpenDialogs& dialogs, std::function<void()> cancel);
        ~Wait();
        Wait(const Wait&) = delete;
        Wait& operator=(const Wait&) = delete;

        // False while dialogs are withheld: the dialog must not show, and answers as cancelled.
        bool mayShow() const { return shown_; }
        // True when the dialog must report Cancel whatever it holds: it was withheld, or closed
        // from outside while it waited.
        bool cancelled() const { return cancelled_; }

    private:
        friend class OpenDialogs;
        void cancel();

        OpenDialogs& dialogs_;
        std::function<void()> cancel_;
        bool shown_ = false;
        bool cancelled_ = false;
    };

    // Dialogs opened while one of these lives show even while dialogs are withheld: the
    // disguise's own boxes.
    class Exempt {
    public:
        explicit Exempt(OpenDialogs& dialogs) : dialogs_(dialogs) { ++dialogs_.exempt_; }
        ~Exempt() { --dialogs_.exempt_; }
        Exempt(const Exempt&) = delete;
        Exempt& operator=(const Exempt&) = delete;

    private:
        OpenDialogs& dialogs_;
    };

    OpenDialogs() = default;
    OpenDialogs(const OpenDialogs&) = delete;
    OpenDialogs& operator=(const OpenDialogs&) = delete;

    // nullptr: nobody listens.
    void setListener(Listener* listener) { listener_ = listener; }

    // Closes every waiting dialog as its Cancel would; later ones answer Cancel unseen until
    // release().
    void withhold();
    void release() { withheld_ = false; }
    bool withheld() const { return withheld_; }
    bool anyWaiting() const { return !waiting_.empty(); }

private:
    Listener* listener_ = nullptr;
    std::vector<Wait*> waiting_;
    bool withheld_ = false;
    int exempt_ = 0;
};

} // namespace ombrel
