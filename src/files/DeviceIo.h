#pragma once

#include <QIODevice>
#include <QString>

#include "platform/Result.h"

namespace ombrel {

// Reads until size bytes are in or the device has no more. Returns how many were read, or -1
// when the device reported an error.
qint64 readFully(QIODevice& in, char* into, qint64 size);

// Writes all of data, however many calls the device needs. The error names the output as
// given and says what the device reported.
Status writeFully(QIODevice& out, const char* data, qint64 size, const QString& outputName);

} // namespace ombrel
