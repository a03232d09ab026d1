/*
 * Prepares and measures the conditions a benchmark runs under: it writes a test file of
 * pseudo-random bytes in 8 MiB chunks and flushes it with fsync, reads a file once so that it sits
 * in the page cache, touches a stretch of anonymous memory, reads this process's peak resident set
 * from /proc and reports free space on a file system. The functions share only the chunk size and
 * keep no state between calls.
 */
#include "support/TestData.h"

#include <cstdint>
#include <cstdio>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

#include <QFile>
#include <QStorageInfo>

namespace ombrel::bench {
namespace {

// The unit both for generating and writing test data and for each read in warmUp.
constexpr std::size_t kChunk = 8 * 1024 * 1024;

// splitmix64: fast, and no two blocks of the file alike.
std::uint64_t nextWord(std::uint64_t& state) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

bool writeAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        // A zero or negative return counts as failure, so a write that makes no progress cannot
        // loop forever; errno stays set for the caller's perror.
        if (written <= 0) {
            return false;
        }
        // A short write moves past the bytes that went out and retries the rest.
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

} // namespace

bool writeTestFile(const QString& path, qint64 bytes) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::perror(name.constData());
        return false;
    }
    std::vector<std::uint64_t> words(kChunk / sizeof(std::uint64_t));
    // A fixed seed, so every call writes the same bytes for the same size.
    std::uint64_t state = 0x0B5EC0DEULL;
    qint64 left = bytes;
    bool ok = true;
    while (ok && left > 0) {
        for (std::uint64_t& word : words) {
            word = nextWord(state);
        }
        // The last chunk may be shorter: for 20 MiB the writes are 8, 8, then 4 MiB, each cut from
        // the start of freshly made words. With bytes at zero or below nothing is written, but the
        // file is still truncated and synced.
        const auto size = static_cast<std::size_t>(std::min<qint64>(left, kChunk));
        ok = writeAll(fd, reinterpret_cast<const char*>(words.data()), size);
        left -= static_cast<qint64>(size);
    }
    // fsync runs only when every write succeeded, and its failure also makes the result false.
    ok = ok && ::fsync(fd) == 0;
    if (!ok) {
        std::perror(name.constData());
    }
    ::close(fd);
    return ok;
}

bool warmUp(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        return false;
    }
    std::vector<char> buffer(kChunk);
    qint64 got = 0;
    // The loop stops at 0 (end of file) or -1 (error); only a clean end counts as success.
    while ((got = file.read(buffer.data(), static_cast<qint64>(buffer.size()))) > 0) {
    }
    return got == 0;
}

void primeMemory(qint64 bytes) {
    const auto size = static_cast<std::size_t>(bytes);
    // A failed mapping is ignored, so priming never makes a run fail.
    void* area = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (area == MAP_FAILED) {
        return;
    }
    const long page = ::sysconf(_SC_PAGESIZE);
    auto* bytesOf = static_cast<volatile char*>(area);
    // One write per page is enough to have each page backed; volatile keeps the stores from being
    // optimised away.
    for (std::size_t i = 0; i < size; i += static_cast<std::size_t>(page)) {
        bytesOf[i] = 1;
    }
    ::munmap(area, size);
}

qint64 ownPeakRss() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return 0;
    }
    const QByteArray key = "VmHWM:";
    // readLine returns an empty array at the end or on error, which ends the loop.
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith(key)) {
            // A line such as "VmHWM:   12345 kB" yields 12345 after the key is cut, trimmed and
            // split; times 1024 that is 12641280 bytes.
            return line.mid(key.size()).trimmed().split(' ').constFirst().toLongLong() * 1024;
        }
    }
    return 0;
}

qint64 freeBytes(const QString& path) {
    return QStorageInfo(path).bytesAvailable();
}

} // namespace ombrel::bench
