#include "platform/ExecutablePath.h"

#include <QFile>

namespace ombrel {

// Linux names the running executable in /proc; a Windows port asks GetModuleFileName.
QString executablePath() {
    return QFile::symLinkTarget(QStringLiteral("/proc/self/exe"));
}

} // namespace ombrel
