#pragma once

#include <QString>

namespace ombrel {

// What a file's name says about it.
struct Recognition {
    QString extension;   // after the first "." of the file name, lower case; empty without one
    bool hasDot = false; // false: the caller shows "Not a valid file"
    bool isProtected = false;
};

// The extension of a path: the text after the first "." of its file name, in lower case.
QString extensionOfPath(const QString& path, bool* hasDot = nullptr);
// The file name less its extension: the text before the first "." of the file name.
QString baseNameOfPath(const QString& path);
// The file name: the text after the last folder separator.
QString fileNameOfPath(const QString& path);

// A file is protected when its extension is the protected-file extension, "isf" or the strong
// files' extension.
Recognition recogniseProtectedFile(const QString& path, const QString& defExt);

} // namespace ombrel
