#pragma once

#include <functional>

#include <QIODevice>
#include <QString>

#include "platform/Result.h"

namespace ombrel {

// Lets a caller put its own device between an operation and a file it reads or writes; the
// tests make it fail part-way. The device returned must be open and outlive the operation.
using DeviceTap = std::function<QIODevice&(QIODevice& file)>;
struct StreamTaps {
    DeviceTap source;
    DeviceTap sink;
};
// The device an operation uses for the file: the tap's, or the file itself.
inline QIODevice& tapped(const DeviceTap& tap, QIODevice& file) {
    return tap ? tap(file) : file;
}

// Reads until size bytes are in or the device has no more. Returns how many were read, or -1
// when the device reported an error.
qint64 readFully(QIODevice& in, char* into, qint64 size);

// Writes all of data, however many calls the device needs. The error names the output as
// given and says what the device reported.
Status writeFully(QIODevice& out, const char* data, qint64 size, const QString& outputName);

} // namespace ombrel
