#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QStringList>

namespace {

const QString kExecutable = QStringLiteral(OMBREL_EXECUTABLE);
const QString kModule = QStringLiteral(OMBREL_WINDOW_MODULE);

// Standard output of a binutils tool run on file; the test fails when the tool does.
QString toolOutput(const QString& tool, QStringList arguments, const QString& file) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    process.setProcessEnvironment(environment);
    process.start(tool, arguments << file);
    const bool finished = process.waitForFinished(30000);
    EXPECT_TRUE(finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        << tool.toStdString() << ": " << process.errorString().toStdString()
        << process.readAllStandardError().toStdString();
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The shared libraries the dynamic loader maps for file.
QStringList neededLibraries(const QString& file) {
    static const QRegularExpression needed(QStringLiteral("\\(NEEDED\\)\\s+Shared library: \\[([^\\]]+)\\]"));
    QStringList libraries;
    auto it = needed.globalMatch(
        toolOutput(QStringLiteral("readelf"), {QStringLiteral("--dynamic"), QStringLiteral("--wide")}, file));
    while (it.hasNext()) {
        libraries << it.next().captured(1);
    }
    return libraries;
}

// The names that file defines in its dynamic symbol table, demangled.
QStringList exportedSymbols(const QString& file) {
    QStringList names;
    const QStringList lines = toolOutput(QStringLiteral("nm"),
                                         {QStringLiteral("--dynamic"), QStringLiteral("--defined-only"),
                                          QStringLiteral("--demangle")},
                                         file)
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // "ADDRESS TYPE NAME", the name possibly with spaces.
        names << line.section(QLatin1Char(' '), 2);
    }
    return names;
}

} // namespace

// The command line starts without the GUI libraries: only the window module maps them. Someone
// linking a window library into the executable again makes it need them.
TEST(ExecutableLinks, OnlyTheWindowModuleNeedsTheGuiLibraries) {
    const QStringList executable = neededLibraries(kExecutable);
    const QStringList module = neededLibraries(kModule);
    EXPECT_TRUE(executable.contains(QStringLiteral("libQt6Core.so.6")))
        << executable.join(QLatin1Char(' ')).toStdString();
    for (const QString& gui :
         {QStringLiteral("libQt6Gui"), QStringLiteral("libQt6Widgets"), QStringLiteral("libQt6Multimedia")}) {
        EXPECT_TRUE(executable.filter(gui).isEmpty()) << executable.join(QLatin1Char(' ')).toStdString();
        EXPECT_FALSE(module.filter(gui).isEmpty()) << module.join(QLatin1Char(' ')).toStdString();
    }
}

// The executable and the module each hold their own copy of the program's core; neither
// offers its copy to the other, so a call in one never lands in the other's code or data.
TEST(ExecutableLinks, ExecutableAndModuleShareNoOwnSymbols) {
    const QStringList executable = exportedSymbols(kExecutable);
    EXPECT_TRUE(executable.filter(QStringLiteral("ombrel")).isEmpty())
        << executable.join(QLatin1Char('\n')).toStdString();
    QStringList module = exportedSymbols(kModule);
    // The linker's own section markers come with every shared object.
    for (const char* marker : {"__bss_start", "_edata", "_end"}) {
        module.removeAll(QLatin1String(marker));
    }
    EXPECT_EQ(module, QStringList{QStringLiteral("ombrel_run_window")});
}
