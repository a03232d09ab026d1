#pragma once

#include <QString>

namespace ombrel {

// Where the info box stands, in twips from the top and the left of the child-window area.
struct InfoBoxPosition {
    int top = 0;
    int left = 0;
};

// Reads "top,left" as stored in InfoBoxPos. Each part is read like a number at the start of
// a text (leading digits count, the rest is ignored); a text without a comma gives 0,0.
InfoBoxPosition parseInfoBoxPosition(const QString& stored);
// "top,left" as written at the end of the program.
QString infoBoxPositionText(const InfoBoxPosition& position);

} // namespace ombrel
