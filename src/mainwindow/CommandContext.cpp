/*
 * Gives commands a status-log line and a shared refusal while a run is under way.
 */
#include "mainwindow/CommandContext.h"

#include "mainwindow/Session.h"
#include "mainwindow/WindowProgress.h"

namespace ombrel {

void CommandContext::log(const QString& line) const {
    progress.logStatus(line);
}

bool CommandContext::refuseWhileRunning() const {
    if (!session.runGuard().runUnderway()) {
        return false;
    }
    // The refusal is only logged; the caller must still return when this gives true.
    log(QStringLiteral("Please wait: the current run has to end first"));
    return true;
}

} // namespace ombrel
