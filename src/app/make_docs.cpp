// Writes the manual page or a shell's completion script that the install ships; all are built
// from the command line's own command list.
#include <cstdio>

#include <QFile>

#include "cli/BashCompletion.h"
#include "cli/ManualPage.h"
#include "cli/ShellCompletions.h"

int main(int argc, char** argv) {
    const QString kind = argc == 3 ? QString::fromLocal8Bit(argv[1]) : QString();
    QString text;
    if (kind == QStringLiteral("man")) {
        text = ombrel::cli::manualPage(QStringLiteral(OMBREL_VERSION));
    } else if (kind == QStringLiteral("bash")) {
        text = ombrel::cli::bashCompletion();
    } else if (kind == QStringLiteral("zsh")) {
        text = ombrel::cli::zshCompletion();
    } else if (kind == QStringLiteral("fish")) {
        text = ombrel::cli::fishCompletion();
    } else {
        std::fputs("usage: ombrel-docs man|bash|zsh|fish OUTPUT\n", stderr);
        return 2;
    }
    QFile out(QString::fromLocal8Bit(argv[2]));
    const QByteArray bytes = text.toUtf8();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() ||
        !out.flush()) {
        std::fprintf(stderr, "ombrel-docs: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
