/*
 * Keeps the window's state for one processing run and the timing of each file. begin() marks the
 * run under way in the session's run guard and stops the idle timer; finish() or
 * stopWithoutFinish() later restarts the idle timer and ends the run. finish() also sets the Done
 * light, clears the browser, hides the percentage and plays the done sound. windowKeyRequest
 * builds each file's key from the password box, the key-file option and session values. Elapsed
 * time is read from a replaceable millisecond clock, so startTiming() must come before
 * elapsedSeconds().
 */
#include "mainwindow/commands/ProcessRun.h"

#include <cmath>

#include <QAction>

#include "mainwindow/CommandContext.h"
#include "mainwindow/IdleTimer.h"
#include "mainwindow/MainActions.h"
#include "mainwindow/PasswordInput.h"
#include "mainwindow/Session.h"
#include "mainwindow/WindowProgress.h"
#include "mainwindow/browser/Browser.h"
#include "mainwindow/commands/ElapsedTime.h"
#include "platform/Clock.h"
#include "platform/Sounds.h"
#include "platform/Ui.h"

namespace ombrel {
ProcessRun::ProcessRun(CommandContext& context)
    : QObject(context.owner), ctx_(context),
      clock_([&clock = context.platform.clock] { return clock.monotonicMs(); }) {
    setObjectName(QStringLiteral("processRun"));
}

bool ProcessRun::running() const {
    return ctx_.session.runGuard().runUnderway();
}

void ProcessRun::begin() {
    ctx_.session.runGuard().beginRun();
    ctx_.idle.stop();
}

void ProcessRun::stopWithoutFinish() {
    ctx_.idle.markActivity();
    ctx_.idle.start();
    // The run guard is released last, after the idle timer is running again.
    ctx_.session.runGuard().endRun();
}

void ProcessRun::finish() {
    Session& session = ctx_.session;
    session.setLight(FileLight::Done);
    ctx_.browser.clearAfterRun();
    session.setRestoreEnabled(false);
    ctx_.idle.markActivity();
    ctx_.idle.start();
    ctx_.log(QStringLiteral("----- Done -----"));
    ctx_.progress.setPercentShown(false);
    session.setAfterRunHold(true);
    // endRun comes after every finishing step, so running() still reports true while they happen.
    session.runGuard().endRun();
    ctx_.platform.sounds.play(Sound::Done);
}

KeyRequest windowKeyRequest(const CommandContext& context, const QString& level, bool shareFormat) {
    const Session& session = context.session;
    KeyRequest key;
    key.password = context.password.text();
    // A level text that does not parse falls back to High.
    key.level = levelFromText(level).value_or(SecurityLevel::High);
    key.shareFormat = shareFormat;
    // An empty share key text in the live settings is replaced by defaultShareKeyText().
    key.shareKeyText =
        session.live().shareKeyText.isEmpty() ? defaultShareKeyText() : session.live().shareKeyText;
    key.keyFileMode = context.actions.keyFile->isChecked();
    key.keyFilePath = session.keyFilePath();
    key.keyFileLength = session.keyFileLength();
    return key;
}

KeyRequest ProcessRun::keyRequest(const QString& level, bool shareFormat) const {
    return windowKeyRequest(ctx_, level, shareFormat);
}

void ProcessRun::startTiming() {
    startedMs_ = clock_();
}

qint64 ProcessRun::elapsedSeconds() const {
    // Rounds to the nearest whole second, halves away from zero: 1499 ms gives 1 and 1500 ms gives
    // 2.
    return std::llround(static_cast<double>(clock_() - startedMs_) / 1000.0);
}

void ProcessRun::reportTiming(const QString& path, qint64 seconds, const QString& levelText) {
    MainActions& actions = ctx_.actions;
    // Clock it wins: with both options checked only the log line is written and no alert shows.
    if (actions.clockIt->isChecked()) {
        ctx_.log(path + QStringLiteral(" Processed in: ") + elapsedTimeText(seconds) +
                 QStringLiteral(". SL: ") + levelText);
    } else if (actions.alertWhenFinished->isChecked()) {
        ctx_.platform.ui.information(QString(), QStringLiteral("Done in: ") + elapsedClockText(seconds) +
                                                    QStringLiteral("\r\nFile: ") + path +
                                                    QStringLiteral(" has been saved to default folder"));
    }
}

} // namespace ombrel
