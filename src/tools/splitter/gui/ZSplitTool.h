#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include "tools/splitter/SplitResult.h"

namespace ombrel {

class FileSplitter;
class SplitWindow;
struct CommandContext;

// Tools > Z Split: opens the splitter window and carries out its buttons. "Do" splits the
// chosen file into its CHL and SRC pieces, or rebuilds the data file when the chosen file is
// an SRC piece; the names come from the save dialog until the user gives a free one or stops.
class ZSplitTool : public QObject {
    Q_OBJECT
public:
    explicit ZSplitTool(CommandContext& context);

    void show();

private:
    void open();
    void reset();
    void doChosenFile();
    void closeWindow();

    void split(const QString& dataFile);
    void rebuild(const QString& sourcePiece);
    // Asks for a name until one is given; empty when the user chose to abort.
    QString askName(const QString& title, const QString& folder);
    // Shows how a write ended; false when the user should name another target.
    bool reportWrite(const SplitResult& result);
    void reportFailure(const SplitResult& result);
    // The end of every "Do": the file is let go and the light shows idle again.
    void finish();
    ExistingTargetPolicy existingTargetPolicy();

    CommandContext& ctx_;
    QPointer<SplitWindow> window_;
};

} // namespace ombrel
