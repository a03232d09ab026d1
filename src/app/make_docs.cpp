// Writes the manual page or the bash completion script that the install ships; both are
// built from the command line's own command list.
#include <cstdio>
#include <cstring>

#include <QFile>

#include "cli/BashCompletion.h"
#include "cli/ManualPage.h"

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "man") != 0 && std::strcmp(argv[1], "bash") != 0)) {
        std::fputs("usage: ombrel-docs man|bash OUTPUT\n", stderr);
        return 2;
    }
    const QString text = std::strcmp(argv[1], "man") == 0
                             ? ombrel::cli::manualPage(QStringLiteral(OMBREL_VERSION))
                             : ombrel::cli::bashCompletion();
    QFile out(QString::fromLocal8Bit(argv[2]));
    const QByteArray bytes = text.toUtf8();
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() ||
        !out.flush()) {
        std::fprintf(stderr, "ombrel-docs: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
