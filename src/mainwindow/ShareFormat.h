#pragma once

#include <QObject>

namespace ombrel {

class MainWindow;
class ProcessFile;
class ProcessRun;

// The Internet Share Format run: every selected file protected with the share key at "High"
// into an "isf" file that any copy of the program can restore; protected files are restored.
class ShareFormat : public QObject {
    Q_OBJECT
public:
    ShareFormat(MainWindow& window, ProcessRun& run, ProcessFile& file);

    void run();

private:
    MainWindow& window_;
    ProcessRun& run_;
    ProcessFile& file_;
    bool active_ = false;
};

} // namespace ombrel
