#pragma once

#include <cstddef>
#include <cstdint>

#include <QString>
#include <QTemporaryDir>

#include "engine/Progress.h"
#include "platform/Clock.h"

namespace ombrel::fuzz {

// A scratch folder for one fuzzing process, with a program folder beneath it.
class Scratch {
public:
    Scratch();
    QString path(const QString& name) const { return dir_.path() + QLatin1Char('/') + name; }
    // Writes bytes to the named file, replacing it; returns its path.
    QString write(const QString& name, const std::uint8_t* data, std::size_t size) const;

private:
    QTemporaryDir dir_;
};

// The scratch folder of this process, made on first use.
const Scratch& scratch();

// Takes in nothing, never stops the work.
class QuietSink : public ProgressSink {
public:
    void showProgress(int) override {}
    void logStatus(const QString&) override {}
    PollResult poll() override { return PollResult::Continue; }
};

class FixedClock : public Clock {
public:
    QDateTime now() const override;
    qint64 monotonicMs() const override { return 0; }
};

// Reads the leading bytes of a fuzz input as choices, leaving the rest as the payload.
class Choices {
public:
    Choices(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t next() {
        if (size_ == 0) {
            return 0;
        }
        --size_;
        return *data_++;
    }
    const std::uint8_t* rest() const { return data_; }
    std::size_t restSize() const { return size_; }

private:
    const std::uint8_t* data_;
    std::size_t size_;
};

} // namespace ombrel::fuzz
