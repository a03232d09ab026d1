/*
 * Writes prefixed error lines to the run's error stream.
 */
#include "cli/CliIo.h"

#include <ostream>

namespace ombrel::cli {

void printError(CliIo& io, const QString& message) {
    io.err << "ombrel: " << message.toStdString() << '\n';
}

} // namespace ombrel::cli
