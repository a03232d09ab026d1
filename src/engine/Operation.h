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

    bool done() const { return status == OperationStatus::Done; }
};

inline OperationResult withStatus(OperationStatus status, const QString& error = {}) {
    OperationResult result;
    result.status = status;
    result.error = error;
    return result;
}

} // namespace ombrel
