#pragma once

#include <functional>

#include <QString>

#include "platform/Result.h"

namespace ombrel {

// Whether the restored copy stays where it is once placed.
enum class KeepCopy { No, Yes };

// Puts the restored copy at target, replacing a file there (the caller has settled that it
// may). Without KeepCopy::Yes the copy is moved. The target is whole and on disk before the
// copy goes. between runs after every block of a copy between file systems.
Status placeRestoredCopy(const QString& copy, const QString& target, KeepCopy keep,
                         const std::function<void()>& between = {});

} // namespace ombrel
