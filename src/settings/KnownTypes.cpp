/*
 * Decides whether an extension is known by checking the shipped list, then the Config folder's
 * Types.dat, then Qt's MIME database. Newly protected types are appended to Types.dat.
 */
#include "settings/KnownTypes.h"

#include <QMimeDatabase>

#include "settings/ProgramFolders.h"
#include "settings/TextItems.h"

namespace ombrel {
namespace {

QString protectedTypesFile(const ProgramFolders& folders) {
    return folders.config() + QStringLiteral("/Types.dat");
}

bool listed(const QStringList& items, const QString& extension) {
    return items.contains(extension, Qt::CaseInsensitive);
}

} // namespace

bool isKnownFileType(const QString& extension, const ProgramFolders& folders) {
    const QString type = extension.trimmed();
    if (type.isEmpty()) {
        return false;
    }
    if (listed(readTextItems(folders.asset(QStringLiteral("/filetypes.dat"))), type) ||
        listed(readTextItems(protectedTypesFile(folders)), type)) {
        return true;
    }
    // Asks with a made-up file name, so pdf is looked up as x.pdf; any match by suffix makes the
    // type known.
    return !QMimeDatabase().mimeTypesForFileName(QStringLiteral("x.") + type).isEmpty();
}

void rememberProtectedType(const QString& extension, const ProgramFolders& folders) {
    const QString type = extension.trimmed().toLower();
    // The type is lowercased before storing and compared case-insensitively, so PDF after pdf adds
    // no second line.
    if (type.isEmpty() || listed(readTextItems(protectedTypesFile(folders)), type)) {
        return;
    }
    appendTextLine(protectedTypesFile(folders), type);
}

} // namespace ombrel
