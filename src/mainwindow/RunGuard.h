#pragma once

#include <QObject>

namespace ombrel {

// The one owner of "a run is under way". A run (Standard Process, share format) spans many
// files; the engine is busy while one file is in it. The abort request lives here too: only
// a file in the engine can be asked to stop, and the engine reads the request between blocks.
class RunGuard : public QObject {
    Q_OBJECT
public:
    explicit RunGuard(QObject* parent = nullptr) : QObject(parent) {}

    bool runUnderway() const { return runUnderway_; }
    void beginRun();
    // Ends the run; a close asked for meanwhile is reported by closeDue().
    void endRun();

    bool engineBusy() const { return engineBusy_; }

    bool abortRequested() const { return abortRequested_; }
    // The user's Abort: it takes only while a file is in the engine.
    void requestAbort() { setAbortRequested(engineBusy_); }
    void setAbortRequested(bool requested);

    // The window was closed during a run: it closes once the run has ended.
    void requestCloseAfterRun();

    // Marks one file's time in the engine, with the wait pointer.
    class EngineWork {
    public:
        explicit EngineWork(RunGuard& guard);
        ~EngineWork();
        EngineWork(const EngineWork&) = delete;
        EngineWork& operator=(const EngineWork&) = delete;

    private:
        RunGuard& guard_;
    };

Q_SIGNALS:
    void changed();
    void abortRequestChanged(bool requested);
    void closeDue();

private:
    bool runUnderway_ = false;
    bool engineBusy_ = false;
    bool abortRequested_ = false;
    bool closeRequested_ = false;
};

} // namespace ombrel
