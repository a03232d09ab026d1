#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>

#include "engine/KeyFile.h"
#include "engine/Progress.h"
#include "support/EngineFixture.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

class Hardening : public EngineFixture {};

void setModificationSeconds(const QString& path, qint64 seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

// The address space in use now, from /proc (unused where the sanitizer skips its one caller).
[[maybe_unused]] qint64 addressSpaceBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmSize:")) {
            return line.mid(7).trimmed().split(' ').first().toLongLong() * 1024;
        }
    }
    return -1;
}

} // namespace

// Any date a file system holds can be protected and restored: the epoch itself once read as
// "no date", and dates before 1970 or past 2038 must not wrap.
TEST_F(Hardening, SourcesOfAnyDateRoundTrip) {
    const struct {
        const char* name;
        qint64 seconds;
    } dates[] = {
        {"epoch", 0},
        {"1901", -2170000000LL},
        {"2038", 2200000000LL},
        {"9999", 253402200000LL},
    };
    for (const auto& date : dates) {
        SCOPED_TRACE(date.name);
        for (const bool keyFile : {false, true}) {
            const QString path = source(QLatin1String(date.name) + QStringLiteral(".txt"), "dated content");
            setModificationSeconds(path, date.seconds);
            KeyRequest key = passwordKey(QStringLiteral("pw"), QStringLiteral("High"));
            if (keyFile) {
                key.password.clear();
                key.keyFileMode = true;
                key.keyFilePath = source(QStringLiteral("dated.key"), "a key file line\n");
                key.keyFileLength = 15;
            }
            const OperationResult protectedFile = protect(path, key);
            ASSERT_TRUE(protectedFile.done()) << protectedFile.error.toStdString();
            const OperationResult restored = restore(protectedFile.outputPath, key);
            ASSERT_TRUE(restored.done()) << restored.error.toStdString();
            EXPECT_EQ(readFile(restored.outputPath), QByteArray("dated content"));
            QFile::remove(restored.outputPath);
        }
    }
}

// The text test of a key file only counts, so a key needs its own length in memory once; a
// key that does not fit is a clear error, never an abort. Run in a child held to a limit.
TEST_F(Hardening, KeyFileFitsInAboutItsOwnLength) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "address limits do not mix with the address sanitizer's shadow memory";
#else
    constexpr qint64 kKeyLength = 48 << 20;
    QByteArray line(1023, 'k');
    line += '\n';
    QFile keyFile(home->work() + QStringLiteral("/big.key"));
    ASSERT_TRUE(keyFile.open(QIODevice::WriteOnly));
    // Line ends are not key text: a little more than the key length of lines.
    for (qint64 written = 0; written < kKeyLength + kKeyLength / 512; written += line.size()) {
        keyFile.write(line);
    }
    keyFile.close();
    const QString keyPath = keyFile.fileName();
    const struct {
        const char* name;
        double headroomInKeys; // memory allowed beyond what the process has, in key lengths
        int expectedExit;      // 0 loaded, 3 refused with a clear error
    } cases[] = {{"fits", 1.5, 0}, {"too little", 0.5, 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const auto limit =
                static_cast<rlim_t>(addressSpaceBytes() + static_cast<qint64>(c.headroomInKeys * kKeyLength));
            const rlimit rl{limit, limit};
            ::setrlimit(RLIMIT_AS, &rl);
            RecordingSink quiet;
            SystemClock childClock;
            ProgressTracker tracker(quiet, childClock);
            const KeyFileLoad load = loadKeyFile(keyPath, kKeyLength, tracker);
            if (!load.ok()) {
                ::_exit(load.error().contains(QStringLiteral("Not enough memory")) ? 3 : 4);
            }
            ::_exit(load.value().usedText && load.value().bytes.size() == kKeyLength ? 0 : 5);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), c.expectedExit);
    }
#endif
}
