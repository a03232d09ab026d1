/*
 * Returns the first candidate file's machine id, trimmed of surrounding blanks; a file that cannot
 * be opened or holds only blanks is skipped, and the empty text comes back when none is left.
 */
#include "platform/MachineIdentity.h"

#include <QFile>

namespace ombrel {

QString machineIdentity() {
    const QString override = qEnvironmentVariable("OMBREL_MACHINE_ID_FILE");
    // When OMBREL_MACHINE_ID_FILE is set, it replaces both system paths instead of being tried
    // before them.
    const QStringList candidates =
        override.isEmpty()
            ? QStringList{QStringLiteral("/etc/machine-id"), QStringLiteral("/var/lib/dbus/machine-id")}
            : QStringList{override};
    for (const QString& path : candidates) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QString id = QString::fromLatin1(file.readAll()).trimmed();
            if (!id.isEmpty()) {
                return id;
            }
        }
    }
    return {};
}

} // namespace ombrel
