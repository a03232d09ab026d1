/*
 * Builds the roff source of the manual page. The synopsis, commands, program options and exit
 * statuses are generated from the same lists that --help prints. The prose of the description,
 * folders, environment, protected-file notes and examples comes from raw string constants.
 * Generated text goes through roff() so that it prints literally. The constants already hold
 * markup and are inserted unchanged, except kDescription, which is plain text. Usage notes are
 * gathered and deduplicated as in the usage text, then printed as paragraphs under DESCRIPTION.
 */
#include "cli/ManualPage.h"

#include <QStringList>

#include "cli/CommandList.h"

namespace ombrel::cli {
namespace {

// Plain text as roff shows it: backslashes and hyphens kept, no line read as a request.
QString roff(QString text) {
    // Backslashes must be escaped before hyphens. Otherwise the backslash that the hyphen escape
    // adds would itself become "\e". For example, "a-b\c" becomes "a-b\ec" and then "a\-b\ec".
    text.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
    // In roff, "\-" is the minus sign, so option names such as "--level" show as the ASCII hyphens
    // a reader types, not as typographic hyphens.
    text.replace(QLatin1Char('-'), QStringLiteral("\\-"));
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        // roff reads a line that starts with '.' or an apostrophe as a request. The zero-width
        // "\&" in front makes it ordinary text.
        if (line.startsWith(QLatin1Char('.')) || line.startsWith(QLatin1Char('\''))) {
            line.prepend(QStringLiteral("\\&"));
        }
    }
    return lines.join(QLatin1Char('\n'));
}

QString optionTag(const QCommandLineOption& option) {
    QStringList names;
    for (const QString& name : option.names()) {
        // Each name is set in bold, such as "\fB\-h\fR, \fB\-\-help\fR". An option that takes a
        // value adds its value name in italics after a space: "\fB\-\-level\fR \fILEVEL\fR".
        names << QStringLiteral("\\fB") +
                     roff((name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name) +
                     QStringLiteral("\\fR");
    }
    QString tag = names.join(QStringLiteral(", "));
    if (!option.valueName().isEmpty()) {
        tag += QStringLiteral(" \\fI") + roff(option.valueName()) + QStringLiteral("\\fR");
    }
    return tag;
}

QString optionList(const QList<QCommandLineOption>& options) {
    QString text;
    for (const QCommandLineOption& option : options) {
        // .TP makes the tag line a heading, with the description indented on the line below it.
        text += QStringLiteral(".TP\n") + optionTag(option) + QLatin1Char('\n') + roff(option.description()) +
                QLatin1Char('\n');
    }
    return text;
}

// simplified() collapses the line breaks and indentation of a multi-line synopsis into single
// spaces. .br then ends the line, so each synopsis starts on a line of its own.
QString synopsisLine(const QString& synopsis) {
    // Commands may break their usage line; the page lets the formatter fill it instead.
    return QStringLiteral(".B ombrel\n") + roff(synopsis.simplified()) + QStringLiteral("\n.br\n");
}

const char* const kDescription = R"(Ombrel protects data files with a password or a key file.
Without arguments it opens its window. Given files, as a file manager does when a protected
file is opened, it opens the window with those files in its Batch list, selected. With a
command it works without the window, with the same program folder and settings.
)";

// This constant and the ones after it are already roff, with their hyphens escaped by hand.
// Passing them through roff() would escape the escapes, so manualPage inserts them as they are.
const char* const kFolders = R"(.TP
.I Data
Protected files are written here.
.TP
.I UData
Restored files are written here, unless \fB\-\-output\fR names the target.
.TP
.I temp
Scratch copies; owner\-only.
.TP
.I Config
Configuration and counter files.
.PP
These folders live in the program folder. A portable copy, whose executable's folder is
writable and holds the shipped files, keeps them there. An installed program keeps them per
user in \fI$XDG_DATA_HOME/ombrel\fR (normally \fI~/.local/share/ombrel\fR), made on first
start for the owner only, and reads its sounds, help and file types from
\fI../share/ombrel\fR beside the executable.
\fBombrel \-\-paths\fR prints where each of them is.
Settings are kept in \fI$XDG_CONFIG_HOME\fR (normally \fI~/.config\fR).
)";

const char* const kEnvironment = R"(.TP
.B OMBREL_HOME
Use this folder as the program folder, whatever the executable's folder is.
.TP
.B XDG_DATA_HOME
Where an installed program keeps its per\-user folders.
.TP
.B XDG_CONFIG_HOME
Where the settings are kept.
)";

const char* const kFormats =
    R"(A protected file has no header, signature or checksum: it is the source file's bytes
