#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "settings/LiveSettings.h"

namespace ombrel {

// The run-time values the commands share, owned by the main window.
struct WindowState {
    QString currentFolder;     // as the folder tree reports it: "/" keeps its slash, others have none
    QString currentFile;       // the file the next single-file action works on
    QStringList selectedFiles; // full paths, in the order the user picked them
    QStringList carriedNames;  // names kept selected across folder changes and drops
    QString currentLevel = QStringLiteral("High");
    QString currentExt;
    bool currentIsProtected = false;
    bool restoreEnabled = false;

    QByteArray fileBuffer;
    qint32 fileBufferSize = 0;
    QString fileDate; // "mmddyyyy"

    QString keyFilePath;
    qint32 keyFileLength = 0;
    QString outputPath;
    // Where Save As starts and what it lists: set when restored content is kept for viewing.
    QString saveAsFolder;
    QString saveAsFilter;
    bool operationRunning = false; // a Standard Process or share-format run is under way
    bool closeRequested = false;   // the window was closed during that run: close after it
    int monitorState = 0;          // 0 idle, 1 folder monitor running, 2 stop requested
    bool disguiseActive = false;

    QString idleSince; // "hh:mm:ss" of the last user action
    LiveSettings live;
};

} // namespace ombrel
