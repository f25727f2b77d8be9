#pragma once
// The load and save steps the creators and players of the quiz files share: "Save As"
// with its cancelled message, the save-back to the path box's file, and unpacking a
// package with its listing shown in a list box once the window has read it.

#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace zant {
class PackageFolder;
}

namespace zant::kit {

// "Save As": the save dialog opens in folder, proposing proposedName, with filter; the
// chosen name gets ext by the extension rule (withExtension). A cancelled dialog says
// notSaved and gives an empty path: the caller writes nothing.
QString askSaveAs(QWidget *parent, const QString &folder, const QString &proposedName, const QString &filter,
                  const QString &ext, const QString &notSaved);

// The save-back ("Save ZANT"): write(path) writes the file named by the path box, then
// done is said and the window closes. A path box that is empty or holds only spaces
// refuses with noFile (IoError) before anything is written.
void saveBack(QWidget *window, const QLineEdit *pathBox, const QString &noFile,
              const std::function<void(const QString &path)> &write, const QString &done);

// Opens a package in a window (openPackage): unpack fills listing with the files it
// unpacked into the folder's unpacked folder, read reads them into the window. Once both
// succeeded the unpacked folder is kept and the listing shown in box, one path a line;
// when either throws, the error goes on and neither the folder nor the box changes.
QStringList openShowingListing(PackageFolder &folder, QPlainTextEdit *box,
                               const std::function<void(QStringList &listing)> &unpack,
                               const std::function<void(const QStringList &listing)> &read);

} // namespace zant::kit
