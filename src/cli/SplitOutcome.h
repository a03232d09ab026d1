#pragma once

#include <QString>

#include "tools/splitter/SplitResult.h"

namespace ombrel::cli {

struct CliIo;

// The exit status of a split or rebuild, with its error on standard error.
int exitStatusFor(const SplitResult& result, CliIo& io);

// A path as given, made absolute against the working folder; a trailing "/" is kept.
QString absoluteArgument(const QString& path);

} // namespace ombrel::cli
