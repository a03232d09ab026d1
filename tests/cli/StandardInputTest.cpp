/*
 * Runs the executable with one standard descriptor closed, and with password input of many shapes,
 * then checks the exit status, the exact standard error and how many files the Data folder gained.
 * After the closed-descriptor runs, every output is restored to show it holds the original
 * content. The password runs go through the fixture's run helper, which first gets byte strings
 * and then a stream that never ends, held by EndlessZeros. For that stream, the count of bytes
 * handed out shows that reading stopped early.
 */
#include <gtest/gtest.h>

#include <array>
#include <streambuf>
#include <unistd.h>

#include <QDir>
#include <QProcess>

#include "cli/CliFixture.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

QStringList dataFiles(const TempHome& home) {
    // The names of the files directly in the Data folder, hidden ones included. Comparing the
    // counts before and after a run shows whether the run wrote an output.
    return QDir(home.root() + QStringLiteral("/Data")).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

// A closed descriptor must not be taken over by whatever the program opens next: a closed
// standard input once handed the password read to the application's own event descriptor.
TEST_F(CommandLine, ClosedStandardDescriptorsAreNeverReadOrWrittenAsFiles) {
    const QString plain = file(QStringLiteral("doc.txt"), "content");
    const QString key = file(QStringLiteral("doc.key"), QByteArray(64, 'k'));
    struct Case {
        int closedFd;
        QStringList arguments;
        int status;
        // A nullptr error means standard error is not checked, since the run with it closed can't
        // report anything. An empty string means it must stay empty.
        const char* error;
    } cases[] = {
        {STDIN_FILENO, {QStringLiteral("protect"), plain}, 2, "ombrel: No password on standard input\n"},
        {STDIN_FILENO, {QStringLiteral("restore"), plain}, 2, "ombrel: No password on standard input\n"},
        // Without a password to read, a closed input does not matter.
        {STDIN_FILENO, {QStringLiteral("protect"), QStringLiteral("--key-file"), key, plain}, 0, ""},
        {STDOUT_FILENO, {QStringLiteral("protect"), plain}, 0, ""},
        {STDERR_FILENO, {QStringLiteral("protect"), plain}, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.closedFd);
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        const QStringList before = dataFiles(home);
        QProcess process;
        const int fd = c.closedFd;
        // The close happens in the child before the program starts, so the program begins with
        // that descriptor number free.
        process.setChildProcessModifier([fd] { ::close(fd); });
        process.start(ombrelExecutable(), c.arguments);
        ASSERT_TRUE(process.waitForStarted());
        // With standard input closed there is nowhere to write. Otherwise the password line is
        // given.
        if (fd != STDIN_FILENO) {
            process.write("pw\n");
        }
        // Closing the write side makes a read of standard input reach its end instead of waiting.
        process.closeWriteChannel();
        ASSERT_TRUE(process.waitForFinished(30000));
        const QString err = QString::fromLocal8Bit(process.readAllStandardError());
        EXPECT_EQ(process.exitCode(), c.status) << err.toStdString();
        if (c.error != nullptr) {
            EXPECT_EQ(err, QString::fromLatin1(c.error));
        }
        const QStringList after = dataFiles(home);
        // A successful run must add exactly one file and a failed one must add none.
        EXPECT_EQ(after.size(), before.size() + (c.status == 0 ? 1 : 0))
            << after.join(QLatin1Char(' ')).toStdString();
    }
    // Every output holds the file and nothing the run printed: each restores to the source.
    for (const QString& name : dataFiles(home)) {
        // The key-file row is the first that succeeds, so the test takes 0.zor as its output and
        // restores it with the key file.
        const bool keyed = name == QStringLiteral("0.zor");
        QStringList arguments{QStringLiteral("restore")};
        if (keyed) {
            arguments << QStringLiteral("--key-file") << key;
        }
        const QString target = home.work() + QStringLiteral("/back-") + name + QStringLiteral(".txt");
        arguments << QStringLiteral("--output") << target << data(name);
        const CliRun restored = run(arguments, "pw\n");
        EXPECT_EQ(restored.status, 0) << name.toStdString() << restored.err.toStdString();
        // If anything the run printed had gone into the output, this content would not match.
        EXPECT_EQ(readFile(target), QByteArray("content")) << name.toStdString();
    }
}

namespace {

// Standard input that never ends (as /dev/zero): zero bytes, counted, up to a safety limit.
class EndlessZeros : public std::streambuf {
public:
    std::size_t handedOut() const { return handedOut_; }

protected:
    // Each refill hands out the same 4096 zero bytes and adds 4096 to the count. Once the count
    // reaches kLimit, it returns end of file, after 64 MiB divided by 4096, which is 16384 blocks.
    // It returns the first byte of the block, a zero, as the current character.
    int_type underflow() override {
        if (handedOut_ >= kLimit) {
            return traits_type::eof();
        }
        handedOut_ += block_.size();
        setg(block_.data(), block_.data(), block_.data() + block_.size());
        return traits_type::to_int_type(block_.front());
    }

private:
    // 64 << 20 is 67108864 bytes, a bound that ends the stream if the program never stops reading.
    static constexpr std::size_t kLimit = std::size_t(64) << 20;
    std::array<char, 4096> block_{};
    std::size_t handedOut_ = 0;
};

} // namespace

TEST_F(CommandLine, PasswordLineIsOneBoundedNonEmptyLine) {
    const QString plain = file(QStringLiteral("doc.txt"), "content");
    // 4096 bytes is the longest line accepted, and one byte more is refused with status 2. Zero
    // bytes with no line end also count as an over-long line.
    const std::string longest(4096, 'x');
    struct Case {
        std::string input;
        int status;
        QString error;
    } cases[] = {
        {"pw\n", 0, {}},
        {"pw", 0, {}}, // a last line without its line end
        {longest + "\n", 0, {}},
        {longest + "x\n", 2, QStringLiteral("ombrel: The password line is longer than 4096 bytes\n")},
        {std::string(100000, '\0'), 2,
         QStringLiteral("ombrel: The password line is longer than 4096 bytes\n")},
        {"", 2, QStringLiteral("ombrel: No password on standard input\n")},
        {"\n", 2, QStringLiteral("ombrel: Please enter a password\n")},
        {"\r\nsecond line\n", 2, QStringLiteral("ombrel: Please enter a password\n")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input.substr(0, 16));
        const CliRun r = run({QStringLiteral("protect"), plain}, c.input);
        EXPECT_EQ(r.status, c.status) << r.err.toStdString();
        // Standard error is compared only when the run must fail.
        if (c.status != 0) {
            EXPECT_EQ(r.err, c.error);
        }
    }

    // An endless input is not read to its end.
    EndlessZeros zeros;
    std::istream endless(&zeros);
    // Here the fixture's run takes a stream and reads from it as it feeds the program.
    const CliRun r = run({QStringLiteral("protect"), plain}, endless);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, QStringLiteral("ombrel: The password line is longer than 4096 bytes\n"));
    // At most 65536 bytes were drawn, which is 16 blocks and far under the 64 MiB limit. So the
    // program stopped reading soon after the 4096-byte bound.
    EXPECT_LE(zeros.handedOut(), std::size_t(64) << 10);
}
