#pragma once
// The load and save steps the creators and players of the quiz files share: "Save As"
// with its cancelled message, the save-back to the path box's file, and unpacking a
// package with its listing shown in a list box.

#include <QString>
#include <QStringList>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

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

// Runs unpack, which fills listing with the files it unpacked, and shows the listing in
// box, one path a line, also when unpacking fails part way (the error then goes on).
QStringList unpackShowingListing(QPlainTextEdit *box, const std::function<void(QStringList &listing)> &unpack);

} // namespace zant::kit
