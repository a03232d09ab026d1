/*
 * Writes an output file inside its target folder and gives it the target name only when it is
 * complete, so the target never holds a partial file. open() first tries an O_TMPFILE file with no
 * name, which the commit names by linking its /proc/self/fd entry. Otherwise it reserves an
 * exclusive ".ombrel-…part" name and keeps it locked with flock while the run lives. write() and
 * commit() discard the output on any failure except one: a Keep commit that finds the target taken
 * leaves the output open for another name. commitCalls() holds the rename and link calls that
 * tests swap.
 */
#include "files/SafeOutputFile.h"

#include "files/DeviceIo.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QRandomGenerator>
#include <QTemporaryFile>

namespace ombrel {
namespace {

// Reads errno at the moment of the call, so callers must use it before anything else can change
// errno.
QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

int systemRenameNoReplace(const char* from, const char* to) {
    return ::renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
}

int systemLink(const char* from, const char* to) {
    return ::link(from, to);
}

// The file system cannot do what was asked, as opposed to refusing it for this target.
bool unsupported(int error) {
    // EEXIST is not among these, so a target that is already taken is reported as such and never
    // sent to the link fallback.
    return error == EINVAL || error == ENOSYS || error == EOPNOTSUPP || error == EPERM;
}

QByteArray temporaryPattern(const QString& folder) {
    // For the folder "/out" this gives "/out/.ombrel-", the prefix that the start-up clean-up
    // looks for.
    return QFile::encodeName(folder) + '/' + kTemporaryPrefix;
}

QByteArray randomTemporaryName(const QString& folder) {
    // The random 64-bit number is written in base 36 between the prefix and the suffix, so the
    // name still matches the clean-up pattern.
    return temporaryPattern(folder) + QByteArray::number(QRandomGenerator::global()->generate64(), 36) +
           kTemporarySuffix;
}

QByteArray descriptorPath(int fd) {
    // For descriptor 7 this gives "/proc/self/fd/7", which linkat follows to the unnamed file
    // itself.
    return "/proc/self/fd/" + QByteArray::number(fd);
}

} // namespace

CommitCalls& commitCalls() {
    // Built once on first use and returned by reference, so a test's replacements hold for every
    // later commit until it sets them back.
    static CommitCalls calls{systemRenameNoReplace, systemLink, true};
    return calls;
}

SafeOutputFile::SafeOutputFile(QString folder) : folder_(std::move(folder)) {}

SafeOutputFile::~SafeOutputFile() {
    discard();
}

Status SafeOutputFile::open() {
    // A reused object starts fresh: a previous commit's check and its collision flag must not
    // carry over to the new file.
    targetExisted_ = false;
    prepared_ = false;
    // An unnamed file is named through /proc at the commit; without /proc it cannot be.
    if (commitCalls().unnamedFiles && ::access("/proc/self/fd", X_OK) == 0) {
        // O_TMPFILE takes the folder, not a file name; on failure (no support, no rights) the code
        // falls back to a named temporary.
        const int fd = ::open(QFile::encodeName(folder_).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // Unbuffered makes each write go straight to the descriptor, so fdatasync and futimens
            // at the commit see all the data.
            if (!file_.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle)) {
                ::close(fd);
                // The descriptor is closed here so that it does not outlive the failed open.
                return Error{QStringLiteral("Cannot write in ") + folder_ + QStringLiteral(": ") +
                             file_.errorString()};
            }
            unnamed_ = true;
            open_ = true;
            return {};
        }
    }
    // Reached when unnamed files are switched off, /proc is not searchable, or O_TMPFILE failed.
    return openNamed();
}

Status SafeOutputFile::openNamed() {
    // A unique name that no other program is writing: created exclusively.
    QTemporaryFile reserve(folder_ + QLatin1Char('/') + QLatin1String(kTemporaryPrefix) +
                           QStringLiteral("XXXXXX") + QLatin1String(kTemporarySuffix));
    // Without this, closing the reservation would delete the name before file_ reopens it.
    reserve.setAutoRemove(false);
    if (!reserve.open()) {
        return Error{QStringLiteral("Cannot create a file in ") + folder_ + QStringLiteral(": ") +
                     reserve.errorString()};
    }
    const QString name = reserve.fileName();
    reserve.close();
    file_.setFileName(name);
    // The reserved name is reopened through file_ so that one QFile serves both kinds of output;
    // Truncate empties anything QTemporaryFile wrote.
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
        // The reserved name is removed so that a failed open leaves no empty temporary behind.
        QFile::remove(name);
        return Error{QStringLiteral("Cannot write ") + name + QStringLiteral(": ") + file_.errorString()};
    }
    // Held while this run lives: the start-up clean-up leaves a locked file alone.
    ::flock(file_.handle(), LOCK_EX | LOCK_NB);
    unnamed_ = false;
    open_ = true;
    return {};
}

Status SafeOutputFile::write(const void* data, qint64 size) {
    // After a failed write the output is discarded, so a later commit() reports that nothing was
    // written.
    Status written = writeFully(file_, static_cast<const char*>(data), size, folder_);
    if (!written) {
        discard();
    }
    return written;
}

