#pragma once

#include <QString>

namespace ombrel {

enum class OperationStatus {
    Done,
    Aborted,        // the user's abort request: nothing written
    MonitorStopped, // the folder monitor was told to stop: nothing written
    Failed,         // see the error text; nothing written
    InvalidFile,    // wrong password, level, date or key file, or not a protected file
    Cancelled,      // the caller chose no target
};

struct OperationResult {
    OperationStatus status = OperationStatus::Failed;
    QString outputPath;
    qint64 outputSize = -1; // protect: the bytes written under outputPath
    QString extension;      // restore: the restored extension
    QString error;
    bool strongFormat = false; // restore: the file was in the strong format

    bool done() const { return status == OperationStatus::Done; }
};

inline OperationResult withStatus(OperationStatus status, const QString& error = {}) {
    OperationResult result;
    result.status = status;
    result.error = error;
    return result;
}

// The box a refused restore shows: the classic one, or what the strong format found wrong.
struct InvalidFileNotice {
    QString title;
    QString text;
};
inline InvalidFileNotice invalidFileNotice(const OperationResult& result) {
    if (result.strongFormat && result.status == OperationStatus::InvalidFile) {
        return {QStringLiteral("Invalid File"), result.error};
    }
    return {QStringLiteral("Wrong Password or Protection Level"), QStringLiteral("Invalid File")};
}

} // namespace ombrel
