#pragma once

#include <QStringList>
#include <QtGlobal>

// The window module's one exported function, which the executable looks up by name: it runs
// the window with the given files in its Batch list and returns the exit status.
extern "C" {
using RunWindowEntry = int(int argc, char** argv, const QStringList* files);
Q_DECL_EXPORT RunWindowEntry ombrel_run_window;
}

namespace ombrel::app {

inline constexpr char kRunWindowEntry[] = "ombrel_run_window";

} // namespace ombrel::app
