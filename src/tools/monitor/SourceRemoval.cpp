/*
 * Checks that a protected file is complete and durable before its source may go. It must exist as
 * a file of exactly the written size, and its folder is fsynced so that the entry naming it
 * reaches the disk.
 */
#include "tools/monitor/SourceRemoval.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace ombrel {

Status confirmOutputOnDisk(const QString& outputPath, qint64 writtenSize) {
    const QFileInfo output(outputPath);
    if (outputPath.isEmpty() || !output.isFile()) {
        return Error{QStringLiteral("the protected file ") + outputPath + QStringLiteral(" is missing")};
    }
    // A negative written size never matches, so an unknown size counts as incomplete.
    if (writtenSize < 0 || output.size() != writtenSize) {
        return Error{QStringLiteral("the protected file ") + outputPath + QStringLiteral(" is incomplete")};
    }
    // The data was flushed before the rename; the rename itself is in the folder's entry.
    const QByteArray folder = QFile::encodeName(output.absolutePath());
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // The descriptor is closed on both the failing and the succeeding path.
    if (fd < 0 || ::fsync(fd) != 0) {
        if (fd >= 0) {
            ::close(fd);
        }
        return Error{QStringLiteral("cannot flush the folder ") + output.absolutePath()};
    }
    ::close(fd);
    return {};
}

} // namespace ombrel
