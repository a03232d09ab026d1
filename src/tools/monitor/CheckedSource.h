#pragma once

#include <optional>

#include <QString>

#include "tools/monitor/FileLook.h"

namespace ombrel {

// A dropped file opened once, without following a link, and checked through that one
// descriptor: the engine reads from the same descriptor, so what is protected is what was
// checked. The file is removed only while its name still stands for it, unchanged.
class CheckedSource {
public:
    // Empty when path cannot be opened for reading (or has become a link).
    static std::optional<CheckedSource> open(const QString& path);

    CheckedSource(CheckedSource&& other) noexcept;
    CheckedSource& operator=(CheckedSource&& other) noexcept;
    CheckedSource(const CheckedSource&) = delete;
    CheckedSource& operator=(const CheckedSource&) = delete;
    ~CheckedSource();

    int descriptor() const { return descriptor_; }
    const QString& path() const { return path_; }
    // The file as the descriptor showed it when it was opened.
    const FileLook& look() const { return look_; }

    enum class Removal {
        Removed,
        Changed, // the name stands for another file now, or this one changed: it stays
        Failed,  // it could not be removed
    };
    struct RemovalResult {
        Removal outcome;
        QString reason; // why it stays
    };
    // Removes the file by its name after checking that the name still stands for this very
    // file, as long and as old as when it was opened.
    RemovalResult removeIfUnchanged() const;

private:
    CheckedSource(int descriptor, QString path, const FileLook& look);

    int descriptor_ = -1;
    QString path_;
    FileLook look_;
};

} // namespace ombrel
