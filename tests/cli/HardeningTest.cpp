#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QSettings>

#include "cli/CliFixture.h"
#include "cli/CommandLine.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

QStringList folderEntries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
}

QString storeFile(const TempHome& home) {
    return home.configHome() + QStringLiteral("/Harnwick /Ombrel.ini");
}

mode_t modeOf(const QString& path) {
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}

} // namespace

// Runs in parallel take numbers under one lock: none fails on a name another took, every
// output restores to its own source, and the counter ends at the total, never lower.
TEST_F(CommandLine, ParallelProtectsIntoOneProgramFolder) {
    constexpr int kProcesses = 10;
    constexpr int kFilesEach = 20;
    QSet<QByteArray> contents;
    std::vector<std::unique_ptr<QProcess>> processes;
    for (int p = 0; p < kProcesses; ++p) {
        QStringList arguments{QStringLiteral("protect")};
        for (int f = 0; f < kFilesEach; ++f) {
            const QByteArray content = "process " + QByteArray::number(p) + " file " + QByteArray::number(f);
            contents.insert(content);
            arguments << file(QStringLiteral("p%1-f%2.txt").arg(p).arg(f), content);
        }
        auto process = std::make_unique<QProcess>();
        process->start(ombrelExecutable(), arguments);
        processes.push_back(std::move(process));
    }
    for (auto& process : processes) {
        ASSERT_TRUE(process->waitForStarted());
        process->write("pw\n");
        process->closeWriteChannel();
    }
    for (auto& process : processes) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    const QStringList outputs = folderEntries(home.root() + QStringLiteral("/Data"));
    ASSERT_EQ(outputs.size(), kProcesses * kFilesEach) << outputs.join(QLatin1Char(' ')).toStdString();
    QSet<QByteArray> restored;
    for (const QString& name : outputs) {
        const QString target = home.work() + QStringLiteral("/back-") + name;
        const CliRun r =
            run({QStringLiteral("restore"), QStringLiteral("--output"), target, data(name)}, "pw\n");
        EXPECT_EQ(r.status, 0) << name.toStdString() << r.err.toStdString();
        restored.insert(readFile(target));
    }
    EXPECT_EQ(restored, contents);
    EXPECT_EQ(readFile(home.root() + QStringLiteral("/Config/cnt.cfg")), QByteArray("200\r\n"));
    QSettings store(storeFile(home), QSettings::IniFormat);
    EXPECT_EQ(store.value(QStringLiteral("Ombrel/FileCount")).toString(), QStringLiteral("200"));
}

