/*
 * Derives piece and target names from paths the user types or picks. Each function first finds
 * where the file name starts, so a dot in a folder name never counts, then either cuts at the
 * first dot after that point or checks the suffix.
 */
#include "tools/splitter/PieceNames.h"

namespace ombrel {
namespace {

// Index in path where its file name begins.
qsizetype fileNameStart(const QString& path) {
    // A path without '/' gives -1 + 1 = 0, so the whole path counts as the file name.
    return path.lastIndexOf(QLatin1Char('/')) + 1;
}

} // namespace

std::optional<PieceNames> pieceNamesFor(const QString& typedName) {
    const qsizetype nameStart = fileNameStart(typedName);
    const qsizetype dot = typedName.indexOf(QLatin1Char('.'), nameStart);
    const qsizetype baseEnd = dot < 0 ? typedName.size() : dot;
    if (baseEnd == nameStart) {
        return std::nullopt;
    }
    return PieceNames{typedName.left(baseEnd)};
}

ChosenFileAction actionForChosenFile(const QString& path) {
    const qsizetype nameStart = fileNameStart(path);
    const qsizetype dot = path.indexOf(QLatin1Char('.'), nameStart);
    // dot <= nameStart covers both a missing dot (-1) and a leading dot, as in "dir/.x". A dot at
    // the last index, as in "dir/a.", leaves an empty part after it.
    if (dot <= nameStart || dot == path.size() - 1) {
        return ChosenFileAction::Nothing; // no ".", or nothing before or after it
    }
    // Exact and case-sensitive: "report.SRC" is a data file like any other.
    return path.mid(dot + 1) == QStringLiteral("src") ? ChosenFileAction::Rebuild : ChosenFileAction::Split;
}

std::optional<PieceNames> piecesForSource(const QString& srcPath) {
    const QString suffix = QStringLiteral(".src");
    // For "dir/.src", the size less the suffix equals the start of the file name, so no base is
    // left.
    if (!srcPath.endsWith(suffix) || srcPath.size() - suffix.size() <= fileNameStart(srcPath)) {
        return std::nullopt;
    }
    return PieceNames{srcPath.chopped(suffix.size())};
}

QString rebuiltFileName(const QString& typedName) {
    const qsizetype nameStart = fileNameStart(typedName);
    if (nameStart == typedName.size()) {
        return {};
    }
    if (typedName.indexOf(QLatin1Char('.'), nameStart) < 0) {
        return typedName + QStringLiteral(".dat");
    }
    return typedName;
}

} // namespace ombrel
