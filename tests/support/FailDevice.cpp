/*
 * FailDevice passes reads and writes to an inner device. Only the failing direction counts bytes
 * against a budget, and once the budget is spent that direction returns -1 with an error string.
 * FailingTap gives out a DeviceTap that wraps whatever file the engine passes in a new FailDevice.
 * The tap owns that FailDevice, and each one starts with the full budget.
 */
#include "support/FailDevice.h"

#include <algorithm>

namespace ombrel::test {

FailDevice::FailDevice(QIODevice& inner, Failing failing, qint64 bytesBeforeFailure)
    : inner_(inner), failing_(failing), budget_(bytesBeforeFailure) {
    // Unbuffered, so that every byte the caller asks for passes the budget once.
    open(inner.openMode() | QIODevice::Unbuffered);
}

// With a budget of 10, a call for 4 allows 4. After that a call for 8 allows the remaining 6, and
// the next call gets -1.
qint64 FailDevice::allow(qint64 wanted) {
    if (budget_ <= 0) {
        setErrorString(failing_ == Failing::Reads ? QStringLiteral("simulated read failure")
                                                  : QStringLiteral("simulated write failure"));
        return -1;
    }
    return std::min(wanted, budget_);
}

qint64 FailDevice::readData(char* data, qint64 maxSize) {
    qint64 wanted = maxSize;
    if (failing_ == Failing::Reads && (wanted = allow(maxSize)) < 0) {
        return -1;
    }
    const qint64 got = inner_.read(data, wanted);
    // Only a positive count spends budget; a 0 or -1 from the inner device leaves it as it was.
    if (failing_ == Failing::Reads && got > 0) {
        budget_ -= got;
    }
    return got;
}

qint64 FailDevice::writeData(const char* data, qint64 maxSize) {
    qint64 wanted = maxSize;
    if (failing_ == Failing::Writes && (wanted = allow(maxSize)) < 0) {
        return -1;
    }
    const qint64 written = inner_.write(data, wanted);
    if (failing_ == Failing::Writes && written > 0) {
        budget_ -= written;
    }
    return written;
}

DeviceTap FailingTap::tap() {
    return [this](QIODevice& file) -> QIODevice& {
        // Each call replaces device_ and destroys the previous wrapper, so the returned reference
        // holds only until the tap is called again or destroyed.
        device_ = std::make_unique<FailDevice>(file, failing_, bytes_);
        return *device_;
    };
}

} // namespace ombrel::test
