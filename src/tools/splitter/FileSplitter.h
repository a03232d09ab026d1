#pragma once

#include <QString>

#include "tools/splitter/PieceNames.h"
#include "tools/splitter/PieceOutput.h"
#include "tools/splitter/SplitResult.h"

namespace ombrel {

class ProgressSink;

// A data file checked and ready to be split.
struct SplitPlan {
    QString dataFile;
    qint64 size = 0;
};

// Two pieces checked and ready to be put back together.
struct RebuildPlan {
    PieceNames pieces;
    qint64 chlSize = 0;
    qint64 srcSize = 0;
    qint64 markerOffset = 0; // from 0, in the CHL piece
};

// Splits a data file into its CHL and SRC pieces and rebuilds it from them. Work goes in
// blocks, so memory stays small whatever the size. Outputs are written under temporary names
// and moved into place only when all of them are complete; a failure or an abort leaves
// nothing behind, and the files read are never changed.
//
// Each operation has two steps, so that the caller can ask for a name in between: prepare
// checks the input, then split or rebuild writes. Its log lines go to the sink;
// failures come back in the result for the caller to show.
class FileSplitter {
public:
    FileSplitter(ProgressSink& sink, ExistingTargetPolicy policy, PieceOutputFactory outputs = diskOutputs());

    // Logs "Data file loaded", or fails with "Invalid File. Process Aborted".
    SplitResult prepareSplit(const QString& dataFile, SplitPlan& plan);
    // Writes both pieces; logs "File saved as: ..." and "Done processing Zsplit".
    SplitResult split(const SplitPlan& plan, const PieceNames& pieces);

    // Logs "Source file loaded", checks both pieces and finds the marker.
    SplitResult prepareRebuild(const PieceNames& pieces, RebuildPlan& plan);
    // Writes the data file to target; logs "Finished rebuilding data file".
    SplitResult rebuild(const RebuildPlan& plan, const QString& target);

private:
    ProgressSink& sink_;
    ExistingTargetPolicy policy_;
    PieceOutputFactory outputs_;
};

} // namespace ombrel
