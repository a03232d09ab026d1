#pragma once

#include <QString>

namespace ombrel::cli {

// Completion scripts for zsh (an autoloaded "_ombrel" function) and fish, built from the same
// command list the parser uses, as the bash script is (BashCompletion.h).
QString zshCompletion();
QString fishCompletion();

} // namespace ombrel::cli
