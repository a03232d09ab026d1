#pragma once

#include <QObject>

namespace ombrel {

struct CommandContext;

// File > Record Protection: protects records.txt into records.pdb, or turns records.pdb back,
// after the user has settled a conflict between the two. The shutdown calls it directly (see
// Shutdown::recordsProtectionDue) when it finds an unprotected records file.
class RecordsCommand : public QObject {
    Q_OBJECT
public:
    explicit RecordsCommand(CommandContext& context);

    void run();

private:
    // Asks until one file or none is left; false when the command ends here.
    bool settleConflict();

    CommandContext& ctx_;
};

} // namespace ombrel
