#pragma once

#include <QString>

namespace ombrel {

// Opens a file with the application the desktop has registered for it.
class Shell {
public:
    virtual ~Shell() = default;
    // False when nothing could open it.
    virtual bool open(const QString& path) = 0;
};

} // namespace ombrel
