/*
 * Splits a "/"-separated path into file name, base name and extension at the first dot of the file
 * name. A file counts as protected by that extension alone.
 */
#include "engine/Recognition.h"

#include "engine/strong/StrongFormat.h"

namespace ombrel {

QString fileNameOfPath(const QString& path) {
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? path : path.mid(slash + 1);
}

QString extensionOfPath(const QString& path, bool* hasDot) {
    const QString name = fileNameOfPath(path);
    // Splitting at the first dot means "a.tar.gz" gives extension "tar.gz" and base "a", and
    // ".cfg" gives an empty base.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (hasDot != nullptr) {
        *hasDot = dot >= 0;
    }
    return dot < 0 ? QString() : name.mid(dot + 1).toLower();
}

QString baseNameOfPath(const QString& path) {
    const QString name = fileNameOfPath(path);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

Recognition recogniseProtectedFile(const QString& path, const QString& defExt) {
    Recognition r;
    r.extension = extensionOfPath(path, &r.hasDot);
    // defExt is lowered to match the lowered extension. An empty extension is never protected,
    // even when defExt is empty.
    r.isProtected =
        !r.extension.isEmpty() && (r.extension == defExt.toLower() || r.extension == QStringLiteral("isf") ||
                                   r.extension == strong::strongExtension());
    return r;
}

} // namespace ombrel
