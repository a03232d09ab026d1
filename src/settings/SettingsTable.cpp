/*
 * Supplies the share-format key text that the ShareKeyText setting falls back to.
 */
#include "settings/SettingsTable.h"

namespace ombrel {

QString defaultShareKeyText() {
    return QStringLiteral(
        "Aimfjs mdpam ruqlil jtnd lrwq phwv deq vfdr it only to people you trust. Every copy of "
        "the viewer opens such files with one key.");
}

} // namespace ombrel
