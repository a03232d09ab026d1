/*
 * Starts processes with posix_spawn and waits with wait4, which yields wall time, exit code,
 * processor time and peak resident set together. runOperationChild reruns this program in a child
 * mode with stdout sent to a file, then reads back the output path and peak memory that
 * reportToParent printed there.
 */
#include "support/ChildProcess.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

#include <QCoreApplication>
#include <QFile>

#include "support/TestData.h"

extern char** environ;

namespace ombrel::bench {

ChildRun runChild(const QString& program, const QStringList& arguments, const QString& stdoutPath) {
    ChildRun run;
    // texts owns the encoded bytes and argv only points into them, so texts must stay unchanged
    // until posix_spawn returns.
    std::vector<QByteArray> texts;
    texts.push_back(QFile::encodeName(program));
    for (const QString& argument : arguments) {
        texts.push_back(QFile::encodeName(argument));
    }
    std::vector<char*> argv;
    for (QByteArray& text : texts) {
        argv.push_back(text.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const QByteArray out = QFile::encodeName(stdoutPath);
    if (!stdoutPath.isEmpty()) {
        // Descriptor 1 of the child is opened onto the path, created or truncated, readable by the
        // owner alone.
        posix_spawn_file_actions_addopen(&actions, 1, out.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    }
    // The clock starts before the spawn, so wall time includes starting the process.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    // posix_spawn takes argv[0] as a path without searching PATH, and returns the error number
    // instead of setting errno.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", argv[0], std::strerror(spawned));
        return run;
    }
    run.started = true;
    int status = 0;
    rusage usage{};
    pid_t waited = -1;
    // Retries only when a signal interrupts the wait; any other failure leaves exitCode at -1, so
    // succeeded() is false though started is true.
    do {
        waited = ::wait4(pid, &status, 0, &usage);
    } while (waited < 0 && errno == EINTR);
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (waited != pid) {
        return run;
    }
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.peakRssBytes = static_cast<qint64>(usage.ru_maxrss) * 1024; // Linux reports kibibytes
    // E.g. 2 s and 250000 µs gives 2.25.
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    return run;
}

ChildRun runOperationChild(const QString& mode, const QString& file, const QString& scratch,
                           QString& output) {
    const QString pathFile = scratch + QStringLiteral("/child-") + mode + QStringLiteral(".txt");
    ChildRun run =
        runChild(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--child"), mode, QStringLiteral("--dir"), scratch, file}, pathFile);
    QFile paths(pathFile);
    if (paths.open(QIODevice::ReadOnly)) {
        const QStringList lines = QString::fromLocal8Bit(paths.readAll()).split(QLatin1Char('\n'));
        output = lines.value(0).trimmed();
        const qint64 peak = lines.value(1).trimmed().toLongLong();
        // The child's own figure replaces the wait4 one when it printed a positive number. If the
        // file cannot be opened, output is left as it was.
        run.peakRssBytes = peak > 0 ? peak : run.peakRssBytes;
    }
    paths.close();
    QFile::remove(pathFile);
    return run;
}

void reportToParent(const QString& output) {
    std::printf("%s\n%lld\n", output.toLocal8Bit().constData(), static_cast<long long>(ownPeakRss()));
}

} // namespace ombrel::bench
