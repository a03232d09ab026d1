#pragma once

#include <ctime>
#include <optional>
#include <sys/types.h>

#include <QString>

struct stat;

namespace ombrel {

// Which file a name stood for and how it was: the file itself (device and inode), its length
// and its modification and change times. A write, a truncation, a file renamed over the name,
// a new owner or a new link each give another stamp.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    qint64 size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const FileStamp& other) const;
};

// What stat() says about one file that matters before it is taken.
struct FileLook {
    FileStamp stamp;
    bool isRegular = false;
    bool isLink = false; // a symbolic link itself, not what it points to
    nlink_t linkCount = 0;
    uid_t owner = 0;
};

FileLook lookFrom(const struct stat& info);
// The entry itself: a symbolic link is not followed. Empty when there is no such entry.
std::optional<FileLook> lookAtEntry(const QString& path);
// The file an open descriptor holds.
std::optional<FileLook> lookAtDescriptor(int descriptor);
// Whether path, links followed, names the very file of look; false when it names nothing.
bool namesFile(const QString& path, const FileLook& look);

} // namespace ombrel
