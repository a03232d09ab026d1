#pragma once

#include <QString>

#include "platform/Result.h"

namespace ombrel {

// The counter file (Config/cnt.cfg), held locked while a run takes the next number, so that
// runs in parallel never reuse or lower it. The file is written in place: replacing it would
// hand a waiting run the lock of a file nobody else uses. A symbolic link is never followed.
class CounterLock {
public:
    // Waits for the lock; held() tells whether it was taken.
    explicit CounterLock(const QString& path);
    ~CounterLock();
    CounterLock(const CounterLock&) = delete;
    CounterLock& operator=(const CounterLock&) = delete;

    bool held() const { return fd_ >= 0; }
    const QString& error() const { return error_; }
    // The number the file holds; 0 when it holds none.
    qint64 stored() const;
    Status write(qint64 count);

private:
    QString path_;
    QString error_;
    int fd_ = -1;
};

} // namespace ombrel
