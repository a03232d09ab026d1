#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace ombrel::bench {

struct BenchOptions {
    qint64 sizeMib = 1024;
    int runs = 3;
    QString dir; // where the scratch folder goes; empty for the temporary folder
    bool timing = true;
    bool memory = true;
    QList<qint64> memorySizesMib = {1024, 3072};
    // Set in a child started by the benchmark itself: one of childModes on one file.
    QString childMode;
    QString childFile;
    // Set by the benchmark before parsing: what it times and the operations a child may run.
    QString description =
        QStringLiteral("Times protect and restore against cat of the same file and checks peak memory.");
    QStringList childModes = {QStringLiteral("protect"), QStringLiteral("restore")};
};

// Fills options from the command line; false with the reason in error.
bool parseBenchOptions(const QStringList& arguments, BenchOptions& options, QString& error);

} // namespace ombrel::bench
