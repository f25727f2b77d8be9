#pragma once
// The work folder "<cwd>/Temp/" and the package windows' own folders in it. "Temp"
// itself holds files that outlive any package (the textbook's working copy, outside
// programs' sheets); each window that opens packages (open-ended task, dictation,
// gallery) unpacks into a folder of its own under "Temp", which only that window
// empties. So opening a package never removes another window's files, and no package
// member lands on a file lying in "Temp" itself. A window holds its folder while it
// lives; the folders no running program holds (left by a program that was killed)
// are removed when a window makes its folder.

#include <QString>
#include <QStringList>

#include <memory>

namespace zant {

class FolderHold;

// The work folder: "<cwd>/Temp/" (found without regard to case), ending in "/".
QString workFolder();

// A package window's own folder "<work folder>/pak-XXXXXX/" (a name no other holds),
// made at its first use, held while the object lives and removed, with everything
// in it, when the object goes. Making it first removes the folders of that form
// that no running program holds.
class PackageFolder {
public:
    PackageFolder();
    ~PackageFolder();
    PackageFolder(const PackageFolder &) = delete;
    PackageFolder &operator=(const PackageFolder &) = delete;

    // The folder, ending in "/"; made (with the work folder) when missing. Throws
    // IoError when the work folder is not a real folder strictly inside the current
    // directory (a link to elsewhere, a file) or the folder cannot be made.
    QString path();
    // Empties the folder (links are removed, never followed) and returns its path.
    // Throws as path(), deleting nothing.
    QString fresh();
    // Empties the folder, unpacks the package into it and appends the full paths of
    // what lies there, sorted by name in upper case, to `listing`. Unpacking is all or
    // nothing: a refused or damaged package leaves the folder empty, lists nothing and
    // throws (IoError, FormatError of the archive).
    void unpack(const QString &package, QStringList &listing);

private:
    QString m_path; // without the trailing "/"
    std::unique_ptr<FolderHold> m_hold;
};

} // namespace zant
