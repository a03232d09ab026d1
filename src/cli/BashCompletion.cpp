#include "cli/BashCompletion.h"

#include <QStringList>

#include "cli/CommandList.h"
#include "engine/SecurityLevel.h"

namespace ombrel::cli {
namespace {

QStringList dashedNames(const QList<QCommandLineOption>& options) {
    QStringList names;
    for (const QCommandLineOption& option : options) {
        for (const QString& name : option.names()) {
            names << (name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name;
        }
    }
    return names;
}

// The case arm that completes the value of an option: a level, a path or nothing to offer.
QString valueArm(const QCommandLineOption& option) {
    const QString pattern = QStringLiteral("--") + option.names().constLast();
    if (option.valueName() == QStringLiteral("LEVEL")) {
        return QStringLiteral("        %1) _ombrel_words \"$levels\"; return ;;\n").arg(pattern);
    }
    if (option.valueName() == QStringLiteral("PATH")) {
        return QStringLiteral("        %1) _ombrel_files; return ;;\n").arg(pattern);
    }
    return QStringLiteral("        %1) return ;;\n").arg(pattern);
}

} // namespace

QString bashCompletion() {
    QStringList levels = passwordLevels();
    for (const QString& level : keyFileLevels()) {
        if (!levels.contains(level)) {
            levels << level;
        }
    }
    QStringList commandNames;
    QString commandArms;
    for (const std::unique_ptr<Command>& command : allCommands()) {
        commandNames << command->name();
        const QList<QCommandLineOption> options = command->documentedOptions();
        QString valueArms;
        for (const QCommandLineOption& option : options) {
            if (!option.valueName().isEmpty()) {
                valueArms += valueArm(option);
            }
        }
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
                           .arg(command->name(), valueArms, dashedNames(options).join(QLatin1Char(' ')));
    }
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
        .arg(levels.join(QLatin1Char(' ')), dashedNames(programOptions()).join(QLatin1Char(' ')),
             commandNames.join(QLatin1Char(' ')), commandArms);
}

} // namespace ombrel::cli
