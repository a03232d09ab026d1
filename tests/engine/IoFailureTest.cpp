// Read and write failures in the middle of protect and restore: a failure with a reason,
// nothing under the final name (nor a temporary file) and the source as it was.
#include <QDir>

#include "support/EngineFixture.h"
#include "support/FailDevice.h"

namespace ombrel::test {
namespace {

using Failing = FailDevice::Failing;

// Failure offsets are counted in this unit, so kMiB + 4321 lies 4321 bytes past the first
// mebibyte.
constexpr qint64 kMiB = 1024 * 1024;

// onSink chooses whether the failing tap replaces the sink device or the source device. failing
// says whether reads or writes fail, and after is the offset handed to FailingTap.
struct FailureCase {
    const char* name;
    bool onSink;
    Failing failing;
    qint64 after;
};

// Before the first byte, inside the second block, and (for writes) at the protected file's tail.
const FailureCase kCases[] = {
    {"read at once", false, Failing::Reads, 0},
    {"read in block two", false, Failing::Reads, kMiB + 4321},
    {"write at once", true, Failing::Writes, 0},
    {"write in block two", true, Failing::Writes, kMiB + 4321},
    {"write of the tail", true, Failing::Writes, 3 * kMiB + 10},
};

class IoFailure : public EngineFixture {
protected:
    // Hidden and system files are counted too, so a leftover temporary file with a dot name would
    // still fail the check.
    QStringList filesIn(const QString& folder) const {
        return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System);
    }
    // Clears both taps first, so each case fails only the device it names and never keeps the
    // previous case's tap.
    void failWith(FailingTap& tap, const FailureCase& c) {
        taps = {};
        (c.onSink ? taps.sink : taps.source) = tap.tap();
    }

    // Three full mebibytes plus 10 bytes. The "write of the tail" offset, 3 * kMiB + 10, equals
    // the source size, so only a write that goes past the source length reaches it.
    const QByteArray content = QByteArray(3 * kMiB + 10, 'p');
};

TEST_F(IoFailure, ProtectFailsCleanly) {
    const QString path = source(QStringLiteral("plain.txt"), content);
    for (const FailureCase& c : kCases) {
        SCOPED_TRACE(c.name);
        FailingTap tap(c.failing, c.after);
        failWith(tap, c);
        const OperationResult result =
            protect(path, passwordKey(QStringLiteral("pw"), QStringLiteral("High")));
        // Checks that the failing device was actually used, so a pass is not just an operation
        // that never touched the tap.
        EXPECT_TRUE(tap.used());
        EXPECT_EQ(result.status, OperationStatus::Failed);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_TRUE(result.outputPath.isEmpty());
        EXPECT_EQ(filesIn(folders->data()), QStringList());
        EXPECT_EQ(readFile(path), content);
        EXPECT_FALSE(sink.log.contains(QStringLiteral("File Saved as: "), Qt::CaseSensitive));
        // FileCount stays unset, so a failed protect never counts as a saved file.
        EXPECT_EQ(store->read(QStringLiteral("FileCount")), QString());
    }
}

TEST_F(IoFailure, RestoreFailsCleanly) {
    const KeyRequest key = passwordKey(QStringLiteral("pw"), QStringLiteral("Med"));
    const OperationResult protectedFile = protect(source(QStringLiteral("plain.txt"), content), key);
    ASSERT_TRUE(protectedFile.done()) << protectedFile.error.toStdString();
    const QByteArray protectedBytes = readFile(protectedFile.outputPath);
    for (const FailureCase& c : kCases) {
        SCOPED_TRACE(c.name);
        // Skips only the tail case: its offset of 3 * kMiB + 10 is not below content.size().
        if (c.after >= content.size()) {
            continue; // a restore writes no tail
        }
        FailingTap tap(c.failing, c.after);
        failWith(tap, c);
        const OperationResult result = restore(protectedFile.outputPath, key);
        EXPECT_TRUE(tap.used());
        EXPECT_EQ(result.status, OperationStatus::Failed);
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(filesIn(folders->udata()), QStringList());
        EXPECT_EQ(readFile(protectedFile.outputPath), protectedBytes);
    }
    // The same restore without a failing device works.
    taps = {};
    // Proves that the failures left the protected file usable.
    const OperationResult restored = restore(protectedFile.outputPath, key);
    EXPECT_TRUE(restored.done()) << restored.error.toStdString() << int(restored.status);
    // The restored file is named from the protected file's base name plus ".txt" in the UData
    // folder.
    EXPECT_EQ(readFile(folders->udata() + QStringLiteral("/") +
                       QFileInfo(protectedFile.outputPath).baseName() + QStringLiteral(".txt")),
              content);
}

} // namespace
} // namespace ombrel::test
