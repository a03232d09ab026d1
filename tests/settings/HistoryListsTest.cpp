// The folder history and the recent-files list with their files.
#include <gtest/gtest.h>

#include "settings/PathHistory.h"
#include "settings/RecentFiles.h"
#include "settings/TextItems.h"
#include "support/TempHome.h"

namespace ombrel::test {
namespace {

QStringList numbered(int from, int to) {
    QStringList files;
    for (int i = from; i <= to; ++i) {
        files << QStringLiteral("/f%1.txt").arg(i);
    }
    return files;
}

// An empty list shows the one entry "Empty"; eleven adds keep only the newest ten, /f2 to /f11.
TEST(RecentFiles, KeepsTheTenNewestAndDropsTheOldestEvenForARepeat) {
    RecentFiles recent;
    EXPECT_EQ(recent.entries(), QStringList({QStringLiteral("Empty")}));
    for (const QString& file : numbered(1, 11)) {
        EXPECT_TRUE(recent.add(file));
    }
    EXPECT_EQ(recent.entries(), numbered(2, 11));

    // A full list loses its oldest entry first; a file listed already is then not added.
    EXPECT_FALSE(recent.add(QStringLiteral("/f5.txt")));
    // With ten entries, adding /f5 drops /f2 first and then finds /f5 already listed, leaving
    // nine, /f3 to /f11.
    EXPECT_EQ(recent.entries(), numbered(3, 11));
    EXPECT_FALSE(recent.add(QStringLiteral("/f7.txt")));
    EXPECT_EQ(recent.entries(), numbered(3, 11)); // below ten nothing is dropped

    recent.clear();
    EXPECT_EQ(recent.entries(), QStringList({QStringLiteral("Empty")}));
}

// Loading splits each line at commas, so /b,c.txt gives the two entries /b and c.txt, and c.txt,
// the last one, is returned; saving writes one entry per line.
TEST(RecentFiles, FileRoundTripSplitsAtCommasAndReportsTheLastPath) {
    TempHome home;
    const QString file = home.work() + QStringLiteral("/Recent.dat");
    writeFile(file, "/a.txt\r\n/b,c.txt\r\n");
    RecentFiles recent;
    EXPECT_EQ(recent.load(file), QStringLiteral("c.txt"));
    EXPECT_EQ(recent.entries(),
              QStringList({QStringLiteral("/a.txt"), QStringLiteral("/b"), QStringLiteral("c.txt")}));
    ASSERT_TRUE(recent.save(file));
    EXPECT_EQ(readFile(file), QByteArray("/a.txt\r\n/b\r\nc.txt\r\n"));
    RecentFiles none;
    // A missing file returns an empty string and leaves the "Empty" placeholder.
    EXPECT_TRUE(none.load(home.work() + QStringLiteral("/missing.dat")).isEmpty());
    EXPECT_EQ(none.entries(), QStringList({QStringLiteral("Empty")}));
}

TEST(PathHistory, AddsEachFolderOnceAndAppendsItToTheFile) {
    TempHome home;
    const QString file = home.work() + QStringLiteral("/Paths.dat");
    PathHistory history;
    // Each new folder is appended to the file as it is added; a repeat returns false and writes
    // nothing.
    EXPECT_TRUE(history.add(QStringLiteral("/x"), file));
    EXPECT_FALSE(history.add(QStringLiteral("/x"), file));
    EXPECT_TRUE(history.add(QStringLiteral("/y"), file));
    EXPECT_EQ(history.entries(), QStringList({QStringLiteral("/x"), QStringLiteral("/y")}));
    EXPECT_EQ(readFile(file), QByteArray("/x\r\n/y\r\n"));

    PathHistory loaded;
    writeFile(file, "/x\r\n/x\r\n");
    loaded.load(file);
    // Loading does not remove duplicates, even though add never creates them.
    EXPECT_EQ(loaded.entries(), QStringList({QStringLiteral("/x"), QStringLiteral("/x")})); // duplicates stay
}

} // namespace
} // namespace ombrel::test