// However a run ends part-way, it leaves no partial file: a signal or a closed output pipe
// stops it cleanly, and what a kill -9 leaves is removed by the next run.
TEST_F(CommandLine, EndedRunsLeaveNoPartialFiles) {
    // A large sparse file reads fast but takes long enough to be stopped part way.
    const QString big = home.work() + QStringLiteral("/big.bin");
    {
        QFile sparse(big);
        ASSERT_TRUE(sparse.open(QIODevice::WriteOnly));
        ASSERT_TRUE(sparse.resize(qint64(3) << 30));
    }
    const QString small = file(QStringLiteral("small.txt"), "small");
    enum class End { Signal, ClosedPipe };
    const struct {
        const char* name;
        End end;
        int signal;
    } cases[] = {
        {"SIGINT", End::Signal, SIGINT},   {"SIGTERM", End::Signal, SIGTERM},
        {"SIGHUP", End::Signal, SIGHUP},   {"closed pipe", End::ClosedPipe, 0},
        {"SIGKILL", End::Signal, SIGKILL},
    };
    const QString dataFolder = home.root() + QStringLiteral("/Data");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray processingBig = QByteArray("Processing: ") + QFile::encodeName(big);
        QProcess process;
        if (c.end == End::ClosedPipe) {
            // The reader stops at the big file's line and goes away; the exit status comes back
            // on standard error.
            process.start(
                QStringLiteral("/bin/bash"),
                {QStringLiteral("-c"),
                 QStringLiteral("\"$0\" protect \"$1\" \"$2\" \"$1\" | sed -n '/^Processing: .*big/{p;q}'; "
                                "echo \"status ${PIPESTATUS[0]}\" >&2"),
                 ombrelExecutable(), small, big});
        } else {
            process.start(ombrelExecutable(), {QStringLiteral("protect"), small, big, small});
        }
        ASSERT_TRUE(process.waitForStarted());
        process.write("pw\n");
        process.closeWriteChannel();
        QByteArray out;
        while (!out.contains(processingBig) && process.waitForReadyRead(10000)) {
            out += process.readAllStandardOutput();
        }
        ASSERT_TRUE(out.contains(processingBig)) << out.toStdString();
        if (c.end == End::Signal) {
            ::kill(static_cast<pid_t>(process.processId()), c.signal);
        }
        ASSERT_TRUE(process.waitForFinished(60000));
        if (c.end == End::ClosedPipe) {
            const QByteArray err = process.readAllStandardError();
            EXPECT_TRUE(err.endsWith("status 1\n")) << err.toStdString();
        } else if (c.signal != SIGKILL) {
            EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
            EXPECT_EQ(process.exitCode(), 1);
        } else {
            // The next run starts by clearing what the killed one left.
            const CliRun next = run({QStringLiteral("protect"), small});
            EXPECT_EQ(next.status, 0) << next.err.toStdString();
        }
        // Only whole protected files are left: the first file's, and the next run's.
        for (const QString& name : folderEntries(dataFolder)) {
            EXPECT_TRUE(name.endsWith(QStringLiteral(".zor"))) << name.toStdString();
            EXPECT_LT(QFileInfo(dataFolder + QLatin1Char('/') + name).size(), 100) << name.toStdString();
        }
    }
}

// A settings file that cannot be read is kept beside it as ".bad", the run goes on with
// the defaults and says so, once.
TEST_F(CommandLine, UnreadableSettingsAreKeptAsideNotOverwritten) {
    const QByteArray unreadable = "[Ombrel\nDefaultLevel=Med\nFileCount=41\n";
    writeFile(storeFile(home), unreadable);
    const QString plain = file(QStringLiteral("doc.txt"), "content");
    const CliRun first = run({QStringLiteral("protect"), plain});
    EXPECT_EQ(first.status, 0) << first.err.toStdString();
    EXPECT_TRUE(first.err.contains(QStringLiteral("could not be read"))) << first.err.toStdString();
    EXPECT_EQ(readFile(storeFile(home) + QStringLiteral(".bad")), unreadable);
    EXPECT_TRUE(QFile::exists(data(QStringLiteral("0.zor"))));
    const CliRun second = run({QStringLiteral("protect"), plain});
    EXPECT_EQ(second.status, 0) << second.err.toStdString();
    EXPECT_FALSE(second.err.contains(QStringLiteral("could not be read"))) << second.err.toStdString();
    EXPECT_EQ(readFile(storeFile(home) + QStringLiteral(".bad")), unreadable);
}

// Files the program creates or re-permissions in its folder are never reached through a
// symbolic link: the link's target keeps its permissions and its content.
TEST_F(CommandLine, LinksInTheProgramFolderAreNotFollowed) {
    const QString elsewhere = home.work() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    ASSERT_EQ(::chmod(QFile::encodeName(elsewhere).constData(), 0700), 0);
    const QString precious = file(QStringLiteral("precious.txt"), "precious");
    const QString preciousTypes = file(QStringLiteral("types.txt"), "kept");
    ASSERT_TRUE(QDir().mkpath(home.root() + QStringLiteral("/Config")));
    ASSERT_TRUE(QFile::link(elsewhere, home.root() + QStringLiteral("/Data")));
    ASSERT_TRUE(QFile::link(precious, home.root() + QStringLiteral("/Config/cnt.cfg")));
    ASSERT_TRUE(QFile::link(preciousTypes, home.root() + QStringLiteral("/Config/Types.dat")));

    const QString plain = file(QStringLiteral("doc.txt"), "content");
    const CliRun r = run({QStringLiteral("protect"), plain});
    EXPECT_EQ(modeOf(elsewhere), mode_t(0700));
    EXPECT_EQ(readFile(precious), QByteArray("precious"));
    EXPECT_EQ(readFile(preciousTypes), QByteArray("kept"));
    // The link in the counter's place gave way to a counter of the program's own.
    EXPECT_EQ(r.status, 0) << r.err.toStdString();
    EXPECT_FALSE(QFileInfo(home.root() + QStringLiteral("/Config/cnt.cfg")).isSymLink());
    EXPECT_TRUE(QFile::exists(elsewhere + QStringLiteral("/0.zor")));
}

