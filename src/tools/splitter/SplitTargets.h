#pragma once

#include <vector>

#include <QStringList>

#include "tools/splitter/SplitResult.h"

namespace ombrel {

// Decides, before anything is written, which targets may be replaced. A target that does not
// exist is free. One that is a file being read is refused. For any other that exists the
// policy answers; a kept one makes the result TargetTaken. On success `replace` holds one
// flag per target.
SplitResult checkTargets(const QStringList& targets, const QStringList& sources,
                         const ExistingTargetPolicy& policy, std::vector<bool>& replace);

} // namespace ombrel
