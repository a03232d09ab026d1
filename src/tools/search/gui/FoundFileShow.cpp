#include "tools/search/gui/FoundFileShow.h"

#include <QFileInfo>

#include "mainwindow/CommandContext.h"
#include "platform/Shell.h"
#include "platform/Ui.h"

namespace ombrel {

void showFoundFile(const CommandContext& ctx, const QString& path) {
    QString failure;
    if (!QFileInfo(path).isFile()) {
        failure = QStringLiteral("File not found: ") + path;
    } else if (!ctx.platform.shell.open(path)) {
        failure = QStringLiteral("No application could open ") + path;
    }
    if (!failure.isEmpty()) {
        ctx.log(failure);
        ctx.platform.ui.critical(QString(), failure);
    }
}

} // namespace ombrel
