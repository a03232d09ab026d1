#pragma once

#include <optional>

#include <QString>

#include "settings/Preferences.h"

namespace ombrel {

class ProgramFolders;

// Why Update may not write these values, naming the field; nothing when they may be written.
// Counts must be whole numbers of 0 or more that the program can hold; the extension must come
// back unchanged from a protected file's tail and must not be a type the user's own files have;
// name parts may not lead out of the Data folder.
std::optional<QString> preferencesRefusal(const PreferenceValues& values, const ProgramFolders& folders);

} // namespace ombrel
