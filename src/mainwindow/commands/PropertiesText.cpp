/*
 * Builds the properties box text from QFileInfo; the date line shows the file's last-modified time
 * and the size is the plain byte count.
 */
#include "mainwindow/commands/PropertiesText.h"

#include <QFileInfo>

#include "engine/SizeText.h"

namespace ombrel {

QString propertiesText(const QString& path) {
    const QFileInfo info(path);
    return QStringLiteral("Path:         ") + path + QStringLiteral("   \n\n") +
           QStringLiteral("Created:   ") + generalDateTimeText(info.lastModified()) + QLatin1Char('\n') +
           QStringLiteral("Size:         ") + QString::number(info.size()) + QStringLiteral(" bytes");
}

} // namespace ombrel