// A restore cannot tell a wrong password from a right one; an extension never seen before
// (in the shipped list or among the protected types) earns a warning.
TEST_F(CommandLine, RestoreWarnsOfAnExtensionNotSeenBefore) {
    const struct {
        const char* name;
        const char* fileName;
        bool forgetProtectedTypes;
        bool warned;
    } cases[] = {
        {"shipped type", "doc.txt", false, false},
        {"protected here before", "doc.qqz", false, false},
        {"never seen", "doc.qqz", true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString plain = file(QLatin1String(c.fileName), "content");
        const CliRun protectedRun = run({QStringLiteral("protect"), plain});
        ASSERT_EQ(protectedRun.status, 0) << protectedRun.err.toStdString();
        const QString output = protectedRun.out.filter(QStringLiteral("File Saved as: ")).first().mid(15);
        if (c.forgetProtectedTypes) {
            QFile::remove(home.root() + QStringLiteral("/Config/Types.dat"));
        }
        const CliRun restored = run({QStringLiteral("restore"), output});
        EXPECT_EQ(restored.status, 0) << restored.err.toStdString();
        EXPECT_EQ(restored.err.contains(QStringLiteral("warning: the restored extension")), c.warned)
            << restored.err.toStdString();
    }
}

// A file name is any bytes the file system allows, not only valid text: such files are
// protected with such a key file, and restored, from the real program arguments.
TEST_F(CommandLine, FileNamesThatAreNotTextWork) {
    const QByteArray folder = QFile::encodeName(home.work()) + "/caf\xe9";
    ASSERT_EQ(::mkdir(folder.constData(), 0700), 0);
    const auto writeRaw = [](const QByteArray& path, const QByteArray& content) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, content.constData(), static_cast<size_t>(content.size())), content.size());
        ::close(fd);
    };
    const QByteArray source = folder + "/r\xe9sum\xe9\xff.txt";
    const QByteArray key = folder + "/k\xe9y";
    writeRaw(source, "raw-named content");
    writeRaw(key, "a key file line of text\n");
    const auto runRaw = [&](std::vector<QByteArray> arguments) {
        std::vector<char*> argv{const_cast<char*>("ombrel")};
        for (QByteArray& argument : arguments) {
            argv.push_back(argument.data());
        }
        return run(cli::argumentsOf(static_cast<int>(argv.size()), argv.data()));
    };
    for (const bool withKeyFile : {false, true}) {
        SCOPED_TRACE(withKeyFile ? "key file" : "password");
        std::vector<QByteArray> keyArguments;
        if (withKeyFile) {
            keyArguments = {"--key-file", key};
        }
        std::vector<QByteArray> protectArguments{"protect"};
        protectArguments.insert(protectArguments.end(), keyArguments.begin(), keyArguments.end());
        protectArguments.push_back(source);
        const CliRun protectedRun = runRaw(protectArguments);
        ASSERT_EQ(protectedRun.status, 0) << protectedRun.err.toStdString();
        const QString output = protectedRun.out.filter(QStringLiteral("File Saved as: ")).first().mid(15);
        const QString target = home.work() + QStringLiteral("/back-") + QString::number(withKeyFile);
        std::vector<QByteArray> restoreArguments{"restore", "--output", QFile::encodeName(target)};
        restoreArguments.insert(restoreArguments.end(), keyArguments.begin(), keyArguments.end());
        restoreArguments.push_back(QFile::encodeName(output));
        const CliRun restored = runRaw(restoreArguments);
        EXPECT_EQ(restored.status, 0) << restored.err.toStdString();
        EXPECT_EQ(readFile(target), QByteArray("raw-named content"));
    }
}
