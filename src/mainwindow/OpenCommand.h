#pragma once

#include <QObject>

namespace ombrel {

class MainWindow;
class ProcessRun;

// File > Open: one file from anywhere becomes the current file and joins the Batch list.
class OpenCommand : public QObject {
    Q_OBJECT
public:
    OpenCommand(MainWindow& window, ProcessRun& run);

    void run();

private:
    MainWindow& window_;
    ProcessRun& run_;
};

} // namespace ombrel
