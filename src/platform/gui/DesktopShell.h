#pragma once

#include "platform/Shell.h"

namespace ombrel {

// Opens files through the desktop's registered applications.
class DesktopShell : public Shell {
public:
    bool open(const QString& path) override;
};

} // namespace ombrel
