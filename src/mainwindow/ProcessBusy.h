#pragma once

#include <QApplication>

namespace ombrel {

// The wait pointer while the engine works on a file; it is also how the Abort command knows
// that there is something to stop.
class ProcessBusy {
public:
    ProcessBusy() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~ProcessBusy() { QApplication::restoreOverrideCursor(); }
    ProcessBusy(const ProcessBusy&) = delete;
    ProcessBusy& operator=(const ProcessBusy&) = delete;
};

} // namespace ombrel
