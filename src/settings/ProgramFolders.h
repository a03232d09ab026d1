#pragma once

#include <QString>

namespace ombrel {

// The program folder and the working folders and files beneath it.
class ProgramFolders {
public:
    explicit ProgramFolders(QString root);
    // OMBREL_HOME when set, else the folder of the executable.
    static ProgramFolders fromEnvironment();

    const QString& root() const { return root_; }
    QString data() const { return path(QStringLiteral("/Data")); }
    QString udata() const { return path(QStringLiteral("/UData")); }
    QString temp() const { return path(QStringLiteral("/temp")); }
    QString config() const { return path(QStringLiteral("/Config")); }
    QString configFile() const { return path(QStringLiteral("/Config/ombrel.cfg")); }
    QString counterFile() const { return path(QStringLiteral("/Config/cnt.cfg")); }
    QString pathsFile() const { return path(QStringLiteral("/Config/Paths.dat")); }
    QString recentFile() const { return path(QStringLiteral("/Config/Recent.dat")); }
    QString viewCopy() const { return path(QStringLiteral("/temp/zor.swp")); }
    // "records.txt" or "records.pdb" in the program folder itself.
    QString recordsFile(const QString& extension) const {
        return path(QStringLiteral("/records.") + extension);
    }
    QString path(const QString& literal) const { return root_ + literal; }

    // A shipped asset ("/sounds/s1.wav", "/filetypes.dat", ...): from the program folder, or
    // from beside the executable when the program folder lacks it.
    QString asset(const QString& literal) const;

    // Makes Data, UData, temp and Config (failures ignored) and makes Data visible again.
    void createFolders() const;
    // Hides Data from file managers and other users; undone by createFolders().
    void hideData() const;
    bool isDataHidden() const;

private:
    QString root_;
};

// The root of the default drive, used where a start folder is not yet chosen.
QString systemRoot();

} // namespace ombrel
