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

// The system calls behind a commit. Tests replace them to force each way of naming the file
// (a file system without unnamed files, without rename-no-replace or without hard links).
struct CommitCalls {
    int (*renameNoReplace)(const char* from, const char* to);
    int (*link)(const char* from, const char* to);
    // Whether open() first tries a file with no name at all, which a kill cannot leave behind.
    bool unnamedFiles = true;
};
CommitCalls& commitCalls();

// The pattern of the named temporary files, for the clean-up of those a killed run left.
inline constexpr char kTemporaryPrefix[] = ".ombrel-";
inline constexpr char kTemporarySuffix[] = ".part";

// Writes an output in its target folder and moves it into place only when it is complete.
// Where the file system allows, the file has no name until the commit gives it one; elsewhere
// it is written under a temporary name. Dropped without commit(), it is removed.
class SafeOutputFile {
public:
    explicit SafeOutputFile(QString folder);
    ~SafeOutputFile();
    SafeOutputFile(const SafeOutputFile&) = delete;
    SafeOutputFile& operator=(const SafeOutputFile&) = delete;

    Status open();
    // The output file, open for writing once open() succeeded.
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
    // the commit fails; the output then stays open, so that the caller may commit it under
    // another name (targetExisted() tells this case apart).
    Status commit(const QString& target, Existing existing);
    bool targetExisted() const { return targetExisted_; }
    void discard();

    // Empty while the file has no name of its own.
    QString temporaryPath() const { return unnamed_ ? QString() : file_.fileName(); }

private:
    Status fail(const QString& what);
    bool applyModificationTime();
    Status openNamed();
    int placeUnnamed(const QByteArray& to, Existing existing);
    int placeNamed(const QByteArray& to, Existing existing);

    QString folder_;
    QFile file_;
    QDateTime modified_;
    bool open_ = false;
    bool unnamed_ = false;
    bool prepared_ = false; // dated and checked; only the naming is left
    bool targetExisted_ = false;
    SyncToDisk sync_ = SyncToDisk::No;
    bool modifiedSet_ = false;
};

} // namespace ombrel
