/*
 * Picks the first free output path in the data folder. Each taken path makes it try again with a
 * higher counter, and preserved names also get a "-n" suffix, until the exists callback reports
 * the path free.
 */
#include "engine/OutputNaming.h"

#include "engine/Recognition.h"

namespace ombrel {

NamingResult chooseOutputName(const QString& dataFolder, const QString& sourcePath,
                              const NamingSettings& settings, qint64 fileCount,
                              const std::function<bool(const QString&)>& exists) {
    NamingResult result;
    const QString folder = dataFolder + QLatin1Char('/');
    const QString dotExtension = QLatin1Char('.') + settings.extension;
    int suffix = 1;
    bool existed = false;
    for (;;) {
        if (settings.prsrvName) {
            QString base = baseNameOfPath(sourcePath);
            // existed is true only after a taken path, so the first try uses the plain base name.
            // The base is rebuilt on every pass, so the suffix is replaced rather than stacked:
            // "-1", then "-2".
            if (existed) {
                const QString added = QLatin1Char('-') + QString::number(suffix);
                result.logLines << QStringLiteral("File exists. Adding ") + added;
                base += added;
                existed = false;
                ++suffix;
            }
            if (settings.prsrvChars > 0) {
                result.outputPath = folder + base.left(settings.prsrvChars) + settings.prsrvSep +
                                    QString::number(fileCount) + dotExtension;
            } else {
                result.outputPath = folder + base + dotExtension;
            }
        } else {
            result.outputPath =
                folder + settings.defFnm + settings.prsrvSep + QString::number(fileCount) + dotExtension;
            // The default name uses up its counter value here, so after a free default name the
            // returned count is one past the name used. A preserved name returns the count it
            // used.
            ++fileCount;
        }
        existed = exists(result.outputPath);
        if (!existed) {
            break;
        }
        // Together with the increment above, a taken default name moves the counter by two: if
        // count 5 is taken, the next try uses 7.
        ++fileCount;
    }
    result.fileCount = fileCount;
    return result;
}

} // namespace ombrel
