#pragma once

#include <QObject>

#include "engine/Progress.h"

namespace ombrel {

class RunGuard;

// The window's progress sink and status log: the engine and the commands report here, the
// frame shows it (the info box, the progress bar and its percent label).
class WindowProgress : public QObject, public ProgressSink {
    Q_OBJECT
public:
    WindowProgress(const RunGuard& guard, QObject* parent);

    void logStatus(const QString& line) override;
    void showProgress(int percent) override;
    // Lets the window take events and answers whether the user asked to abort.
    PollResult poll() override;
    // The percent label stands beside the bar while files are processed.
    void setPercentShown(bool shown);

Q_SIGNALS:
    void lineLogged(const QString& line);
    void progressChanged(int percent);
    void percentShownChanged(bool shown);

private:
    const RunGuard& guard_;
};

} // namespace ombrel
