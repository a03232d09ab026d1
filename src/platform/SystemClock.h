#pragma once

#include <QElapsedTimer>

#include "platform/Clock.h"

namespace ombrel {

// The system's clock and a monotonic timer started with this object.
class SystemClock : public Clock {
public:
    SystemClock() { started_.start(); }

    QDateTime now() const override { return QDateTime::currentDateTime(); }
    qint64 monotonicMs() const override { return started_.elapsed(); }

private:
    QElapsedTimer started_;
};

} // namespace ombrel