Status SafeOutputFile::commit(const QString& target, Existing existing) {
    // Cleared first, so that the flag describes only the outcome of this commit.
    targetExisted_ = false;
    if (!open_) {
        return Error{QStringLiteral("Cannot save ") + target + QStringLiteral(": nothing was written")};
    }
    // After a Keep commit found the target taken, a retry skips dating and syncing again and only
    // tries the new name.
    if (!prepared_) {
        if (modifiedSet_ && !applyModificationTime()) {
            return fail(QStringLiteral("Cannot date ") + target + QStringLiteral(": ") + systemError());
        }
        // fdatasync runs before the rename or link, so the new name never points at data that is
        // still only in the cache.
        if (sync_ == SyncToDisk::Yes && ::fdatasync(file_.handle()) != 0) {
            return fail(QStringLiteral("Cannot write ") + target + QStringLiteral(": ") + systemError());
        }
        // Catches a write error that QFile recorded but the calls above did not report.
        if (file_.error() != QFileDevice::NoError) {
            return fail(QStringLiteral("Cannot write ") + target + QStringLiteral(": ") +
                        file_.errorString());
        }
        prepared_ = true;
    }
    const QByteArray to = QFile::encodeName(target);
    const int moved = unnamed_ ? placeUnnamed(to, existing) : placeNamed(to, existing);
    if (moved != 0) {
        // errno is saved right after placement, because building the message below can change it.
        const int error = errno;
        const QString text = QStringLiteral("Cannot save ") + target + QStringLiteral(": ") + systemError();
        // This is the only failure that keeps the output open; every other one goes through fail()
        // and discards it.
        if (existing == Existing::Keep && error == EEXIST) {
            targetExisted_ = true; // still open: the caller may choose another name
            return Error{text};
        }
        return fail(text);
    }
    // Closing frees the lock on a named temporary; the file itself now lives under the target
    // name.
    file_.close();
    open_ = false;
    unnamed_ = false;
    return {};
}

// Never a check for the target followed by a rename: another run could come in between.
int SafeOutputFile::placeUnnamed(const QByteArray& to, Existing existing) {
    // linkat follows this /proc link to the open file, giving it a first name; with Keep it fails
    // with EEXIST when the target exists.
    const QByteArray self = descriptorPath(file_.handle());
    if (existing == Existing::Keep) {
        return ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW);
    }
    // A link cannot replace a file: link under a fresh name, then rename over the target.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QByteArray named = randomTemporaryName(folder_);
        if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, named.constData(), AT_SYMLINK_FOLLOW) != 0) {
            if (errno == EEXIST) {
                continue;
            }
            return -1;
        }
        // rename replaces the target in one step, so readers see either the old file or the new
        // one.
        if (std::rename(named.constData(), to.constData()) != 0) {
            const int error = errno;
            ::unlink(named.constData());
            // errno is restored after the unlink, so the caller reports why the rename failed, not
            // the clean-up.
            errno = error;
            return -1;
        }
        return 0;
    }
    errno = EEXIST;
    return -1;
}

int SafeOutputFile::placeNamed(const QByteArray& to, Existing existing) {
    const QByteArray from = QFile::encodeName(file_.fileName());
    if (existing == Existing::Replace) {
        // With Replace, a plain rename overwrites an existing target in one step.
        return std::rename(from.constData(), to.constData());
    }
    const CommitCalls& calls = commitCalls();
    if (calls.renameNoReplace(from.constData(), to.constData()) == 0) {
        return 0;
    }
    // An errno such as EEXIST means the target is taken, which is reported as is; only "not
    // supported" moves on to the link fallback.
    if (!unsupported(errno)) {
        return -1;
    }
    // A file system without rename-no-replace: link() refuses an existing target too.
    if (calls.link(from.constData(), to.constData()) != 0) {
        return -1;
    }
    ::unlink(from.constData());
    return 0;
}

// Set on the descriptor itself: any date the file system holds, before 1970 included.
bool SafeOutputFile::applyModificationTime() {
    // An invalid date fails with EINVAL, and commit reports it through systemError().
    if (!modified_.isValid()) {
        errno = EINVAL;
        return false;
    }
    const qint64 msecs = modified_.toMSecsSinceEpoch();
    // The seconds are floored and the milliseconds kept positive: -1500 ms gives -2 s plus
    // 500,000,000 ns, and 1500 ms gives 1 s plus 500,000,000 ns.
    const timespec modified{static_cast<time_t>(msecs / 1000 - (msecs % 1000 < 0 ? 1 : 0)),
                            static_cast<long>(((msecs % 1000) + 1000) % 1000 * 1000000)};
    // UTIME_OMIT leaves the access time as it is; only the modification time is set.
    const timespec times[2] = {{0, UTIME_OMIT}, modified};
    return ::futimens(file_.handle(), times) == 0;
}

Status SafeOutputFile::fail(const QString& what) {
    discard();
    return Error{what};
}

// Discarding twice, or without an open file, does nothing. An unnamed file has no name to remove:
// closing it is enough.
void SafeOutputFile::discard() {
    if (open_) {
        const QString name = file_.fileName();
        file_.close();
        if (!unnamed_) {
            QFile::remove(name);
        }
        open_ = false;
        unnamed_ = false;
    }
}

} // namespace ombrel
