#include "fuzz/FuzzSupport.h"

#include <cstdlib>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ombrel::fuzz {

namespace {

// Memory-backed when the system has it: thousands of small files a second on a disk make the
// file system flush, and the fuzzing would wait on the disk.
QString scratchParent() {
    const QString shared = QStringLiteral("/dev/shm");
    return QFileInfo(shared).isDir() && QFileInfo(shared).isWritable() ? shared : QDir::tempPath();
}

} // namespace

Scratch::Scratch() : dir_(scratchParent() + QStringLiteral("/ombrel-fuzz-XXXXXX")) {
    if (!dir_.isValid()) {
        std::abort(); // nothing can be fuzzed without somewhere to write
    }
}

QString Scratch::write(const QString& name, const std::uint8_t* data, std::size_t size) const {
    const QString file = path(name);
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) !=
            static_cast<qint64>(size)) {
        std::abort();
    }
    return file;
}

const Scratch& scratch() {
    static const Scratch folder;
    return folder;
}

QDateTime FixedClock::now() const {
    return QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5));
}

} // namespace ombrel::fuzz
