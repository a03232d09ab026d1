// The engine reads the time of day from the clock it is given: the protected file's time.
#include <QFile>
#include <QFileInfo>

#include "support/EngineFixture.h"
#include "support/FakeClock.h"

namespace ombrel::test {
namespace {

// An empty subclass, so these tests get their own name in gtest output while using EngineFixture
// unchanged.
class EngineClock : public EngineFixture {};

TEST_F(EngineClock, ProtectedFileCarriesTheSourceDateAndTheClocksTimeOfDay) {
    const QString path = source(QStringLiteral("dated.txt"), QByteArray(5000, 'd'));
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        // The source's modification time gets a known date, 5 March 2019, at 08:00.
        ASSERT_TRUE(
            f.setFileTime(QDateTime(QDate(2019, 3, 5), QTime(8, 0)), QFileDevice::FileModificationTime));
    }
    // The clock's date (2030) and the source's time of day (08:00) are both chosen to differ from
    // the expected result, so using either would show.
    FakeClock fake(QDateTime(QDate(2030, 1, 1), QTime(17, 42, 13)));
    const SourceLoad load = loadCurrentFile(path, QStringLiteral("zor"));
    ASSERT_TRUE(load.ok());
    ProtectRequest request;
    request.source = load.value();
    request.key = passwordKey(QStringLiteral("pw"), QStringLiteral("High"));
    request.live = live;
    const OperationResult result = protectCurrentFile(request, *folders, *store, sink, fake);
    ASSERT_TRUE(result.done()) << result.error.toStdString();
    // The date 2019-03-05 comes from the source and the time 17:42:13 from the fake clock passed
    // to protectCurrentFile.
    EXPECT_EQ(QFileInfo(result.outputPath).lastModified(), QDateTime(QDate(2019, 3, 5), QTime(17, 42, 13)));
}

} // namespace
} // namespace ombrel::test
