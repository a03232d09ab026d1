#pragma once

#include <QString>

#include "platform/Result.h"

namespace ombrel {

class ProgramFolders;

// The automatic recorder's line for one protected file.
QString recorderLine(const QString& source, const QString& output, const QString& level);

// Appends the line to records.txt in the program folder (created when missing).
Status appendRecorderLine(const ProgramFolders& folders, const QString& source, const QString& output,
                          const QString& level);

} // namespace ombrel
