/*
 * Decides whether a file name matches the search text under one of three modes. The search text is
 * split once, in the constructor, into name and extension parts, and UTF-8 copies are kept for
 * byte comparisons. matchesNative serves names straight from the file system: a byte search for
 * NameContains, an in-place ASCII lowering for short ASCII names, and otherwise a decode to
 * QString and the general matches().
 */
#include "tools/search/NameMatch.h"

#include <array>
#include <string_view>

namespace ombrel {
namespace {

constexpr qsizetype kLongestAsciiName = 255; // NAME_MAX: longer names take the general path

// A byte of 0x80 or above belongs to a multi-byte UTF-8 sequence, so only all-ASCII names can be
// lowered one byte at a time.
bool isAscii(const char* text, qsizetype length) {
    for (qsizetype i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) {
            return false;
        }
    }
    return true;
}

// Changes only A to Z, which is what QString::toLower does to ASCII, so the two paths agree.
char asciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Borrows the bytes without copying; the view is valid only while the QByteArray lives and is
// unchanged.
std::string_view view(const QByteArray& bytes) {
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

// When exactMatch is true, matchExtension is ignored.
MatchMode matchModeFor(bool exactMatch, bool matchExtension) {
    if (exactMatch) {
        return MatchMode::ExactMatch;
    }
    return matchExtension ? MatchMode::MatchExtension : MatchMode::NameContains;
}

NameMatcher::NameMatcher(const QString& searchText, MatchMode mode) : mode_(mode) {
    // The cut is at the first dot: "report.tar.gz" gives name "report" and extension "tar.gz";
    // with no dot the extension part is empty.
    const qsizetype dot = searchText.indexOf(QLatin1Char('.'));
    namePart_ = dot < 0 ? searchText : searchText.left(dot);
    extensionPart_ = dot < 0 ? QString() : searchText.mid(dot + 1);
    nameBytes_ = namePart_.toUtf8();
    extensionBytes_ = extensionPart_.toUtf8();
}

bool NameMatcher::matches(const QString& fileName) const {
    // Case-sensitive, and against the whole name including its extension.
    if (mode_ == MatchMode::NameContains) {
        return fileName.contains(namePart_);
    }
    const QString lower = fileName.toLower();
    const qsizetype dot = lower.indexOf(QLatin1Char('.'));
    const QStringView name = dot < 0 ? QStringView(lower) : QStringView(lower).left(dot);
    const QStringView extension = dot < 0 ? QStringView() : QStringView(lower).mid(dot + 1);
    // With search "rep.txt" in MatchExtension mode and file "MyReport.TXT": the lowered name is
    // "myreport.txt", its extension "txt" equals the search's, and the lowered name contains
    // "rep", so it matches.
    if (extension != extensionPart_) {
        return false;
    }
    // In MatchExtension mode the name part is sought in the whole lowered name, extension
    // included, not only in the part before the dot.
    return mode_ == MatchMode::ExactMatch ? name == namePart_ : lower.contains(namePart_);
}

bool NameMatcher::matchesNative(const char* name, qsizetype length) const {
    if (mode_ == MatchMode::NameContains) {
        // UTF-8 keeps substrings: a byte search finds exactly what a character search finds.
        return std::string_view(name, static_cast<std::size_t>(length)).find(view(nameBytes_)) !=
               std::string_view::npos;
    }
    // The length bound keeps matchesAscii inside its fixed buffer; longer or non-ASCII names are
    // decoded and take matches().
    if (length <= kLongestAsciiName && isAscii(name, length)) {
        return matchesAscii(name, length);
    }
    return matches(QString::fromUtf8(name, length));
}

// Repeats matches() on raw bytes; it requires length at most kLongestAsciiName, which
// matchesNative checks before calling.
bool NameMatcher::matchesAscii(const char* name, qsizetype length) const {
    std::array<char, kLongestAsciiName> lowered{};
    for (qsizetype i = 0; i < length; ++i) {
        lowered[static_cast<std::size_t>(i)] = asciiLower(name[i]);
    }
    const std::string_view lower(lowered.data(), static_cast<std::size_t>(length));
    const std::size_t dot = lower.find('.');
    const std::string_view namePart = dot == std::string_view::npos ? lower : lower.substr(0, dot);
    const std::string_view extension =
        dot == std::string_view::npos ? std::string_view() : lower.substr(dot + 1);
    // The search's parts are compared as UTF-8 bytes, so a search part with non-ASCII characters
    // never equals anything an ASCII name yields.
    if (extension != view(extensionBytes_)) {
        return false;
    }
    return mode_ == MatchMode::ExactMatch ? namePart == view(nameBytes_)
                                          : lower.find(view(nameBytes_)) != std::string_view::npos;
}

} // namespace ombrel
