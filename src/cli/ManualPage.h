#pragma once

#include <QString>

namespace ombrel::cli {

// The manual page (man(7) markup), built from the same commands, options, notes and exit
// statuses that --help prints, so that the two cannot disagree.
QString manualPage(const QString& version);

} // namespace ombrel::cli
