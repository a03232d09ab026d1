/*
 * Turns stat results into FileLook values that the monitor compares between looks: lstat for a
 * directory entry, fstat for an open descriptor, and stat with links followed for a path. Two
 * stamps are equal only when identity, length and both times match to the nanosecond.
 */
#include "tools/monitor/FileLook.h"

#include <sys/stat.h>

#include <QFile>

namespace ombrel {
namespace {

// Both fields must match, so two changes within the same second still give different stamps.
bool sameTime(const timespec& a, const timespec& b) {
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

} // namespace

bool FileStamp::operator==(const FileStamp& other) const {
    return device == other.device && inode == other.inode && size == other.size &&
           sameTime(modified, other.modified) && sameTime(changed, other.changed);
}

FileLook lookFrom(const struct stat& info) {
    FileLook look;
    look.stamp.device = info.st_dev;
    look.stamp.inode = info.st_ino;
    look.stamp.size = info.st_size;
    look.stamp.modified = info.st_mtim;
    look.stamp.changed = info.st_ctim;
    look.isRegular = S_ISREG(info.st_mode);
    look.isLink = S_ISLNK(info.st_mode);
    look.linkCount = info.st_nlink;
    look.owner = info.st_uid;
    return look;
}

std::optional<FileLook> lookAtEntry(const QString& path) {
    struct stat info {};
    // lstat describes a symbolic link as itself, which is what lets isLink be set; a missing entry
    // gives empty.
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
        return std::nullopt;
    }
    return lookFrom(info);
}

std::optional<FileLook> lookAtDescriptor(int descriptor) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) {
        return std::nullopt;
    }
    return lookFrom(info);
}

bool namesFile(const QString& path, const FileLook& look) {
    struct stat info {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return false;
    }
    // Only device and inode are compared: the question is which file the name stands for, not how
    // it looks now.
    return info.st_dev == look.stamp.device && info.st_ino == look.stamp.inode;
}

} // namespace ombrel
