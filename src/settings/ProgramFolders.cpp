#include "settings/ProgramFolders.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "settings/TextItems.h"

namespace ombrel {
namespace {

const QString kHiddenList = QStringLiteral("/.hidden");
const QString kDataName = QStringLiteral("Data");
// A folder holding this file holds the shipped assets.
const QString kAssetMarker = QStringLiteral("/filetypes.dat");
// Where an install puts the assets, seen from the executable's folder.
const QString kInstalledAssets = QStringLiteral("/../share/ombrel");

bool holdsAssets(const QString& folder) {
    return QFileInfo::exists(folder + kAssetMarker);
}

QString shippedAssets(const QString& executableFolder) {
    return holdsAssets(executableFolder) ? executableFolder
                                         : QDir::cleanPath(executableFolder + kInstalledAssets);
}

QStringList readHiddenNames(const QString& file) {
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly)) {
        return {};
    }
    QStringList names;
    const QList<QByteArray> lines = in.readAll().split('\n');
    for (const QByteArray& line : lines) {
        const QString name = QString::fromUtf8(line).trimmed();
        if (!name.isEmpty()) {
            names << name;
        }
    }
    return names;
}

void writeHiddenNames(const QString& file, const QStringList& names) {
    if (names.isEmpty()) {
        QFile::remove(file);
        return;
    }
    replaceFileContent(file, (names.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

// Changes a folder's permissions only when it is a folder of its own: through a symbolic
// link they would land on whatever the link points at.
void setFolderPermissions(const QString& folder, mode_t mode) {
    const int fd =
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
        ::fchmod(fd, mode);
        ::close(fd);
    }
}

} // namespace

ProgramFolders::ProgramFolders(QString root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.endsWith(QLatin1Char('/'))) {
        root_.chop(1);
    }
}

ProgramFolders ProgramFolders::fromEnvironment() {
    // Without an application object there is no executable's folder to ask about.
    const QString executableFolder =
        QCoreApplication::instance() != nullptr ? QCoreApplication::applicationDirPath() : QString();
    // Not AppDataLocation: that follows the application name, which the window and the
    // command line set differently.
    const QString perUser =
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/ombrel");
    return choose(qEnvironmentVariable("OMBREL_HOME"), executableFolder, perUser);
}

ProgramFolders ProgramFolders::choose(const QString& home, const QString& executableFolder,
                                      const QString& userDataFolder) {
    const bool portable = QFileInfo(executableFolder).isWritable() && holdsAssets(executableFolder);
    ProgramFolders folders(!home.isEmpty() ? QDir(home).absolutePath()
                           : portable      ? executableFolder
                                           : userDataFolder);
    if (!executableFolder.isEmpty()) {
        folders.assets_ = shippedAssets(executableFolder);
    }
    folders.perUser_ = home.isEmpty() && !portable;
    return folders;
}

QString ProgramFolders::assetFolder() const {
    if (!assets_.isEmpty() || QCoreApplication::instance() == nullptr) {
        return assets_;
    }
    return shippedAssets(QCoreApplication::applicationDirPath());
}

QString ProgramFolders::asset(const QString& literal) const {
    const QString own = path(literal);
    const QString shipped = assetFolder();
    if (QFileInfo::exists(own) || shipped.isEmpty()) {
        return own;
    }
    return QFileInfo::exists(shipped + literal) ? shipped + literal : own;
}

void ProgramFolders::createFolders() const {
    QDir dir;
    if (!QFileInfo::exists(root_) && dir.mkpath(root_)) {
        setFolderPermissions(root_, 0700);
    }
    for (const QString& folder : {data(), udata(), temp(), config()}) {
        dir.mkdir(folder); // an existing folder or a read-only disk is fine
    }
    // Restored content passes through temp: nobody but the owner may look in.
    setFolderPermissions(temp(), 0700);
    setFolderPermissions(data(), 0755);
    QStringList hidden = readHiddenNames(path(kHiddenList));
    if (hidden.removeAll(kDataName) > 0) {
        writeHiddenNames(path(kHiddenList), hidden);
    }
}

void ProgramFolders::hideData() const {
    setFolderPermissions(data(), 0700);
    QStringList hidden = readHiddenNames(path(kHiddenList));
    if (!hidden.contains(kDataName)) {
        hidden << kDataName;
        writeHiddenNames(path(kHiddenList), hidden);
    }
}

bool ProgramFolders::isDataHidden() const {
    return readHiddenNames(path(kHiddenList)).contains(kDataName);
}

QString systemRoot() {
    return QStringLiteral("/");
}

} // namespace ombrel
