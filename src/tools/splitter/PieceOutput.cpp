/*
 * Keeps PieceOutput on disk. open creates a uniquely named hidden temporary file in the target
 * folder, write and copyRange append to it, and commit closes it and moves it to the target.
 * discard closes and deletes whatever is left; the destructor and every failure run it. Error text
 * is built from errno at the moment of failure and kept for errorString.
 */
#include "tools/splitter/PieceOutput.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>

namespace ombrel {
namespace {

QString systemError() {
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A file written under a temporary name in its target folder. The kernel copies ranges of
// another file straight into it where it can, as cat does.
class DiskOutput : public PieceOutput {
public:
    explicit DiskOutput(QString folder) : folder_(std::move(folder)) {}
    ~DiskOutput() override { discard(); }
    DiskOutput(const DiskOutput&) = delete;
    DiskOutput& operator=(const DiskOutput&) = delete;

    bool open() override {
        QByteArray name = QFile::encodeName(folder_ + QStringLiteral("/.ombrel-XXXXXX.part"));
        // mkostemps fills in the six X's in place and keeps the 5-character suffix ".part", which
        // is why the filled-in buffer is what gets stored as temporary_.
        fd_ = ::mkostemps(name.data(), 5, O_CLOEXEC); // exclusive, owner-only
        if (fd_ < 0) {
            error_ =
                QStringLiteral("Cannot create a file in ") + folder_ + QStringLiteral(": ") + systemError();
            return false;
        }
        temporary_ = name;
        return true;
    }

    bool write(const char* data, qint64 size) override {
        while (size > 0) {
            const ssize_t written = ::write(fd_, data, static_cast<std::size_t>(size));
            // A write interrupted by a signal before writing anything is retried; a partial write
            // only advances data and size and loops.
            if (written < 0 && errno == EINTR) {
                continue;
            }
            if (written <= 0) {
                return fail(QStringLiteral("Cannot write ") + folder_ + QStringLiteral(": ") + systemError());
            }
            data += written;
            size -= written;
        }
        return true;
    }

    RangeCopy copyRange(int input, qint64 offset, qint64 count) override {
        if (!rangeCopyWorks_) {
            return RangeCopy::Unsupported;
        }
        loff_t from = offset;
        bool first = true;
        while (count > 0) {
            const ssize_t copied =
                ::copy_file_range(input, &from, fd_, nullptr, static_cast<std::size_t>(count), 0);
            if (copied < 0 && errno == EINTR) {
                continue;
            }
            // Only an error on the first call maps to Unsupported, since nothing has been appended
            // yet and the caller can still write the whole range itself. Once bytes have been
            // copied, any error is a failure. rangeCopyWorks_ keeps the answer for every later
            // range on this output.
            if (copied < 0 && first &&
                (errno == EXDEV || errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)) {
                rangeCopyWorks_ = false; // file systems that cannot: plain writes from now on
                return RangeCopy::Unsupported;
            }
            if (copied == 0) {
                return RangeCopy::ReadFailed; // the input ended early
            }
            if (copied < 0) {
                fail(QStringLiteral("Cannot write ") + folder_ + QStringLiteral(": ") + systemError());
                return RangeCopy::WriteFailed;
            }
            count -= copied;
            first = false;
        }
        return RangeCopy::Done;
    }

    bool commit(const QString& target, bool replace) override {
        if (fd_ < 0) {
            return false;
        }
        // Closing before the move catches errors that only surface at close, before the file takes
        // the target name.
        const int closed = ::close(fd_);
        fd_ = -1;
        if (closed != 0) {
            return fail(QStringLiteral("Cannot write ") + target + QStringLiteral(": ") + systemError());
        }
        const QByteArray to = QFile::encodeName(target);
        int moved = -1;
        if (replace) {
            moved = std::rename(temporary_.constData(), to.constData());
        } else {
            // link() refuses an existing target, so another file can never be replaced.
            moved = ::link(temporary_.constData(), to.constData());
            // The link already gave the data its target name, so dropping the temporary name
            // leaves one name for the file.
            if (moved == 0) {
                ::unlink(temporary_.constData());
            } else if ((errno == EPERM || errno == EOPNOTSUPP) && !QFileInfo::exists(target)) {
                moved = std::rename(temporary_.constData(), to.constData()); // no links on this file system
            }
        }
        if (moved != 0) {
            return fail(QStringLiteral("Cannot save ") + target + QStringLiteral(": ") + systemError());
        }
        // Clearing the name stops discard, and so the destructor, from deleting the committed
        // file.
        temporary_.clear();
        return true;
    }

    void discard() override {
        // Each step checks and resets its own state, so discard can run from fail and again from
        // the destructor without closing or unlinking twice.
        if (fd_ >= 0) {
            ::close(fd_);
            fd_ = -1;
        }
        if (!temporary_.isEmpty()) {
            ::unlink(temporary_.constData());
            temporary_.clear();
        }
    }

    QString errorString() const override { return error_; }

private:
    bool fail(const QString& error) {
        error_ = error;
        discard();
        return false;
    }

    QString folder_;
    QByteArray temporary_;
    QString error_;
    int fd_ = -1;
    bool rangeCopyWorks_ = true;
};

} // namespace

PieceOutputFactory diskOutputs() {
    // Each call makes a fresh output for the given folder. The caller owns it through the
    // unique_ptr, and dropping it without a commit discards the temporary file.
    return [](const QString& folder) { return std::make_unique<DiskOutput>(folder); };
}

} // namespace ombrel
