#include "settings/ProgramFolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace ombrel {
namespace {

const QString kHiddenList = QStringLiteral("/.hidden");
const QString kDataName = QStringLiteral("Data");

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
    QSaveFile out(file);
    if (out.open(QIODevice::WriteOnly)) {
        out.write((names.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
        out.commit();
    }
}

} // namespace

ProgramFolders::ProgramFolders(QString root) : root_(std::move(root)) {
    while (root_.size() > 1 && root_.endsWith(QLatin1Char('/'))) {
        root_.chop(1);
    }
}

ProgramFolders ProgramFolders::fromEnvironment() {
    const QString home = qEnvironmentVariable("OMBREL_HOME");
    if (!home.isEmpty()) {
        return ProgramFolders(QDir(home).absolutePath());
    }
    return ProgramFolders(QCoreApplication::applicationDirPath());
}

QString ProgramFolders::asset(const QString& literal) const {
    const QString own = path(literal);
    if (QFileInfo::exists(own) || QCoreApplication::instance() == nullptr) {
        return own;
    }
    const QString shipped = QCoreApplication::applicationDirPath() + literal;
    return QFileInfo::exists(shipped) ? shipped : own;
}

void ProgramFolders::createFolders() const {
    QDir dir;
    for (const QString& folder : {data(), udata(), temp(), config()}) {
        dir.mkdir(folder); // an existing folder or a read-only disk is fine
    }
    // Restored content passes through temp: nobody but the owner may look in.
    QFile::setPermissions(temp(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile::setPermissions(data(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                      QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    QStringList hidden = readHiddenNames(path(kHiddenList));
    if (hidden.removeAll(kDataName) > 0) {
        writeHiddenNames(path(kHiddenList), hidden);
    }
}

void ProgramFolders::hideData() const {
    QFile::setPermissions(data(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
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
