#pragma once

#include <QByteArray>

#include "support/QtPrint.h"
#include <QString>
#include <QTemporaryDir>

namespace ombrel::test {

// A fresh program folder (OMBREL_HOME) and per-user settings folder (XDG_CONFIG_HOME) for
// one test; both environment variables are put back when it ends.
class TempHome {
public:
    TempHome();
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    QString root() const { return home_.path() + QStringLiteral("/program"); }
    QString configHome() const { return home_.path() + QStringLiteral("/config"); }
    // A scratch folder for the test's own input files.
    QString work() const { return home_.path() + QStringLiteral("/work"); }

private:
    QTemporaryDir home_;
    QByteArray oldHome_;
    QByteArray oldConfig_;
    bool hadHome_;
    bool hadConfig_;
};

// Writes a file, creating its folder; returns the path.
QString writeFile(const QString& path, const QByteArray& bytes);
QByteArray readFile(const QString& path);

} // namespace ombrel::test
