#pragma once

#include <QString>

namespace ombrel {

// The program's own way of showing content, for tools that list files: a protected file is
// restored for viewing only, a picture opens in a picture window.
class ContentViewer {
public:
    virtual ~ContentViewer() = default;
    virtual void viewProtectedFile(const QString& path) = 0;
    // False when the file is no picture the windows can show.
    virtual bool showPictureFile(const QString& path) = 0;
};

} // namespace ombrel
