/*
 * Builds the automatic recorder's one-line record of a protect and appends it to the records text
 * file in the program folder.
 */
#include "engine/Recorder.h"

#include "settings/ProgramFolders.h"
#include "settings/TextItems.h"

namespace ombrel {

QString recorderLine(const QString& source, const QString& output, const QString& level) {
    // The fields are joined as they are, with no quoting of commas inside the paths.
    return QStringLiteral("File: ") + source + QStringLiteral(", To: ") + output +
           QStringLiteral(", SqLv: ") + level;
}

Status appendRecorderLine(const ProgramFolders& folders, const QString& source, const QString& output,
                          const QString& level) {
    return appendTextLine(folders.recordsFile(QStringLiteral("txt")), recorderLine(source, output, level));
}

} // namespace ombrel
