#pragma once
// The folder table of the main window: where each role keeps its textbook,
// resource lists, temporary files and configuration. Every folder is built from
// the current directory with one spelling ("DUVuzi") and resolved without regard
// to case, so trees copied from a case-blind file system are found.

#include <QString>

namespace zant::shell {

struct MainFolders {
    QString DirResPgZT;
    QString DirResCmZTE;
    QString DirResCmZTP;
    QString Dirzpdf;
    QString DirTempE;
    QString DirTempP;
    QString aConfigDir;
};

// Folders of a role, each ending in "/". Returns false and leaves folders unchanged
// for a role other than "rivovore" and "zeri". nsdir is the student's folder.
bool setDirZANTs(MainFolders &folders, const QString &role, const QString &nsdir);
// The textbook folder of a role (empty for another role).
QString textbookFolder(const QString &role);
// The teacher's textbook file, which the replace and take-back commands write.
QString teacherTextbookFile();

// True when dir is a folder strictly inside the current directory (so emptying it
// can never reach the current directory itself or anything outside it).
bool insideCurrentDir(const QString &dir);

} // namespace zant::shell
