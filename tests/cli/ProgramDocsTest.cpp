// What ships beside the executable and what decides between window and command line: the
// manual page says what --help says, the shells' completions offer what the parser accepts,
// files alone open the window, and --paths shows the folders the program uses.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include "cli/BashCompletion.h"
#include "cli/CliFixture.h"
#include "cli/CommandLine.h"
#include "cli/CommandList.h"
#include "cli/ManualPage.h"
#include "cli/ShellCompletions.h"

using namespace ombrel;
using namespace ombrel::test;

namespace {

// Text as the manual page writes it.
QString roffed(QString text) {
    // Each hyphen becomes a backslash and a hyphen, and nothing else changes, so "--level" becomes
    // "\-\-level". The page is compared with help text only after this step.
    return text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
}

// One option line of a help text, split into the three parts that the pattern below captures.
struct HelpOption {
    QString names; // "-h, --help"
    QString value; // "LEVEL" or empty
    QString description;
};

// The option lines of a help text: "  --level <LEVEL>    Security level ...".
QList<HelpOption> optionsInHelp(const QString& help) {
    QList<HelpOption> options;
    // Because of MultilineOption, ^ and $ apply to each line. A match needs exactly two leading
    // spaces and a hyphen. The lazy names group stops at the first optional " <VALUE>" that is
    // followed by two or more spaces. For example, "  --level <LEVEL>    Security level" gives
    // "--level", "LEVEL" and "Security level". A wrapped continuation line is indented further, so
    // it never matches, and only its first line is captured.
    static const QRegularExpression line(QStringLiteral("^  (-[-\\w, ]*?)(?: <(\\w+)>)?  +(\\S.*)$"),
                                         QRegularExpression::MultilineOption);
    // Collects the matches in order. If the help text has no option lines, the list is empty.
    for (auto it = line.globalMatch(help); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        options.append({m.captured(1), m.captured(2), m.captured(3)});
    }
    return options;
}

// Builds the roff text that the page is expected to hold for one option. Each name is set in bold,
// the value in italics if there is one, and the description goes on the next line. For example,
// {"-h, --help", "", "Show help"} gives ".TP\n\fB\-h\fR, \fB\-\-help\fR\nShow help\n".
QString manualEntry(const HelpOption& option) {
    QStringList names;
    for (const QString& name : option.names.split(QStringLiteral(", "))) {
        names << QStringLiteral("\\fB") + roffed(name) + QStringLiteral("\\fR");
    }
    QString entry = QStringLiteral(".TP\n") + names.join(QStringLiteral(", "));
    if (!option.value.isEmpty()) {
        entry += QStringLiteral(" \\fI") + option.value + QStringLiteral("\\fR");
    }
    return entry + QLatin1Char('\n') + roffed(option.description) + QLatin1Char('\n');
}

// Runs the built executable outside the fixture's run helper. Standard input is closed at once, so
// any read ends instead of waiting. Standard output is split on '\n', so a final line end leaves
// an empty last element. A timeout is recorded as a failure, but the status and text are still
// returned.
CliRun runExecutable(const QStringList& arguments) {
    QProcess process;
    process.start(ombrelExecutable(), arguments);
    process.closeWriteChannel();
    EXPECT_TRUE(process.waitForFinished(30000));
    return {process.exitCode(),
            QString::fromLocal8Bit(process.readAllStandardOutput()).split(QLatin1Char('\n')),
            QString::fromLocal8Bit(process.readAllStandardError())};
}

} // namespace

