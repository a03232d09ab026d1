#pragma once

#include <optional>

#include <QVariant>

#include "platform/Ui.h"

namespace ombrel {

// Qt's own file dialog writes the folders it visited into the user's "QtProject" settings
// (group FileDialog, keys history and lastVisited) whenever one closes, for every program
// built on Qt. While this object lives, a dialog may come and go; with no history kept, those
// keys are then put back as they were before, so that this program leaves no folder there.
class DialogHistoryRestorer {
public:
    explicit DialogHistoryRestorer(DialogHistory history);
    ~DialogHistoryRestorer();
    DialogHistoryRestorer(const DialogHistoryRestorer&) = delete;
    DialogHistoryRestorer& operator=(const DialogHistoryRestorer&) = delete;

private:
    bool restore_;
    // Nothing when the key was absent.
    std::optional<QVariant> history_;
    std::optional<QVariant> lastVisited_;
};

} // namespace ombrel
