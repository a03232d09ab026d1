/*
 * Repeats QIODevice reads and writes until the requested amount has moved, since a single call may
 * move fewer bytes than asked.
 */
#include "files/DeviceIo.h"

namespace ombrel {

qint64 readFully(QIODevice& in, char* into, qint64 size) {
    qint64 filled = 0;
    while (filled < size) {
        const qint64 got = in.read(into + filled, size - filled);
        if (got < 0) {
            return -1;
        }
        // Zero means no more data: the partial count is returned, so callers can tell a short
        // source from a failing one.
        if (got == 0) {
            break;
        }
        filled += got;
    }
    return filled;
}

Status writeFully(QIODevice& out, const char* data, qint64 size, const QString& outputName) {
    while (size > 0) {
        const qint64 written = out.write(data, size);
        // A write of zero bytes counts as failure too; otherwise the loop could never end.
        if (written <= 0) {
            return Error{QStringLiteral("Cannot write ") + outputName + QStringLiteral(": ") +
                         out.errorString()};
        }
        data += written;
        size -= written;
    }
    return {};
}

} // namespace ombrel
