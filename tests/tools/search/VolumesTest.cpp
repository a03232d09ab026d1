/*
 * Tests the volume list behind the file search. One test asks isPseudoFileSystem to judge a mount
 * by its type and mount point. The other runs searchVolumes on the real machine and expects the
 * root first, no /proc or /sys, and no mount point listed twice.
 */
#include <gtest/gtest.h>

#include "support/QtPrint.h"
#include "tools/search/SearchVolumes.h"

using namespace ombrel;

TEST(SearchVolumes, PseudoFileSystemsByType) {
    struct Case {
        const char* type;
        const char* mountPoint;
        bool pseudo;
    };
    // tmpfs counts as pseudo only at /run, below /run, or at /dev/shm. "/running" stays
    // searchable, so the check compares whole path components, not a text prefix.
    const Case cases[] = {
        {"proc", "/proc", true},      {"sysfs", "/sys", true},
        {"devtmpfs", "/dev", true},   {"cgroup2", "/sys/fs/cgroup", true},
        {"tmpfs", "/run", true},      {"tmpfs", "/run/user/1000", true},
        {"tmpfs", "/dev/shm", true},  {"tmpfs", "/tmp", false},
        {"tmpfs", "/running", false}, {"ext4", "/", false},
        {"btrfs", "/home", false},    {"vfat", "/boot/efi", false},
        {"overlay", "/", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mountPoint);
        EXPECT_EQ(isPseudoFileSystem(c.type, QString::fromUtf8(c.mountPoint)), c.pseudo) << c.type;
    }
}

TEST(SearchVolumes, RootFirstAndNoPseudoFileSystems) {
    const QStringList volumes = searchVolumes();
    ASSERT_FALSE(volumes.isEmpty());
    EXPECT_EQ(volumes.first(), QStringLiteral("/"));
    EXPECT_FALSE(volumes.contains(QStringLiteral("/proc")));
    EXPECT_FALSE(volumes.contains(QStringLiteral("/sys")));
    QStringList once = volumes;
    // removeDuplicates returns how many entries it dropped, so zero means each volume appears
    // once.
    EXPECT_EQ(once.removeDuplicates(), 0);
}
