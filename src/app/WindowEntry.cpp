/*
 * Exports the C entry point that hands the file list to runWindow.
 */
#include "app/WindowEntry.h"

#include "mainwindow/RunWindow.h"

int ombrel_run_window(int argc, char** argv, const QStringList* files) {
    return ombrel::runWindow(argc, argv, *files);
}
