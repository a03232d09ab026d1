/*
 * Generates the bash completion script as one text: per-command case arms are built from the
 * completion model, then set into a fixed script whose helper functions they call. The script
 * completes the first word with program options, or with command names and files. Later words are
 * completed by the first word: within a command, a value option just before the cursor decides
 * what to offer, else the command's dashed options or files. The levels are joined into the
 * script's local $levels, which the level arms read.
 */
#include "cli/BashCompletion.h"

#include "cli/CompletionModel.h"

namespace ombrel::cli {
namespace {

// The case arm that completes the value of an option: a level, a path or nothing to offer.
QString valueArm(const CompletedOption& option) {
    // The case pattern is the option's last dashed name alone. An option that takes no value
    // yields no arm, so the word after it completes like any other.
    const QString pattern = option.dashedNames.constLast();
    switch (option.value) {
    case CompletedOption::Value::Level:
        return QStringLiteral("        %1) _ombrel_words \"$levels\"; return ;;\n").arg(pattern);
    case CompletedOption::Value::Path:
        return QStringLiteral("        %1) _ombrel_files; return ;;\n").arg(pattern);
    case CompletedOption::Value::Other:
        // A value of no known kind ends completion with nothing offered, since COMPREPLY was
        // emptied first.
        return QStringLiteral("        %1) return ;;\n").arg(pattern);
    case CompletedOption::Value::None:
        break;
    }
    return {};
}

} // namespace

QString bashCompletion() {
    const CompletionModel model = completionModel();
    QStringList commandNames;
    QString commandArms;
    for (const CompletedCommand& command : model.commands) {
        commandNames << command.name;
        QString valueArms;
        for (const CompletedOption& option : command.options) {
            valueArms += valueArm(option);
        }
        // Each arm first matches the previous word against the command's value options. Failing
        // that, a dashed word offers the command's options unless a "--" came before it, and any
        // other word offers files. The multi-argument arg() fills every marker in one pass, so
        // text put in for one marker is never read as another.
        commandArms += QStringLiteral("    %1)\n"
                                      "        case $prev in\n"
                                      "%2"
                                      "        esac\n"
                                      "        if [[ $cur == -* ]] && ! _ombrel_after_dashes; then\n"
                                      "            _ombrel_words \"%3\"\n"
                                      "        else\n"
                                      "            _ombrel_files\n"
                                      "        fi\n"
                                      "        ;;\n")
                           .arg(command.name, valueArms, dashedNames(command.options).join(QLatin1Char(' ')));
    }
    // _ombrel_files splits compgen's output on newlines only, so names with spaces stay whole, and
    // _ombrel_after_dashes starts at word 2 to skip the program and command names. After a program
    // option as the first word nothing is offered; after any other unknown first word, files.
    return QStringLiteral("# bash completion for ombrel                                -*- shell-script -*-\n"
                          "\n"
                          "_ombrel_words() {\n"
                          "    local IFS=$' \\t\\n'\n"
                          "    COMPREPLY+=($(compgen -W \"$1\" -- \"$cur\"))\n"
                          "}\n"
                          "\n"
                          "_ombrel_files() {\n"
                          "    local IFS=$'\\n'\n"
                          "    compopt -o filenames 2>/dev/null\n"
                          "    COMPREPLY+=($(compgen -f -- \"$cur\"))\n"
                          "}\n"
                          "\n"
                          "# True when a \"--\" before the current word ends the options.\n"
                          "_ombrel_after_dashes() {\n"
                          "    local i\n"
                          "    for ((i = 2; i < COMP_CWORD; i++)); do\n"
                          "        [[ ${COMP_WORDS[i]} == -- ]] && return 0\n"
                          "    done\n"
                          "    return 1\n"
                          "}\n"
                          "\n"
                          "_ombrel() {\n"
                          "    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD - 1]}\n"
                          "    local levels=\"%1\"\n"
                          "    COMPREPLY=()\n"
                          "    if ((COMP_CWORD == 1)); then\n"
                          "        if [[ $cur == -* ]]; then\n"
                          "            _ombrel_words \"%2\"\n"
                          "        else\n"
                          "            _ombrel_words \"%3\"\n"
                          "            _ombrel_files\n"
                          "        fi\n"
                          "        return\n"
                          "    fi\n"
                          "    case ${COMP_WORDS[1]} in\n"
                          "%4"
                          "    -*) ;;\n"
                          "    *) _ombrel_files ;;\n"
                          "    esac\n"
                          "}\n"
                          "complete -F _ombrel ombrel\n")
        .arg(model.levels.join(QLatin1Char(' ')), dashedNames(model.programOptions).join(QLatin1Char(' ')),
             commandNames.join(QLatin1Char(' ')), commandArms);
}

} // namespace ombrel::cli
