/*
 * Watches one folder for files to protect. look lists the folder and records each regular file or
 * link with its FileLook. seen_ keeps, for each path, the time since which it has shown the same
 * stamp; skipped_ and leftAlone_ are pruned to paths still present. next walks the current list in
 * order and returns either the first file that has settled and passed every check through a
 * CheckedSource, or a refusal that also marks the file skipped until its stamp changes.
 * takeableCount, leaveCurrentFilesAlone and next all work on the files_ that the last look left.
 */
#include "tools/monitor/DropBox.h"

#include <algorithm>
#include <unistd.h>

#include "engine/Recognition.h"
#include "files/FolderListing.h"

namespace ombrel {

QString refusalText(Refusal refusal) {
    switch (refusal) {
    case Refusal::Unreadable:
        return QStringLiteral("it cannot be opened");
    case Refusal::Link:
        return QStringLiteral("it is a symbolic link");
    case Refusal::HardLinks:
        return QStringLiteral("it has another name (a hard link) as well");
    case Refusal::OtherOwner:
        return QStringLiteral("it belongs to another user");
    case Refusal::KeyFile:
        return QStringLiteral("it is the key file in use");
    }
    // Reached only for a value outside the enum's cases.
    return {};
}

DropBox::DropBox(QString folder, WriterCheck writers)
    : folder_(std::move(folder)), writers_(std::move(writers)) {}

const QVector<DroppedFile>& DropBox::look(qint64 nowMs) {
    files_.clear();
    QHash<QString, Seen> stillThere;
    const QStringList names = folderFileNames(folder_, QStringLiteral("*.*"));
    for (const QString& name : names) {
        const QString path = pathInFolder(folder_, name);
        const std::optional<FileLook> look = lookAtEntry(path);
        // Entries that are neither regular files nor links, such as folders, are left out, as well
        // as names that are gone since the listing.
        if (!look || (!look->isRegular && !look->isLink)) {
            continue; // gone since the listing
        }
        files_ << DroppedFile{name, path, *look};
        Seen now{look->stamp, nowMs};
        const auto before = seen_.constFind(path);
        // A path keeps its old sinceMs only while its stamp is unchanged. Seen at 1000 with stamp
        // A and still A at 4000, sinceMs stays 1000; if the stamp becomes B at 4000, sinceMs
        // becomes 4000.
        if (before != seen_.cend() && before->stamp == look->stamp) {
            now.sinceMs = before->sinceMs;
        }
        stillThere.insert(path, now);
    }
    // Replacing seen_ as a whole drops the paths no longer in the folder, and the two loops below
    // prune skipped_ and leftAlone_ to match.
    seen_ = stillThere;
    for (auto it = skipped_.begin(); it != skipped_.end();) {
        it = seen_.contains(it.key()) ? std::next(it) : skipped_.erase(it);
    }
    for (auto it = leftAlone_.begin(); it != leftAlone_.end();) {
        it = seen_.contains(*it) ? std::next(it) : leftAlone_.erase(it);
    }
    return files_;
}

qsizetype DropBox::takeableCount(const DropRules& rules) const {
    return std::count_if(files_.cbegin(), files_.cend(), [&](const DroppedFile& file) {
        // Counts with the listing's look only: it checks recognition and refusals, but neither
        // settling, writers nor whether the file opens.
        return !recogniseProtectedFile(file.path, rules.defExt).isProtected && !refusalOf(file.look, rules);
    });
}

void DropBox::leaveCurrentFilesAlone() {
    for (const DroppedFile& file : files_) {
        leftAlone_.insert(file.path);
    }
}

std::optional<Refusal> DropBox::refusalOf(const FileLook& look, const DropRules& rules) {
    if (look.isLink) {
        return Refusal::Link;
    }
    if (look.linkCount > 1) {
        return Refusal::HardLinks;
    }
    // The file must belong to the effective user of this process.
    if (look.owner != ::geteuid()) {
        return Refusal::OtherOwner;
    }
    if (namesFile(rules.keyFile, look)) {
        return Refusal::KeyFile;
    }
    return std::nullopt;
}

std::optional<Pick> DropBox::next(const DropRules& rules, qint64 nowMs) {
    const auto refuse = [this](const DroppedFile& file, Refusal why) {
        skip(file);
        return Pick{file, std::nullopt, why};
    };
    for (const DroppedFile& file : files_) {
        if (recogniseProtectedFile(file.path, rules.defExt).isProtected || leftAlone_.contains(file.path)) {
            continue;
        }
        // look inserted every path of files_ into seen_, so this finds the entry recorded there.
        const Seen seen = seen_.value(file.path);
        const auto skippedAs = skipped_.constFind(file.path);
        // A file refused earlier stays skipped until its stamp changes. Any file is tried only
        // after its stamp has held for kSettleMs.
        if ((skippedAs != skipped_.cend() && *skippedAs == seen.stamp) || nowMs - seen.sinceMs < kSettleMs) {
            continue;
        }
        if (file.look.isLink) {
            return refuse(file, Refusal::Link);
        }
        std::optional<CheckedSource> source = CheckedSource::open(file.path);
        if (!source) {
            return refuse(file, Refusal::Unreadable);
        }
        // Every check from here on is made through the descriptor the engine will read from.
        if (!(source->look().stamp == file.look.stamp) || !source->look().isRegular) {
            // The file is not marked skipped, so it is tried again on a later call once it has
            // settled anew.
            continue; // changed since the look: it settles again
        }
        if (const std::optional<Refusal> why = refusalOf(source->look(), rules)) {
            return refuse(file, *why);
        }
        // writers_ is asked about the open descriptor. Writing waits for a later call without
        // skipping the file.
        switch (writers_(source->descriptor())) {
        case Writers::Writing:
            continue;
        case Writers::CannotTell:
            // "Cannot tell" is not "nobody": only a longer rest makes the file count as complete.
            if (nowMs - seen.sinceMs < kUncertainSettleMs) {
                continue;
            }
            break;
        case Writers::None:
            break;
        }
        // The descriptor's ownership moves into the Pick with the source.
        return Pick{file, std::move(source), std::nullopt};
    }
    return std::nullopt;
}

void DropBox::skip(const DroppedFile& file) {
    skipped_.insert(file.path, file.look.stamp);
}

} // namespace ombrel
