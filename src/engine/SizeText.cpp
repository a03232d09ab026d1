#include "engine/SizeText.h"

#include <QDateTime>
#include <QFileInfo>
#include <QLocale>

#include "settings/ProgramFolders.h"

namespace ombrel {
namespace {

QString plainNumber(double value) {
    // Up to 15 significant digits, "." as separator, no exponent for the sizes shown here.
    QString text = QString::number(value, 'g', 15);
    return QLatin1Char(' ') + text;
}

} // namespace

QString sizeNumberText(qint64 bytes) {
    const double n = static_cast<double>(bytes);
    if (bytes > 1000000000LL) {
        return plainNumber(n / 1e9) + QStringLiteral(" GB");
    }
    if (bytes > 1000000LL) {
        return plainNumber(n / 1e6) + QStringLiteral(" MB");
    }
    if (bytes > 1000LL) {
        return plainNumber(n / 1e3) + QStringLiteral(" KB");
    }
    return plainNumber(n) + QStringLiteral(" Bytes");
}

QString generalDateTimeText(const QDateTime& when) {
    // Formatted as one date-time, so that a time-zone name in the format is the one in force
    // at that moment, not today's: the text is part of some keys and must not change with the
    // season.
    const QLocale locale = QLocale::system();
    return locale.toString(when, locale.dateFormat(QLocale::ShortFormat) + QLatin1Char(' ') +
                                     locale.timeFormat(QLocale::LongFormat));
}

QString sizeToolTip(const QString& path) {
    const QFileInfo info(path);
    return QStringLiteral("Size: ") + sizeNumberText(info.size()) + QStringLiteral(" Created: ") +
           generalDateTimeText(info.lastModified());
}

bool recordsFileHasContent(const ProgramFolders& folders, const QString& extension) {
    const QFileInfo info(folders.recordsFile(extension));
    return info.exists() && info.isFile() && info.size() > 0;
}

} // namespace ombrel
