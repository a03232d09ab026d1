#pragma once

#include <QObject>

namespace ombrel {

struct CommandContext;

// Copy and Move into the program's "UData" folder, Delete File(s) and Properties, all
// working on the Batch list's selection.
class FileOperations : public QObject {
    Q_OBJECT
public:
    explicit FileOperations(CommandContext& context);

    void copyToUData();
    void moveToUData();
    void deleteSelected();
    void showProperties();

private:
    // Copy, and with deleteSource a move: the source goes only once its copy is whole.
    void transferToUData(bool deleteSource);

    CommandContext& ctx_;
};

} // namespace ombrel
