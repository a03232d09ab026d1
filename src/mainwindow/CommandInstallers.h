#pragma once

namespace ombrel {

class MainWindow;

// Each command family connects its actions to the window here; the window calls all of
// them once while it builds itself.
void installProcessCommands(MainWindow& window); // Standard Process, share format, Open, Restore
void installKeyFileCommands(MainWindow& window); // the key-file dialog and key-file mode
void installFileOperations(MainWindow& window);  // Copy, Move, Delete File(s), Properties

} // namespace ombrel
