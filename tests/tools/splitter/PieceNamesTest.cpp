/*
 * Tests the splitter's name rules on plain strings. pieceNamesFor turns a typed name into the .chl
 * and .src piece paths. actionForChosenFile picks split, rebuild or nothing from the text after
 * the first dot of the file name. piecesForSource finds the .chl beside a .src, and
 * rebuiltFileName adds .dat to a name with no dot. In every case only dots in the last path
 * component count.
 */
#include <gtest/gtest.h>

#include "support/QtPrint.h"
#include "tools/splitter/PieceNames.h"

using namespace ombrel;

TEST(PieceNames, NameForTheSrcPieceGivesBothPieces) {
    struct Case {
        const char* typed;
        const char* base; // nullptr: no pieces
    };
    // The base is the typed path cut at the first dot of its file name: "my.pieces.x" gives "my",
    // and "trailing." loses its dot. An empty text, a folder ending in a slash, or a name starting
    // with a dot gives no pieces.
    const Case cases[] = {
        {"pieces", "pieces"},
        {"pieces.src", "pieces"},
        {"my.pieces.x", "my"},
        {"dir/pieces", "dir/pieces"},
        {"dir/pieces.src", "dir/pieces"},
        {"dir/my.pieces.x", "dir/my"},
        // A dot in a folder name never counts: the pieces stay in that folder.
        {"/home/a/my.files/parts", "/home/a/my.files/parts"},
        {"/home/a/my.files/x.doc", "/home/a/my.files/x"},
        {"dir/trailing.", "dir/trailing"},
        {"", nullptr},
        {"dir/", nullptr},
        {"dir/.hidden", nullptr},
    };
    for (const Case& c : cases) {
        const auto names = pieceNamesFor(QString::fromUtf8(c.typed));
        SCOPED_TRACE(c.typed);
        // A null base marks a case expected to give no pieces.
        if (c.base == nullptr) {
            EXPECT_FALSE(names.has_value());
            continue;
        }
        ASSERT_TRUE(names.has_value());
        EXPECT_EQ(names->chl(), QString::fromUtf8(c.base) + QStringLiteral(".chl"));
        EXPECT_EQ(names->src(), QString::fromUtf8(c.base) + QStringLiteral(".src"));
    }
}

TEST(PieceNames, ChosenFileIsSplitOrRebuiltByTheTextAfterTheFirstDotOfItsName) {
    struct Case {
        const char* path;
        ChosenFileAction action;
    };
    // Rebuild only when the text after the first dot is exactly "src". Any other non-empty
    // extension gives Split, and an empty one gives Nothing.
    const Case cases[] = {
        {"/d/report.src", ChosenFileAction::Rebuild},
        {"/d/report.SRC", ChosenFileAction::Split}, // exact and case-sensitive
        {"/d/report.doc", ChosenFileAction::Split},
        {"/d/report.tar.src", ChosenFileAction::Split}, // the extension is "tar.src"
        {"/my.files/x.doc", ChosenFileAction::Split},
        {"/my.files/x.src", ChosenFileAction::Rebuild},
        {"/my.files/x", ChosenFileAction::Nothing}, // the folder's dot does not count
        {"/d/report", ChosenFileAction::Nothing},
        {"/d/.profile", ChosenFileAction::Nothing},
        {"/d/report.", ChosenFileAction::Nothing},
        {"", ChosenFileAction::Nothing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(actionForChosenFile(QString::fromUtf8(c.path)), c.action);
    }
}

TEST(PieceNames, RebuildFindsTheChlPieceBesideTheSrcPiece) {
    const auto pieces = piecesForSource(QStringLiteral("/a.b/report.src"));
    ASSERT_TRUE(pieces.has_value());
    EXPECT_EQ(pieces->chl(), QStringLiteral("/a.b/report.chl"));
    // A .chl passed as the source gives no pieces, and so does "/a/.src", whose name before the
    // dot is empty.
    EXPECT_FALSE(piecesForSource(QStringLiteral("/a/report.chl")).has_value());
    EXPECT_FALSE(piecesForSource(QStringLiteral("/a/.src")).has_value());
}

TEST(PieceNames, RebuiltFileWithoutDotInItsNameGetsDat) {
    // A name with a dot is kept as it is. "dir/" has no file name and gives an empty string.
    const std::pair<const char*, const char*> cases[] = {
        {"joined", "joined.dat"},
        {"dir/joined", "dir/joined.dat"},
        {"my.dir/joined", "my.dir/joined.dat"},
        {"dir/joined.pdf", "dir/joined.pdf"},
        {"dir/", ""},
    };
    for (const auto& [typed, expected] : cases) {
        SCOPED_TRACE(typed);
        EXPECT_EQ(rebuiltFileName(QString::fromUtf8(typed)), QString::fromUtf8(expected));
    }
}
