/*
 * Hands the path to the desktop as a local file URL.
 */
#include "platform/gui/DesktopShell.h"

#include <QDesktopServices>
#include <QUrl>

namespace ombrel {

bool DesktopShell::open(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace ombrel