transformed with a key, followed by three bytes that hold the source's extension. So:
.IP \(bu 2
A protected file is recognised by its extension only: \fB.zor\fR (or the extension chosen in the
Preferences) and \fB.isf\fR for the share format. Nothing in its content tells it from other
data, and tools that look at content, such as \fBfile\fR(1), cannot recognise it.
.IP \(bu 2
A restore cannot prove that the password is right. A wrong password, level or key file, or a
changed modification date of the protected file, is noticed only when the decoded extension
is not a valid file name part; otherwise the result is written like a good one.
.IP \(bu 2
The key of the password levels and of the key\-file level High includes the file's modification
date: copy protected files in a way that keeps it. Level Uigh restores only on the machine
that protected the file; level Vigh needs the key file with its modification time unchanged.
.IP \(bu 2
Only the first three characters of the extension are kept: \fIreport.html\fR comes back as
\fIreport.htm\fR.
.IP \(bu 2
Level Low transforms the first half of a file and Med its first and last third; the rest stays
as it was. High, High+, Uigh and Vigh transform the whole file.
.IP \(bu 2
The share format (\fB\-\-share\fR) uses one key built into every copy of the program: anyone
with Ombrel can restore such a file. It hides a file in transit; it does not keep it secret.
.IP \(bu 2
The transform is a repeated exclusive\-or with the key. It keeps out a casual reader; it is no
defence against a determined attacker.
.PP
A strong file (\fB\-\-strong\fR, \fB.zsf\fR) is sealed and proves itself. With a key file it
needs the key file's first \fIN\fR bytes (\fB\-\-key\-length\fR, all of it by default) and the
password line as they were, in the window and here alike; an empty line means no password. A
strong file is not sealed with fewer than 3 key\-file bytes, since anyone can make such a key.
)";

// Commands sit in .EX/.EE blocks so they keep their line breaks. "\en" inside the printf argument
// prints as a backslash followed by n.
const char* const kExamples = R"(Protect two files at level High, asking for the password:
.PP
.RS
.EX
ombrel protect \-\-level High notes.txt photo.jpg
.EE
.RE
.PP
Restore one into a chosen file, the password on standard input:
.PP
.RS
.EX
printf '%s\en' "$PASSWORD" | ombrel restore \-\-level High \-\-output notes.txt Data/notes.zor
.EE
.RE
.PP
Protect with the first 64 bytes of a key file:
.PP
.RS
.EX
ombrel protect \-\-key\-file ~/key.bin \-\-key\-length 64 \-\-level Uigh report.doc
.EE
.RE
.PP
Seal a strong file with a key file and a password, and restore it with both:
.PP
.RS
.EX
printf '%s\en' "$PIN" | ombrel protect \-\-strong \-\-key\-file ~/key.bin tax.pdf
printf '%s\en' "$PIN" | ombrel restore \-\-key\-file ~/key.bin Data/0.zsf
.EE
.RE
.PP
Open the window with files selected, or see where the folders are:
.PP
.RS
.EX
ombrel ~/Documents/*.zor
ombrel \-\-paths
.EE
.RE
)";

} // namespace

QString manualPage(const QString& version) {
    // The date field is left empty. The version goes through roff() like any other generated text.
    QString page = QStringLiteral(".TH OMBREL 1 \"\" \"ombrel %1\" \"User Commands\"\n").arg(roff(version));
    page += QStringLiteral(".SH NAME\nombrel \\- protect data files with a password or a key file\n");

    page += QStringLiteral(".SH SYNOPSIS\n");
    QStringList notes;
    // One vector serves both the SYNOPSIS and COMMANDS sections, so they list the same commands in
    // the same order.
    const auto commands = allCommands();
    for (const std::unique_ptr<Command>& command : commands) {
        page += synopsisLine(command->synopsis());
        if (!command->usageNotes().isEmpty() && !notes.contains(command->usageNotes())) {
            notes << command->usageNotes();
        }
    }
    // The window form and the program-option form close the synopsis, as they close the usage
    // text. roff() turns their "--" into "\-\-".
    page += synopsisLine(QStringLiteral("[FILE...]"));
    page += synopsisLine(QStringLiteral("--help | --version | --paths"));

    page += QStringLiteral(".SH DESCRIPTION\n") + roff(QString::fromUtf8(kDescription));
    // Notes are trimmed so that their surrounding line breaks do not add blank lines.
    // std::as_const keeps the range-for from detaching the shared QStringList.
    for (const QString& note : std::as_const(notes)) {
        page += QStringLiteral(".PP\n") + roff(note.trimmed()) + QLatin1Char('\n');
    }

    page += QStringLiteral(".SH COMMANDS\n");
    for (const std::unique_ptr<Command>& command : commands) {
        page += QStringLiteral(".SS ") + roff(command->name()) + QLatin1Char('\n');
        page += synopsisLine(command->synopsis());
        page += QStringLiteral(".PP\n") + roff(command->description()) + QLatin1Char('\n');
        // documentedOptions() puts --help first, in the same order as the command's help text.
        page += optionList(command->documentedOptions());
    }

    page += QStringLiteral(".SH OPTIONS\nIn place of a command:\n") + optionList(programOptions());

    page += QStringLiteral(".SH EXIT STATUS\n");
    for (const ExitMeaning& exit : exitMeanings()) {
        // Each exit status becomes a tagged paragraph, with the number in bold and its meaning
        // below.
        page += QStringLiteral(".TP\n.B %1\n").arg(exit.status) + roff(exit.meaning) + QLatin1Char('\n');
    }

    page += QStringLiteral(".SH FILES\n") + QString::fromUtf8(kFolders);
    page += QStringLiteral(".SH ENVIRONMENT\n") + QString::fromUtf8(kEnvironment);
    page += QStringLiteral(".SH PROTECTED FILES\n") + QString::fromUtf8(kFormats);
    page += QStringLiteral(".SH EXAMPLES\n") + QString::fromUtf8(kExamples);
    page += QStringLiteral(".SH SEE ALSO\n\\fBfile\\fR(1), \\fBxdg\\-open\\fR(1)\n");
    return page;
}

} // namespace ombrel::cli
