/*
 * Builds and takes down the folders and environment that a TempHome gives one test, and adds small
 * file helpers. The constructor first records both variables and whether each was set. It then
 * creates the three folders under the temporary directory and points the variables at them. The
 * destructor puts back each old value, or unsets a variable that was absent before.
 */
#include "support/TempHome.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ombrel::test {

TempHome::TempHome()
    : oldHome_(qgetenv("OMBREL_HOME")), oldConfig_(qgetenv("XDG_CONFIG_HOME")),
      hadHome_(qEnvironmentVariableIsSet("OMBREL_HOME")),
      hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    // The folders exist before the variables name them, so anything that reads the environment
    // finds real folders.
    QDir().mkpath(root());
    QDir().mkpath(configHome());
    QDir().mkpath(work());
    qputenv("OMBREL_HOME", root().toUtf8());
    qputenv("XDG_CONFIG_HOME", configHome().toUtf8());
}

TempHome::~TempHome() {
    if (hadHome_) {
        qputenv("OMBREL_HOME", oldHome_);
    } else {
        qunsetenv("OMBREL_HOME");
    }
    if (hadConfig_) {
        qputenv("XDG_CONFIG_HOME", oldConfig_);
    } else {
        qunsetenv("XDG_CONFIG_HOME");
    }
}

QString writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile out(path);
    // A short write counts as a failure, so a test never goes on with a half-written input file.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size()) {
        qFatal("cannot write test file");
    }
    return path;
}

QByteArray readFile(const QString& path) {
    QFile in(path);
    // A missing or unreadable file comes back as empty bytes, the same as an empty file.
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

} // namespace ombrel::test
