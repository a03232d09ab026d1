#include "app/WindowModule.h"

#include <algorithm>
#include <iostream>

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

#include "app/WindowEntry.h"
#include "platform/ExecutablePath.h"

namespace ombrel::app {
namespace {

const QString kModuleName = QStringLiteral(OMBREL_WINDOW_MODULE);
// Where an install puts the module, seen from the executable's folder.
const QString kInstalledFolder = QStringLiteral(OMBREL_MODULE_FROM_BIN);

int cannotStart(const QString& reason) {
    std::cerr << "ombrel: cannot start the window: " << reason.toLocal8Bit().constData() << std::endl;
    return 1;
}

// Beside the executable (the build tree, a portable copy) first, then where an install puts it.
QStringList windowModulePlaces(const QString& executableFolder) {
    return {executableFolder + QLatin1Char('/') + kModuleName,
            QDir::cleanPath(executableFolder + QLatin1Char('/') + kInstalledFolder + QLatin1Char('/') +
                            kModuleName)};
}

} // namespace

int runWindowModule(int argc, char** argv, const QStringList& files) {
    const QString executable = executablePath();
    if (executable.isEmpty()) {
        return cannotStart(QStringLiteral("the executable's own path is not known"));
    }
    const QStringList places = windowModulePlaces(QFileInfo(executable).absolutePath());
    const auto found = std::find_if(places.begin(), places.end(),
                                    [](const QString& place) { return QFileInfo::exists(place); });
    if (found == places.end()) {
        return cannotStart(QStringLiteral("its module is neither at %1 nor at %2").arg(places[0], places[1]));
    }
    // Left loaded when QLibrary goes: the module's static objects are destroyed at exit. Every
    // symbol is bound now, so that a library that does not fit is reported here and not by the
    // dynamic loader ending the program half-way.
    QLibrary module(*found);
    module.setLoadHints(QLibrary::ResolveAllSymbolsHint);
    if (!module.load()) {
        return cannotStart(module.errorString());
    }
    const auto entry = reinterpret_cast<RunWindowEntry*>(module.resolve(kRunWindowEntry));
    if (entry == nullptr) {
        return cannotStart(QStringLiteral("%1 has no entry %2").arg(*found, QLatin1String(kRunWindowEntry)));
    }
    return entry(argc, argv, &files);
}

} // namespace ombrel::app
