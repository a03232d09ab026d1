#pragma once

#include <memory>

#include <QIODevice>

#include "files/DeviceIo.h"

namespace ombrel::test {

// Stands in front of another open device and passes bytes through until a budget is spent;
// then its reads or its writes fail, as a failing disk or a pulled cable would make them.
class FailDevice : public QIODevice {
public:
    enum class Failing { Reads, Writes };

    FailDevice(QIODevice& inner, Failing failing, qint64 bytesBeforeFailure);

    bool isSequential() const override { return true; }

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 maxSize) override;

private:
    // How many of `wanted` bytes may pass; -1 once the budget is spent.
    qint64 allow(qint64 wanted);

    QIODevice& inner_;
    Failing failing_;
    qint64 budget_;
};

// A tap for an operation's source or sink that puts a FailDevice in front of the file.
class FailingTap {
public:
    FailingTap(FailDevice::Failing failing, qint64 bytesBeforeFailure)
        : failing_(failing), bytes_(bytesBeforeFailure) {}

    DeviceTap tap();
    // Whether the operation went through the tap at all.
    bool used() const { return device_ != nullptr; }

private:
    FailDevice::Failing failing_;
    qint64 bytes_;
    std::unique_ptr<FailDevice> device_;
};

} // namespace ombrel::test
