#pragma once

class QWidget;

namespace ombrel {

// Positions and sizes the program keeps in twips, 1440 to the inch.
int twipsToPixels(int twips, const QWidget* widget = nullptr);
int pixelsToTwips(int pixels, const QWidget* widget = nullptr);

} // namespace ombrel
