/*
 * Checks NameMatcher against a table of mode, search text and file name. Each row goes through
 * both the QString entry and the native byte entry, so the two must agree. A second test checks
 * how matchModeFor picks a mode from the exact and extension options. The rows set out the rules.
 * With no option, the file name as it stands must contain the search's name part, so case counts.
 * Exact match compares name and extension, lower-casing only the file's parts. Match extension
 * needs equal extensions and the name part somewhere in the whole lower-cased name.
 */
#include <gtest/gtest.h>

#include "support/QtPrint.h"
#include "tools/search/NameMatch.h"

using namespace ombrel;

namespace {

constexpr auto kContains = MatchMode::NameContains;
constexpr auto kExact = MatchMode::ExactMatch;
constexpr auto kExtension = MatchMode::MatchExtension;

// One table row: the mode, the text typed as the search, the file name tested, and whether it
// should match.
struct MatchCase {
    MatchMode mode;
    const char* search;
    const char* fileName;
    bool matches;
};

// The accented rows show that the case rules reach beyond ASCII. In exact mode "ÉTÉ.TXT" matches
// "été.txt", while in contains mode "Été.odt" does not contain "été". A capital in the search
// never matches in the two lower-casing modes.
const MatchCase kCases[] = {
    // Neither option: the unchanged name contains the name part; the extension part is ignored.
    {kContains, "report", "report.doc", true},
    {kContains, "report", "myreport2.txt", true},
    {kContains, "report", "Report.doc", false},
    {kContains, "Report", "Report.doc", true},
    {kContains, "report.doc", "report.pdf", true},
    {kContains, "report.doc", "rep.doc", false},
    {kContains, "", "anything", true},
    {kContains, ".doc", "x.pdf", true},
    {kContains, "été", "rapport été.odt", true},
    {kContains, "été", "Été.odt", false},
    // Exact match: both parts equal, the file's parts lower-cased, the search's as typed.
    {kExact, "report.doc", "report.doc", true},
    {kExact, "report.doc", "REPORT.DOC", true},
    {kExact, "report.doc", "report.docx", false},
    {kExact, "report.doc", "myreport.doc", false},
    {kExact, "report.doc", "report.doc.bak", false},
    {kExact, "Report.doc", "report.doc", false},
    {kExact, "report", "report", true},
    {kExact, "report", "REPORT", true},
    {kExact, "report", "report.doc", false},
    {kExact, "report.", "report", true}, // both extension parts empty
    {kExact, "report.tar.gz", "Report.TAR.gz", true},
    {kExact, "été.txt", "ÉTÉ.TXT", true},
    // Match extension: extensions equal, the whole lower-cased name contains the name part.
    {kExtension, "report.doc", "myreport.doc", true},
    {kExtension, "report.doc", "MyReport.DOC", true},
    {kExtension, "port.doc", "report.doc", true},
    {kExtension, "report.doc", "report.pdf", false},
    {kExtension, "report.doc", "report.doc.bak", false},
    {kExtension, "Report.doc", "report.doc", false},
    {kExtension, "doc.doc", "x.doc", true}, // the name part is looked for in the whole name
    {kExtension, "report", "old report", true},
    {kExtension, "report", "report.doc", false},
    {kExtension, ".doc", "anything.doc", true},
    {kExtension, "té.txt", "ÉTÉ.TXT", true},
};

} // namespace

TEST(NameMatch, ModeSearchTextAndFileName) {
    for (const MatchCase& c : kCases) {
        // The native entry gets the same name as UTF-8 bytes with an explicit length, so a row
        // fails if the two entries decode or compare differently.
        const QString name = QString::fromUtf8(c.fileName);
        const QByteArray native = name.toUtf8();
        const NameMatcher matcher(QString::fromUtf8(c.search), c.mode);
        // Without this trace, a failure inside the loop would name only the EXPECT line, not the
        // row that broke it.
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode) << ", search \"" << c.search
                                        << "\", file \"" << c.fileName << '"');
        EXPECT_EQ(matcher.matches(name), c.matches);
        EXPECT_EQ(matcher.matchesNative(native.constData(), native.size()), c.matches);
    }
}

TEST(NameMatch, ExactMatchTakesPrecedenceOverMatchExtension) {
    // With both options on, ExactMatch wins. With neither, the mode is plain NameContains.
    EXPECT_EQ(matchModeFor(true, true), MatchMode::ExactMatch);
    EXPECT_EQ(matchModeFor(true, false), MatchMode::ExactMatch);
    EXPECT_EQ(matchModeFor(false, true), MatchMode::MatchExtension);
    EXPECT_EQ(matchModeFor(false, false), MatchMode::NameContains);
}
