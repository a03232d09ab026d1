#pragma once

#include <QDateTime>

#include "platform/Clock.h"

namespace ombrel::test {

// A clock that stands still until the test moves it.
class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime start = QDateTime(QDate(2024, 3, 5), QTime(10, 0)))
        : now_(std::move(start)) {}

    QDateTime now() const override { return now_; }
    qint64 monotonicMs() const override { return monotonic_; }

    // Moves both the wall clock and the monotonic count on.
    void advance(qint64 ms) {
        now_ = now_.addMSecs(ms);
        monotonic_ += ms;
    }
    // Sets the wall clock alone, as a user changing the system time would.
    void setNow(const QDateTime& when) { now_ = when; }

private:
    QDateTime now_;
    qint64 monotonic_ = 0;
};

} // namespace ombrel::test