TEST(ProgramDocs, ManualPageListsWhatHelpShows) {
    // The version given here must come back in the page's .TH header.
    const QString page = cli::manualPage(QStringLiteral("9.8.7"));
    EXPECT_TRUE(page.startsWith(QStringLiteral(".TH OMBREL 1 \"\" \"ombrel 9.8.7\"")));
    int checked = 0;
    for (const auto& command : cli::allCommands()) {
        SCOPED_TRACE(command->name().toStdString());
        // Each command's section must be its .SS name, then ".B ombrel", then the synopsis with
        // its whitespace collapsed and its hyphens escaped.
        EXPECT_TRUE(page.contains(QStringLiteral(".SS ") + command->name() + QStringLiteral("\n.B ombrel\n") +
                                  roffed(command->synopsis().simplified())));
        EXPECT_TRUE(page.contains(roffed(command->description())));
        // The help lines of every command must reappear as manual entries. Both sides go through
        // simplified(), so wrapping and line ends don't count.
        for (const HelpOption& option : optionsInHelp(command->helpText())) {
            // --help wraps long descriptions; the manual leaves that to the reader's terminal.
            EXPECT_TRUE(page.simplified().contains(manualEntry(option).simplified()))
                << manualEntry(option).toStdString();
            // Counts the option lines checked across all commands, so a pattern that stops
            // matching can't pass unseen.
            ++checked;
        }
        // Each trimmed line of the usage notes must appear on its own. Empty notes split into one
        // empty string, and the page always contains that.
        const QStringList notes = command->usageNotes().trimmed().split(QLatin1Char('\n'));
        for (const QString& note : notes) {
            EXPECT_TRUE(page.contains(roffed(note))) << note.toStdString();
        }
    }
    const QList<HelpOption> programOptions = optionsInHelp(cli::generalHelpText());
    // The program-wide options are compared without simplified(), so each entry must match the
    // page line for line.
    for (const HelpOption& option : programOptions) {
        EXPECT_TRUE(page.contains(manualEntry(option))) << manualEntry(option).toStdString();
    }
    EXPECT_EQ(programOptions.size(), 3); // --help, --version, --paths
    // If this drops below 11, the help parsing has lost option lines.
    EXPECT_GE(checked, 11);
    // Every exit status --help names, with its meaning.
    static const QRegularExpression exitText(QStringLiteral(" (\\d) ([^,.]+)"));
    // The exitText pattern matches a space, one digit, a space and text up to the next comma or
    // period. For example, " 2 wrong usage," gives "2" and "wrong usage".
    const QString help = cli::generalHelpText();
    // Only the text from "Exit status:" on is searched, so digits earlier in the help can't be
    // counted.
    const QString statuses = help.mid(help.indexOf(QStringLiteral("Exit status:")));
    int exits = 0;
    // The loop's increment counts each match. The page must give each status as ".TP\n.B
    // digit\nmeaning\n".
    for (auto it = exitText.globalMatch(statuses); it.hasNext(); ++exits) {
        const QRegularExpressionMatch m = it.next();
        EXPECT_TRUE(
            page.contains(QStringLiteral(".TP\n.B %1\n%2\n").arg(m.captured(1), roffed(m.captured(2)))))
            << m.captured(0).toStdString();
    }
    EXPECT_EQ(exits, 3);
    // These four section headings must exist, whatever the commands are.
    for (const char* section : {".SH FILES", ".SH PROTECTED FILES", ".SH EXAMPLES", ".SH EXIT STATUS"}) {
        EXPECT_TRUE(page.contains(QLatin1String(section))) << section;
    }
}

