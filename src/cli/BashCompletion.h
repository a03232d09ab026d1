#pragma once

#include <QString>

namespace ombrel::cli {

// A bash completion script for the commands, their options, the levels and file arguments,
// built from the same command list the parser uses.
QString bashCompletion();

} // namespace ombrel::cli
