#pragma once

#include <QByteArray>
#include <QString>

namespace ombrel {

// How a file name is compared with the search text. With "Exact match" ticked the other
// option does not count.
enum class MatchMode {
    NameContains,   // neither option: the unchanged name contains the search's name part
    ExactMatch,     // name part and extension part both equal the search's
    MatchExtension, // extension parts equal, the lower-cased name contains the search's name part
};

MatchMode matchModeFor(bool exactMatch, bool matchExtension);

// Decides whether a file name matches a search text. The search text is cut at its first "."
// into a name part and an extension part and compared as typed; the file name's parts are
// lower-cased, so a search with capitals finds nothing in the two option modes. A file name
// without "." is all name part with an empty extension part.
class NameMatcher {
public:
    NameMatcher(const QString& searchText, MatchMode mode);

    bool matches(const QString& fileName) const;
    // The same for a name as the file system gives it (UTF-8 bytes); fast for plain ASCII names.
    bool matchesNative(const char* name, qsizetype length) const;

    MatchMode mode() const { return mode_; }

private:
    bool matchesAscii(const char* name, qsizetype length) const;

    MatchMode mode_;
    QString namePart_;
    QString extensionPart_;
    QByteArray nameBytes_; // the same parts in UTF-8, for the byte comparisons
    QByteArray extensionBytes_;
};

} // namespace ombrel
