#pragma once

#include <QString>

namespace ombrel {

// The running executable's own file, absolute, known before any application object exists.
// Empty when the system does not tell.
QString executablePath();

} // namespace ombrel
