#pragma once

#include <optional>

#include <QString>

namespace ombrel {

// The two pieces of a split file share a base: base + ".chl" and base + ".src".
struct PieceNames {
    QString base;

    QString chl() const { return base + QStringLiteral(".chl"); }
    QString src() const { return base + QStringLiteral(".src"); }
};

// The pieces for a name the user gives for the SRC piece (save dialog, --output): the base is
// the path up to the first "." of the file name, so a dot in a folder name never counts.
// "dir/pieces" and "dir/pieces.src" give dir/pieces.chl and dir/pieces.src, "dir/my.pieces.x"
// gives dir/my.chl and dir/my.src. Nothing for a name with no base ("", "dir/", "dir/.x").
std::optional<PieceNames> pieceNamesFor(const QString& typedName);

// What "Do" does with the chosen file, from its name cut at the first ".": nothing when the
// part before or after is empty, rebuild when the part after is exactly "src", else split.
enum class ChosenFileAction { Nothing, Split, Rebuild };
ChosenFileAction actionForChosenFile(const QString& path);

// The pieces to rebuild from, given the SRC piece: the same path with ".chl" beside it.
// Nothing when the path does not end in ".src".
std::optional<PieceNames> piecesForSource(const QString& srcPath);

// The name a rebuilt file is written to: a file name without "." gets ".dat". Empty for an
// empty name or one that ends in "/".
QString rebuiltFileName(const QString& typedName);

} // namespace ombrel
