#pragma once

#include <QString>

namespace ombrel {

class ProgramFolders;

// Overwrites a file's bytes before removing it, so that restored content does not linger in
// free blocks of the disk. False when the file stays.
bool overwriteAndRemove(const QString& path);

// Every readable copy the program put in "temp": the view copy and the restored copies
// ("TMP.<ext>") kept for another application or left by a cancelled save.
void removeReadableCopies(const ProgramFolders& folders);

} // namespace ombrel
