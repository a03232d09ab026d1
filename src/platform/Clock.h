#pragma once

#include <QDateTime>

namespace ombrel {

// Where the program reads the time, so that tests can set it by hand.
class Clock {
public:
    virtual ~Clock() = default;
    // The wall-clock date and time.
    virtual QDateTime now() const = 0;
    // Milliseconds from an arbitrary start; never jumps with clock changes or midnight.
    virtual qint64 monotonicMs() const = 0;
};

} // namespace ombrel
