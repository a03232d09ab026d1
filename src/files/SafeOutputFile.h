#pragma once

#include <QDateTime>
#include <QFile>
#include <QIODevice>
#include <QString>

#include "platform/Result.h"

namespace ombrel {

// What a commit does with a file already under the target name.
enum class Existing { Keep, Replace };
// Whether a commit waits for the data to reach the disk.
enum class SyncToDisk { No, Yes };

// Writes an output under a temporary name in its target folder and moves it into place only
// when it is complete and on disk. Dropped without commit(), the temporary file is removed.
class SafeOutputFile {
public:
    explicit SafeOutputFile(QString folder);
    ~SafeOutputFile();
    SafeOutputFile(const SafeOutputFile&) = delete;
    SafeOutputFile& operator=(const SafeOutputFile&) = delete;

    Status open();
    // The temporary file, open for writing once open() succeeded.
    QIODevice& device() { return file_; }
    Status write(const void* data, qint64 size);
    // The name write errors give for this output.
    const QString& outputName() const { return folder_; }
    // Sets the modification time the committed file will carry.
    // A time that cannot be set makes the commit fail.
    void setModificationTime(const QDateTime& when) {
        modified_ = when;
        modifiedSet_ = true;
    }
    // Waiting for the disk is needed when the caller goes on to delete or replace the only other
    // copy; protect and restore keep their source, so they leave the writing to the system and
    // stay as fast as a plain copy.
    void setSyncToDisk(SyncToDisk sync) { sync_ = sync; }
    // Moves the finished file to target. With Existing::Keep an existing target is kept and
    // the commit fails.
    Status commit(const QString& target, Existing existing);
    void discard();

    QString temporaryPath() const { return file_.fileName(); }

private:
    Status fail(const QString& what);

    QString folder_;
    QFile file_;
    QDateTime modified_;
    bool open_ = false;
    SyncToDisk sync_ = SyncToDisk::No;
    bool modifiedSet_ = false;
};

} // namespace ombrel
