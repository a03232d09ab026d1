#pragma once

#include <memory>

#include <QDateTime>
#include <QFile>
#include <QString>

namespace ombrel {

// Writes an output under a temporary name in its target folder and moves it into place only
// when it is complete and on disk. Dropped without commit(), the temporary file is removed.
class SafeOutputFile {
public:
    explicit SafeOutputFile(QString folder);
    ~SafeOutputFile();
    SafeOutputFile(const SafeOutputFile&) = delete;
    SafeOutputFile& operator=(const SafeOutputFile&) = delete;

    bool open();
    bool write(const void* data, qint64 size);
    // Sets the modification time the committed file will carry.
    // A time that cannot be set makes the commit fail.
    void setModificationTime(const QDateTime& when) {
        modified_ = when;
        modifiedSet_ = true;
    }
    // Waits for the data to reach the disk before the commit. Needed when the caller goes on to
    // delete or replace the only other copy; protect and restore keep their source, so they
    // leave the writing to the system and stay as fast as a plain copy.
    void setSyncToDisk(bool sync) { syncToDisk_ = sync; }
    // Moves the finished file to target. With replace false an existing target is kept and
    // the commit fails.
    bool commit(const QString& target, bool replace);
    void discard();

    QString errorString() const { return error_; }
    QString temporaryPath() const { return file_.fileName(); }

private:
    bool fail(const QString& what);

    QString folder_;
    QFile file_;
    QDateTime modified_;
    QString error_;
    bool open_ = false;
    bool syncToDisk_ = false;
    bool modifiedSet_ = false;
};

} // namespace ombrel
