#pragma once

#include <QString>

#include "engine/Operation.h"
#include "engine/SecureBytes.h"

namespace ombrel {

struct ProtectRequest;
struct RestoreRequest;
class ProgressTracker;
class SafeOutputFile;

// Whether a file is in the strong format: it starts with the strong magic, or its name says so.
bool isStrongFile(const QString& path);

// Writes the strong form of the request's source into out, which is open.
OperationResult writeStrongProtectedFile(const ProtectRequest& request, SafeOutputFile& out,
                                         ProgressTracker& tracker);

// Restores a strong file to the target the request chooses; the target appears only once the
// last tag has proved the whole file.
OperationResult restoreStrongFile(const RestoreRequest& request, ProgressTracker& tracker);

// The same into memory; content is released unless the whole file proved itself.
OperationResult restoreStrongIntoMemory(const RestoreRequest& request, ProgressTracker& tracker,
                                        SecureBytes& content);

} // namespace ombrel
