#pragma once

#include <QString>

namespace ombrel {

class ProgramFolders;

// The classic format cannot tell a wrong password from a right one, but a wrong one nearly
// always restores an extension nobody uses. A type is known when the file-type list names
// it, when the system knows files by that suffix, or when this program folder protected a
// file of that type before.
bool isKnownFileType(const QString& extension, const ProgramFolders& folders);
// Notes the type of a file just protected.
void rememberProtectedType(const QString& extension, const ProgramFolders& folders);

} // namespace ombrel
