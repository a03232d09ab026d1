#pragma once

#include <QString>

namespace ombrel {

struct CommandContext;

// Shows a file the search found. Every kind of file, protected files and pictures included,
// opens in the application the desktop registers for it; a file that cannot be opened is
// reported in a message box and the log.
void showFoundFile(const CommandContext& ctx, const QString& path);

} // namespace ombrel
