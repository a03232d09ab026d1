#pragma once

#include <functional>

#include <QString>
#include <QStringList>

namespace ombrel {

// The naming settings of protected files.
struct NamingSettings {
    bool prsrvName = false;
    int prsrvChars = 4;
    QString prsrvSep;
    QString defFnm;
    QString extension; // the protected-file extension, or "isf" for the share format
};

struct NamingResult {
    QString outputPath;
    qint64 fileCount = 0; // the counter after naming
    QStringList logLines; // "File exists. Adding -n" lines
};

// Names a protected file in dataFolder: the source's base name (cut to prsrvChars, with the
// separator and counter) or the default name with the counter. Existing files are never
// chosen: the counter (and the "-n" suffix of preserved names) moves on until a name is free.
NamingResult chooseOutputName(const QString& dataFolder, const QString& sourcePath,
                              const NamingSettings& settings, qint64 fileCount,
                              const std::function<bool(const QString&)>& exists);

} // namespace ombrel
