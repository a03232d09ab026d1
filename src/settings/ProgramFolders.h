#pragma once

#include <QString>

namespace ombrel {

// The program folder and the working folders and files beneath it.
class ProgramFolders {
public:
    explicit ProgramFolders(QString root);
    // The one place that decides where the program keeps its folders; the window and the
    // command line both start from it. See choose().
    static ProgramFolders fromEnvironment();
    // home: OMBREL_HOME (empty when unset); executableFolder: the folder of the executable;
    // userDataFolder: the per-user data folder. home wins when given; the executable's folder
    // serves when it is writable and holds the shipped assets (a portable or build-tree
    // copy); otherwise the program is installed and keeps its folders per user.
    static ProgramFolders choose(const QString& home, const QString& executableFolder,
                                 const QString& userDataFolder);

    const QString& root() const { return root_; }
    // True when the folders live in the per-user data folder of an installed program.
    bool isPerUser() const { return perUser_; }
    // Where shipped assets are read from when the program folder lacks them.
    QString assetFolder() const;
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

    // Makes the program folder when missing (owner-only), then Data, UData, temp and Config
    // (failures ignored), and makes Data visible again.
    void createFolders() const;
    // Hides Data from file managers and other users; undone by createFolders().
    void hideData() const;
    bool isDataHidden() const;

private:
    QString root_;
    QString assets_; // empty: beside the running executable
    bool perUser_ = false;
};

// The root of the default drive, used where a start folder is not yet chosen.
QString systemRoot();

} // namespace ombrel
