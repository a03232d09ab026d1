// Folder listing and the path of a folder's entry.
#include <gtest/gtest.h>

#include "files/FolderListing.h"
#include "support/TempHome.h"

namespace ombrel::test {
namespace {

// Each case gives a folder with or without a trailing slash: the root "/" must give "/x.txt"
// rather than "//x.txt", and "/home/u/" must give the same path as "/home/u". Streaming the folder
// into the failure message names the case that broke.
TEST(FolderListing, EntryPathHasOneSlashAlsoInTheRoot) {
    const struct {
        const char* folder;
        const char* expected;
    } cases[] = {{"/", "/x.txt"}, {"/home/u", "/home/u/x.txt"}, {"/home/u/", "/home/u/x.txt"}};
    for (const auto& c : cases) {
        EXPECT_EQ(pathInFolder(QLatin1String(c.folder), QStringLiteral("x.txt")), QLatin1String(c.expected))
            << c.folder;
    }
}

// "*.*" also lists README, which has no dot, and the sub folder holding inner.txt is left out. The
// expected order a.txt, b.TXT, c.doc, README is alphabetical without regard to case.
TEST(FolderListing, AllFilesPatternListsUndottedNamesAndSkipsFolders) {
    TempHome home;
    for (const char* name : {"b.TXT", "a.txt", "README", "c.doc"}) {
        writeFile(home.work() + QLatin1Char('/') + QLatin1String(name), "x");
    }
    writeFile(home.work() + QStringLiteral("/sub/inner.txt"), "x");
    EXPECT_EQ(folderFileNames(home.work(), QStringLiteral("*.*")),
              QStringList({QStringLiteral("a.txt"), QStringLiteral("b.TXT"), QStringLiteral("c.doc"),
                           QStringLiteral("README")}));
    EXPECT_EQ(folderFileNames(home.work(), patternForFileType(QStringLiteral("doc"))),
              QStringList({QStringLiteral("c.doc")}));
    // An empty folder name yields an empty list.
    EXPECT_TRUE(folderFileNames(QString(), QStringLiteral("*.*")).isEmpty());
}

} // namespace
} // namespace ombrel::test
