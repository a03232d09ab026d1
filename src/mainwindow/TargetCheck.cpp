/*
 * Uses QFileInfo::exists, so anything already at the path, a folder included, counts as being
 * there. Any answer but Yes leaves the result false.
 */
#include "mainwindow/TargetCheck.h"

#include <QFileInfo>

#include "platform/Ui.h"

namespace ombrel {

bool mayWriteTarget(Ui& ui, const QString& target, bool confirmReplace) {
    if (!QFileInfo::exists(target)) {
        return true;
    }
    if (!confirmReplace) {
        return false;
    }
    return ui.question(QString(),
                       QStringLiteral("A file named ") + target + QStringLiteral(" already exists.\n") +
                           QStringLiteral("Do you want to replace it?"),
                       Buttons::YesNo) == Answer::Yes;
}

} // namespace ombrel
