/*
 * Checks every target before anything is written. Device and inode of each source are compared
 * with each existing target, so a file being read is refused even under another name or a hard
 * link. Then the policy is asked per target, and the check stops at the first one kept.
 */
#include "tools/splitter/SplitTargets.h"

#include <algorithm>
#include <optional>
#include <sys/stat.h>

#include <QFile>

namespace ombrel {
namespace {

struct FileIdentity {
    dev_t device;
    ino_t inode;
    bool operator==(const FileIdentity&) const = default;
};

std::optional<FileIdentity> identityOf(const QString& path) {
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        return std::nullopt;
    }
    return FileIdentity{info.st_dev, info.st_ino};
}

bool entryExists(const QString& path) {
    struct stat info {};
    // lstat, unlike stat, also sees a dangling symbolic link, so such a name counts as existing
    // and goes to the policy. identityOf follows links, so a link to a source is caught as that
    // source.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

} // namespace

SplitResult checkTargets(const QStringList& targets, const QStringList& sources,
                         const ExistingTargetPolicy& policy, std::vector<bool>& replace) {
    replace.assign(static_cast<std::size_t>(targets.size()), false);
    std::vector<FileIdentity> read;
    for (const QString& source : sources) {
        // A source that cannot be examined is left out of the comparison.
        if (const auto identity = identityOf(source)) {
            read.push_back(*identity);
        }
    }
    for (qsizetype i = 0; i < targets.size(); ++i) {
        const QString& target = targets.at(i);
        if (!entryExists(target)) {
            continue;
        }
        const auto identity = identityOf(target);
        if (identity && std::find(read.begin(), read.end(), *identity) != read.end()) {
            return splitFailure(SplitStatus::Failed,
                                QStringLiteral("Cannot write ") + target +
                                    QStringLiteral(": it is a file being read. Choose another name"));
        }
        if (policy(target) == ExistingTarget::Keep) {
            SplitResult taken =
                splitFailure(SplitStatus::TargetTaken,
                             QStringLiteral("A file named ") + target + QStringLiteral(" already exists."));
            taken.target = target;
            return taken;
        }
        replace[static_cast<std::size_t>(i)] = true;
    }
    return splitDone();
}

} // namespace ombrel
