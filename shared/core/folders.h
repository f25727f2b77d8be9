#pragma once
// The folder table: where each role keeps its textbook, resource lists, temporary
// files and configuration, and the folders every role shares (guides, help files,
// the unpacking folders). Every window asks this table for a folder instead of
// spelling the path itself.
//
// Each folder is built from the current directory with one spelling ("DUVuzi")
// and resolved without regard to case, so trees copied from a case-blind file
// system are found. A folder path ends in "/". The teacher's edition works on a
// copy of the student package nested one level deeper ("\DUVuzi\DUVuzi\").

#include "shared/core/role.h"

#include <QString>

namespace zant {

enum class Folder {
    Package,       // "\DUVuzi\DUVuzi\RsZT_E\" | "\DUVuzi\RsZT_E\": textbook, roster, logo
    PageResources, // Package + "res_PM\": on-page resources and "ResPM.txt"
    StudentMargin, // Package + "res_CME\" | the student's own folder: "ResCME.txt"
    TeacherMargin, // "\RODave\res_CMP\" (both roles): "ResCMP.txt"
    TempE,         // "\DUVuzi\DUVuzi\TempE\" | "\DUVuzi\TempE\": copies of opened resources
    TempP,         // "\RODave\TempP\" | none: the teacher's temporary files
    Config,        // "\DUVuzi\DUVuzi\ConfigFiles\" | "\DUVuzi\ConfigFiles\"
    Icons,         // Package + "icons\": the resource icons
    ExeS,          // Package + "ExeS\": outside programs
    StudentDirs,   // "\DUVuzi\DUVuzi\StudentDir\" | "\DUVuzi\StudentDir\": one folder per student
    Helps,         // "\RODave\Helps\" (both roles): the creators' guides
    HelpFiles,     // "\ZiDurerivi\HelpFiles\" (both roles): help documents
    Temp,          // "\Temp\" (both roles)
    TempoZip,      // "\TempoZip\" (both roles): unpacked program projects
};

// The folder of a role, ending in "/"; empty when the role has none (TempP for a
// student, a role folder for Role::None, the student's margin folder while
// studentDir is empty). studentDir is the student's own folder (the start form's
// nsdir); only StudentMargin of a student uses it.
QString folderPath(Folder folder, Role role, const QString &studentDir = {});
// The folder of the running program's role and student (from appContext()).
QString folderPath(Folder folder);
// A file or folder inside a folder of the running program, resolved without regard
// to case; empty when the folder is (see folderPath).
QString folderFile(Folder folder, const QString &name);
// The same for a given role.
QString folderFile(Folder folder, Role role, const QString &name);

// The main window's folder variables, each ending in "/".
struct MainFolders {
    QString DirResPgZT;
    QString DirResCmZTE;
    QString DirResCmZTP;
    QString Dirzpdf;
    QString DirTempE;
    QString DirTempP;
    QString aConfigDir;
};

// Fills the main window's folder variables for a role. Returns false and leaves
// them unchanged for Role::None. studentDir is the student's folder.
bool setDirZANTs(MainFolders &folders, Role role, const QString &studentDir);
// The teacher's textbook file, which the replace and take-back commands write.
QString teacherTextbookFile();

// A work folder the program fills and empties on its own (Temp, TempoZip), found
// without regard to case, made when missing, ending in "/". Nothing is ever
// written through a link: throws IoError, telling the user why, when a link has
// its place (under any spelling of its name), or when it is not a real folder
// strictly inside the current directory.
QString checkedWorkFolder(Folder folder);
// The same for a work folder given by its path (TempE, TempP).
QString checkedWorkFolder(const QString &folder);

// True when dir is a folder strictly inside the current directory (so emptying it
// can never reach the current directory itself or anything outside it).
bool insideCurrentDir(const QString &dir);

} // namespace zant
