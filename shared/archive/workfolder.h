#pragma once
// The work folder "<cwd>/Temp/" and the package windows' own folders in it. "Temp"
// itself holds files that outlive any package (the textbook's working copy, outside
// programs' sheets); each window that opens packages (open-ended task, dictation,
// gallery) unpacks into a folder of its own under "Temp", which only that window
// empties. So opening a package never removes another window's files, and no package
// member lands on a file lying in "Temp" itself. A package being opened is unpacked
// into a new folder beside the window's and takes its place only once the window has
// read it whole, so a package that fails to open leaves the window's files as they
// were. A window holds its folders while it lives; the folders no running program
// holds (left by a program that was killed) are removed when a window makes one.

#include <QString>
#include <QStringList>

#include <functional>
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
    // Unpacks the package into a new folder of its own (the unpacked folder, replacing
    // one that still waits) and appends the full paths of what lies there, sorted by
    // name in upper case, to `listing`. The window's folder stays as it is until
    // keepUnpacked(). Unpacking is all or nothing: a refused or damaged package leaves
    // no unpacked folder, lists nothing and throws (IoError, FormatError of the
    // archive).
    void unpack(const QString &package, QStringList &listing);
    // As unpack, appending each member's bare name to `names` in the package's order.
    void unpackNames(const QString &package, QStringList &names);
    // The unpacked folder waiting to be kept, ending in "/"; empty when none waits.
    QString unpacked() const;
    // The unpacked folder becomes the window's folder: the window's folder, with all it
    // holds, is removed and path() names the unpacked one from now on. Nothing when no
    // unpacked folder waits.
    void keepUnpacked();
    // Removes the unpacked folder, with all it holds, when one waits.
    void dropUnpacked();

private:
    QString newFolder(FolderHold &hold);

    QString m_path; // without the trailing "/"
    std::unique_ptr<FolderHold> m_hold;
    QString m_unpacked; // without the trailing "/"
    std::unique_ptr<FolderHold> m_unpackedHold;
};

// Opens a package in a window: runs `open`, which unpacks it with folder.unpack (or
// unpackNames) and reads its members into the window, then keeps the unpacked folder.
// When `open` throws, the unpacked folder is dropped and the error rethrown: what the
// window's work refers to in its folder stays as it was.
void openPackage(PackageFolder &folder, const std::function<void()> &open);

} // namespace zant
