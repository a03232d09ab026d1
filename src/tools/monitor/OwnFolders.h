#pragma once

#include <QString>

namespace ombrel {

class ProgramFolders;

// True when folder is the program folder or its Data, UData, temp or Config folder (links
// followed): a drop box there would take the program's own files, its settings and its outputs.
bool isProgramsOwnFolder(const QString& folder, const ProgramFolders& folders);

} // namespace ombrel