// Each shell's script, asked to complete a line: what it offers. Bash and zsh run the
// completion function with the line's words set, as the shell would; zsh's own helpers, which
// need an interactive shell, are stood in for by ones that offer what matches the current word,
// files included. fish answers "complete -C" itself.
QString quotedFor(const QString& shell, QString word) {
    if (shell == QStringLiteral("fish")) {
        word.replace(QLatin1Char('\\'), QStringLiteral("\\\\"))
            .replace(QLatin1Char('\''), QStringLiteral("\\'"));
        return QLatin1Char('\'') + word + QLatin1Char('\'');
    }
    // For bash and zsh, each quote closes the quoted text, adds an escaped quote and reopens it,
    // so "it's" becomes 'it'\''s'.
    return QLatin1Char('\'') + word.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

QStringList offeredBy(const QString& shell, const QString& script, const QString& line) {
    // Splitting on single spaces keeps a trailing empty word. "ombrel protect --level " gives
    // three words and an empty fourth, which is the word being completed.
    const QStringList words = line.split(QLatin1Char(' '));
    QStringList quoted;
    for (const QString& word : words) {
        quoted << quotedFor(shell, word);
    }
    QStringList arguments;
    if (shell == QStringLiteral("bash")) {
        // COMP_CWORD is zero-based, so it is the index of the last word. _ombrel's COMPREPLY is
        // printed one entry per line.
        arguments = {QStringLiteral("-c"),
                     QStringLiteral("source %1 && COMP_WORDS=(%2) && COMP_CWORD=%3 && { _ombrel; "
                                    "printf '%s\\n' \"${COMPREPLY[@]}\"; }")
                         .arg(quotedFor(shell, script), quoted.join(QLatin1Char(' ')))
                         .arg(words.size() - 1)};
    } else if (shell == QStringLiteral("zsh")) {
        arguments = {QStringLiteral("-f"), QStringLiteral("-c"),
                     QStringLiteral("_describe() { local e; for e in \"${(@P)4}\"; do e=${e%%:*}; "
                                    "[[ $e == \"$cur\"* ]] && print -r -- $e; done; }\n"
                                    "compadd() { [[ $1 == -- ]] && shift; local w; for w in \"$@\"; do "
                                    "[[ $w == \"$cur\"* ]] && print -r -- $w; done; }\n"
                                    "_files() { local f; for f in \"$cur\"*(N); do print -r -- $f; done; }\n"
                                    "words=(%2); CURRENT=%3; source %1")
                         .arg(quotedFor(shell, script), quoted.join(QLatin1Char(' ')))
                         .arg(words.size())};
    } else {
        // --no-config keeps user settings out, and complete -C is given the whole line, quoted as
        // one word.
        arguments = {QStringLiteral("--no-config"), QStringLiteral("-c"),
                     QStringLiteral("source %1; and complete -C %2")
                         .arg(quotedFor(shell, script), quotedFor(shell, line))};
    }
    QProcess process;
    process.start(shell, arguments);
    EXPECT_TRUE(process.waitForFinished(30000));
    // Anything on standard error, even a warning while sourcing, fails the case.
    EXPECT_EQ(process.readAllStandardError(), QByteArray()); // the script loads without a complaint
    QStringList offered;
    const QStringList out = QString::fromUtf8(process.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& entry : out) {
        if (!entry.isEmpty()) {
            // Fish prints "candidate\tdescription", and only the part before the first tab is
            // compared.
            offered << entry.section(QLatin1Char('\t'), 0, 0); // fish adds a description
        }
    }
    // Sorting makes the comparison ignore the order in which the shell offers candidates. The
    // expected lists are sorted too.
    offered.sort();
    return offered;
}

TEST(ProgramDocs, EveryShellsCompletionOffersCommandsOptionsLevelsAndFiles) {
    TempHome home;
    const QString work = home.work();
    writeFile(work + QStringLiteral("/notes.txt"), "n");
    writeFile(work + QStringLiteral("/key.bin"), "k");
    // A file name that starts with a hyphen tests that after "--" such a word is completed as a
    // file, not as an option.
    writeFile(work + QStringLiteral("/-dash.txt"), "d");
    // writeFile returns the path it wrote, and that path becomes the script that each shell
    // sources.
    const struct {
        QString shell;
        QString script;
    } shells[] = {
        {QStringLiteral("bash"),
         writeFile(work + QStringLiteral("/ombrel.bash"), cli::bashCompletion().toUtf8())},
        {QStringLiteral("zsh"), writeFile(work + QStringLiteral("/_ombrel"), cli::zshCompletion().toUtf8())},
        {QStringLiteral("fish"),
         writeFile(work + QStringLiteral("/ombrel.fish"), cli::fishCompletion().toUtf8())},
    };
    // "W/" stands for the work folder in both the line and the expected list. An empty list means
    // nothing may be offered, not even files.
    struct Case {
        QString line; // the words before the cursor, the last one being completed
        QStringList offered;
    } cases[] = {
        {QStringLiteral("ombrel pro"), {QStringLiteral("protect")}},
        {QStringLiteral("ombrel --p"), {QStringLiteral("--paths")}},
        {QStringLiteral("ombrel --"),
         {QStringLiteral("--help"), QStringLiteral("--version"), QStringLiteral("--paths")}},
        {QStringLiteral("ombrel protect --le"), {QStringLiteral("--level")}},
        {QStringLiteral("ombrel restore --o"), {QStringLiteral("--output")}},
        {QStringLiteral("ombrel protect --o"), {}},
        {QStringLiteral("ombrel restore --level H"), {QStringLiteral("High"), QStringLiteral("High+")}},
        {QStringLiteral("ombrel protect --level "),
         {QStringLiteral("Low"), QStringLiteral("Med"), QStringLiteral("High"), QStringLiteral("High+"),
          QStringLiteral("Uigh"), QStringLiteral("Vigh")}},
        {QStringLiteral("ombrel protect --key-length "), {}},
        {QStringLiteral("ombrel restore --key-file W/k"), {QStringLiteral("W/key.bin")}},
        {QStringLiteral("ombrel protect --share W/n"), {QStringLiteral("W/notes.txt")}},
        {QStringLiteral("ombrel W/no"), {QStringLiteral("W/notes.txt")}},
        {QStringLiteral("ombrel protect -- W/-"), {QStringLiteral("W/-dash.txt")}},
    };
    for (const auto& shell : shells) {
        SCOPED_TRACE(shell.shell.toStdString());
        // Each case is copied, so every shell's pass starts again from the "W/" form and not from
        // paths already replaced.
        for (Case c : cases) {
            c.line.replace(QStringLiteral("W/"), work + QLatin1Char('/'));
            SCOPED_TRACE(c.line.toStdString());
            c.offered.replaceInStrings(QStringLiteral("W/"), work + QLatin1Char('/'));
            c.offered.sort();
            EXPECT_EQ(offeredBy(shell.shell, shell.script, c.line), c.offered);
        }
    }
}

// Bash takes the script's function for the program's name.
TEST(ProgramDocs, BashCompletionRegistersItsFunction) {
    TempHome home;
    const QString script =
        writeFile(home.work() + QStringLiteral("/ombrel.bash"), cli::bashCompletion().toUtf8());
    QProcess bash;
    bash.start(QStringLiteral("bash"),
               {QStringLiteral("-c"), QStringLiteral("source '%1' && complete -p ombrel").arg(script)});
    ASSERT_TRUE(bash.waitForFinished(30000));
    // The exact output of complete -p: bash uses the function _ombrel for the command name ombrel.
    EXPECT_EQ(bash.readAllStandardOutput(), "complete -F _ombrel ombrel\n");
}

TEST(ProgramDocs, FilesAloneOpenTheWindowAndEverythingElseIsTheCommandLine) {
    TempHome home;
    const QString file = writeFile(home.work() + QStringLiteral("/a.zor"), "a");
    struct Case {
        QStringList arguments;
        // Whether cli::opensWindow chooses the window for these arguments. By the table, a file
        // with a trailing option still opens it, and a command word, a mistyped command, an option
        // alone or a folder does not.
        bool window;
    } cases[] = {
        {{}, true},
        {{file}, true},
        {{file, QStringLiteral("--level")}, true},
        {{QStringLiteral("protect"), file}, false},
        {{QStringLiteral("--paths")}, false},
        {{QStringLiteral("-h")}, false},
        {{QStringLiteral("protcet"), file}, false}, // mistyped: reported as an unknown command
        {{home.work()}, false},                     // a folder is no file to protect
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(cli::opensWindow(c.arguments), c.window);
    }
}

TEST_F(CommandLine, PathsShowsTheFoldersInUse) {
    const CliRun run = runExecutable({QStringLiteral("--paths")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // Every folder except the settings file must lie under the fixture's root.
    const QString root = home.root();
    for (const QString& expected : QStringList{
             QStringLiteral("Program folder: ") + root, QStringLiteral("Kept: in the program folder"),
             QStringLiteral("Data: ") + root + QStringLiteral("/Data"),
             QStringLiteral("UData: ") + root + QStringLiteral("/UData"),
             QStringLiteral("temp: ") + root + QStringLiteral("/temp"),
             QStringLiteral("Config: ") + root + QStringLiteral("/Config"),
             QStringLiteral("Settings: ") + home.configHome() + QStringLiteral("/Harnwick /Ombrel.ini")}) {
        // Each expected line only has to appear somewhere in the output. On failure, the whole
        // output is printed.
        EXPECT_TRUE(run.out.contains(expected)) << expected.toStdString() << "\n"
                                                << run.out.join(QLatin1Char('\n')).toStdString();
    }
    // The program folder has no shipped files of its own: they come from beside the executable.
    const QString help = run.out.filter(QStringLiteral("Help: ")).value(0).mid(6);
    // The "Help: " line is taken with mid(6), which drops its six-character label. If there is no
    // such line, value(0) gives an empty path and isFile fails.
    EXPECT_TRUE(QFileInfo(help).isFile()) << help.toStdString();
    EXPECT_FALSE(help.startsWith(root));

    // An extra argument after --paths is a usage error with status 2, and the message is followed
    // by the usage text.
    const CliRun extra = runExecutable({QStringLiteral("--paths"), QStringLiteral("x")});
    EXPECT_EQ(extra.status, 2);
    EXPECT_TRUE(extra.err.startsWith(QStringLiteral("ombrel: --paths takes no arguments\nusage: ")));
}
