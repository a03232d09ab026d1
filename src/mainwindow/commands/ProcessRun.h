#pragma once

#include <functional>

#include <QObject>
#include <QString>

#include "engine/EncodingKey.h"

namespace ombrel {

struct CommandContext;

// The key for one file from the window's password, key file and the given level.
KeyRequest windowKeyRequest(const CommandContext& context, const QString& level, bool shareFormat);

// What the Standard Process and the Internet Share Format run share: the window's state
// while files are processed, the key of each file, the timing and the finishing steps.
class ProcessRun : public QObject {
    Q_OBJECT
public:
    // Milliseconds from a steady clock: the platform's, unless a test hands in its own.
    using Clock = std::function<qint64()>;

    explicit ProcessRun(CommandContext& context);

    bool running() const;
    void setClock(Clock clock) { clock_ = std::move(clock); }

    // Idle timer off; the run is under way (which holds toolbar buttons 5 to 19 off) until
    // finish() or stopWithoutFinish().
    void begin();
    // The run ends with the finishing steps and the done sound.
    void finish();
    // The run ends at a refused question: buttons and idle timer back, nothing else.
    void stopWithoutFinish();

    // The key for one file from the window's password, key file and the given level.
    KeyRequest keyRequest(const QString& level, bool shareFormat) const;

    // The start of one file's work, and its elapsed whole seconds since then.
    void startTiming();
    qint64 elapsedSeconds() const;
    // The "Processed in: " line with Clock it on, else the alert with Alert when Finished on.
    void reportTiming(const QString& path, qint64 seconds, const QString& levelText);

private:
    CommandContext& ctx_;
    Clock clock_;
    qint64 startedMs_ = 0;
};

} // namespace ombrel
