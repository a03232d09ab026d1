#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace ombrel::bench {

// --runs N, three unless told.
QCommandLineOption runsOption(const QString& description);
// --dir PATH, the folder that takes the scratch folder.
QCommandLineOption dirOption();

// Parses arguments into parser; on --help prints the help and exits. False with the parser's
// complaint in error.
bool parseOrShowHelp(QCommandLineParser& parser, const QStringList& arguments, QString& error);

// Reads the value of --runs, which must lie from 1 to 1000.
bool readRuns(const QString& text, int& runs, QString& error);

// The folder the scratch folder goes in: dir, or the temporary folder when dir is empty.
QString scratchParent(const QString& dir);

} // namespace ombrel::bench
