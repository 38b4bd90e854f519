#pragma once

#include <QString>

namespace velmira {

// Where the program keeps its files. Every folder text ends with "/".
//
// ProgramDir is the home folder (--home, else the per-user data folder);
// the data folder comes from the "Videzi" alias in ProgramDir/aliases.ini.
class HomeFolders {
public:
    // The per-user data folder used when no --home is given.
    static QString DefaultHome();

    // Makes the home current: creates it when missing, registers the
    // "Videzi" alias and computes the data and image folders. Throws
    // AppError naming the folder and the cause when it cannot be created.
    static void SetHome(const QString& home);

    // Where the database of a home would be, found without creating or
    // changing anything (the alias read from its aliases.ini, if any).
    static QString DatabasePathFor(const QString& home);

    static QString ProgramDir();
    static QString DataDir();
    static QString ImagesDir();
    static QString DatabasePath();      // DataDir + "velmira.db"
    static QString DefaultBackupDir();  // ProgramDir + "Backup"
    static QString VelmiraIniPath();
    static QString SaleInfoIniPath();

    // The picture folder for a data folder: the sibling "Images" when the
    // data folder's own name is "Data" in any letter case, otherwise the
    // data folder itself.
    static QString ImagesDirFor(const QString& dataDir);

    // Creates a folder and its parents; throws AppError with the cause.
    static void MakeFolder(const QString& path);
};

}  // namespace velmira
