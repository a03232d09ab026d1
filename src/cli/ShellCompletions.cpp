/*
 * Turns the shared CompletionModel into the text of a zsh and a fish completion script. Both walk
 * the same commands and options. zsh gets one case arm per command: it first completes an option's
 * value from the word before the cursor, and otherwise offers the command's options or files. fish
 * gets one complete line per command and per option, guarded by whether a command word has been
 * seen yet. Every name and description passes through that shell's quoting helper, so quotes and
 * backslashes in the model's text reach the shell as literal characters.
 */
#include "cli/ShellCompletions.h"

#include "cli/CompletionModel.h"

namespace ombrel::cli {
namespace {

// A word inside single quotes, for both shells: zsh closes and reopens the quotes around an
// escaped one, fish takes a backslash.
QString zshQuoted(QString text) {
    // For example, it's becomes 'it'\''s': the quote closes, an escaped quote follows, and the
    // quote reopens.
    return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("'\\''")) + QLatin1Char('\'');
}

QString fishQuoted(QString text) {
    // Backslashes are doubled before quotes are escaped; in the other order, the backslash added
    // before each quote would itself be doubled. For example, a\b becomes 'a\\b' and it's becomes
    // 'it\'s'.
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// "name:description" entries for zsh's _describe, one per dashed name.
QString zshDescribed(const QList<CompletedOption>& options) {
    QStringList entries;
    for (const CompletedOption& option : options) {
        for (const QString& name : option.dashedNames) {
            // Each dashed name of an option gets its own entry carrying the same description.
            entries << zshQuoted(name + QLatin1Char(':') + option.description);
        }
    }
    return entries.join(QLatin1Char(' '));
}

QString zshValueArms(const CompletedCommand& command) {
    QString arms;
    for (const CompletedOption& option : command.options) {
        // The arm matches on the option's last dashed name as the word before the cursor.
        const QString pattern = option.dashedNames.constLast();
        switch (option.value) {
        case CompletedOption::Value::Level:
            // The levels come from the $levels array that _ombrel declares. Each arm returns, so
            // nothing else is offered for the value.
            arms += QStringLiteral("        %1) compadd -- $levels; return ;;\n").arg(pattern);
            break;
        case CompletedOption::Value::Path:
            arms += QStringLiteral("        %1) _files; return ;;\n").arg(pattern);
            break;
        case CompletedOption::Value::Other:
            // A value that is neither a level nor a path gets no suggestions, but the arm still
            // returns, so options are not offered in its place.
            arms += QStringLiteral("        %1) return ;;\n").arg(pattern);
            break;
        // Options without a value get no arm, so the word after them falls through to option or
        // file completion.
        case CompletedOption::Value::None:
            break;
        }
    }
    return arms;
}

// One fish "complete" line for an option, under the condition given.
QString fishOption(const QString& condition, const CompletedOption& option, const QStringList& levels) {
    QString line = QStringLiteral("complete -c ombrel -n %1").arg(fishQuoted(condition));
    for (const QString& name : option.dashedNames) {
        // fish takes long and short names apart: "--output" gives "-l output" and "-o" gives "-s
        // o".
        line += name.startsWith(QStringLiteral("--")) ? QStringLiteral(" -l ") + name.mid(2)
                                                      : QStringLiteral(" -s ") + name.mid(1);
    }
    switch (option.value) {
    case CompletedOption::Value::Level:
        // -x takes an argument with no file completion, here with the levels as candidates. -r -F
        // requires an argument and completes files.
        line += QStringLiteral(" -x -a ") + fishQuoted(levels.join(QLatin1Char(' ')));
        break;
    case CompletedOption::Value::Path:
        line += QStringLiteral(" -r -F");
        break;
    case CompletedOption::Value::Other:
        line += QStringLiteral(" -x");
        break;
    case CompletedOption::Value::None:
        break;
    }
    return line + QStringLiteral(" -d ") + fishQuoted(option.description) + QLatin1Char('\n');
}

} // namespace

QString zshCompletion() {
    const CompletionModel model = completionModel();
    QStringList commands;
    QString arms;
    for (const CompletedCommand& command : model.commands) {
        commands << zshQuoted(command.name + QLatin1Char(':') + command.description);
        // %2 holds the value arms. Failing those, a word starting with "-" gets the command's
        // options unless an earlier "--" ended them, and any other word gets files.
        arms += QStringLiteral("    %1)\n"
                               "        case $prev in\n"
                               "%2"
                               "        esac\n"
                               "        if [[ $cur == -* ]] && ! _ombrel_after_dashes; then\n"
                               "            local -a options=(%3)\n"
                               "            _describe -t options 'option' options\n"
                               "        else\n"
                               "            _files\n"
                               "        fi\n"
                               "        ;;\n")
                    .arg(command.name, zshValueArms(command), zshDescribed(command.options));
    }
    QStringList levels;
    for (const QString& level : model.levels) {
        levels << zshQuoted(level);
    }
    // At CURRENT == 2, the word right after ombrel, options, commands and files are all offered.
    // Later words are dispatched on the command in words[2], and the helper scans from words[3],
    // the first word after the command.
    return QStringLiteral("#compdef ombrel\n"
                          "# zsh completion for ombrel\n"
                          "\n"
                          "# True when a \"--\" before the current word ends the options.\n"
                          "_ombrel_after_dashes() {\n"
                          "    local i\n"
                          "    for ((i = 3; i < CURRENT; i++)); do\n"
                          "        [[ ${words[i]} == -- ]] && return 0\n"
                          "    done\n"
                          "    return 1\n"
                          "}\n"
                          "\n"
                          "_ombrel() {\n"
                          "    local cur=${words[CURRENT]} prev=${words[CURRENT-1]}\n"
                          "    local -a levels=(%1)\n"
                          "    if ((CURRENT == 2)); then\n"
                          "        if [[ $cur == -* ]]; then\n"
                          "            local -a options=(%2)\n"
                          "            _describe -t options 'option' options\n"
                          "        else\n"
                          "            local -a commands=(%3)\n"
                          "            _describe -t commands 'command' commands\n"
                          "            _files\n"
                          "        fi\n"
                          "        return\n"
                          "    fi\n"
                          "    case ${words[2]} in\n"
                          "%4"
                          "    -*) ;;\n"
                          "    *) _files ;;\n"
                          "    esac\n"
                          "}\n"
                          "\n"
                          "_ombrel \"$@\"\n")
        .arg(levels.join(QLatin1Char(' ')), zshDescribed(model.programOptions),
             commands.join(QLatin1Char(' ')), arms);
}

QString fishCompletion() {
    const CompletionModel model = completionModel();
    QStringList names;
    for (const CompletedCommand& command : model.commands) {
        names << command.name;
    }
    // True until one of the command names appears on the line, so the commands and the program's
    // options are offered only before a command.
    const QString beforeCommand =
        QStringLiteral("not __fish_seen_subcommand_from ") + names.join(QLatin1Char(' '));
    QString script =
        QStringLiteral(
            "# fish completion for ombrel\n"
            "\n"
            "# Files only where a command or an option takes them.\n"
            "complete -c ombrel -f\n"
            "\n"
            "# Before a command: the commands, the program's options, or files to open in the window.\n"
            "complete -c ombrel -n %1 -F\n")
            .arg(fishQuoted(beforeCommand));
    // Each command is offered by name with its description, under the same before-a-command
    // condition.
    for (const CompletedCommand& command : model.commands) {
        script +=
            QStringLiteral("complete -c ombrel -n %1 -a %2 -d %3\n")
                .arg(fishQuoted(beforeCommand), fishQuoted(command.name), fishQuoted(command.description));
    }
    for (const CompletedOption& option : model.programOptions) {
        script += fishOption(beforeCommand, option, model.levels);
    }
    for (const CompletedCommand& command : model.commands) {
        // For each command, files and that command's options are offered once its name has been
        // seen on the line.
        const QString within = QStringLiteral("__fish_seen_subcommand_from ") + command.name;
        script += QStringLiteral("\n# ombrel %1\ncomplete -c ombrel -n %2 -F\n")
                      .arg(command.name, fishQuoted(within));
        for (const CompletedOption& option : command.options) {
            script += fishOption(within, option, model.levels);
        }
    }
    return script;
}

} // namespace ombrel::cli
