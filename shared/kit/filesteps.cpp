/*
 * Wraps the file steps that the quiz windows share: choosing a name to save under, writing back to
 * the named file, and opening a package. The actual reading and writing is passed in as functions,
 * and an error they throw goes on to the caller.
 */
#include "shared/kit/filesteps.h"

#include "shared/archive/workfolder.h"
#include "shared/core/errors.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace zant::kit {

QString askSaveAs(QWidget *parent, const QString &folder, const QString &proposedName, const QString &filter,
                  const QString &ext, const QString &notSaved)
{
    const QString path = askSaveFileName(parent, {FileDialogKind::Save, QString(), folder, proposedName, filter}, ext);
    if (path.isEmpty())
        showMessage(parent, notSaved);
    return path;
}

void saveBack(QWidget *window, const QLineEdit *pathBox, const QString &noFile,
              const std::function<void(const QString &path)> &write, const QString &done)
{
    const QString path = pathBox->text();
    if (path.trimmed().isEmpty())
        throw IoError(noFile);
    // A throw here skips the message and the close, so the window stays open with its work.
    write(path);
    showMessage(window, done);
    window->close();
}

QStringList openShowingListing(PackageFolder &folder, QPlainTextEdit *box,
                               const std::function<void(QStringList &listing)> &unpack,
                               const std::function<void(const QStringList &listing)> &read)
{
    QStringList listing;
    openPackage(folder, [&] {
        unpack(listing);
        // read may be empty; it runs inside openPackage's step, so its failure counts as a failed
        // opening.
        if (read)
            read(listing);
    });
    box->setPlainText(listing.join(QLatin1Char('\n')));
    return listing;
}

} // namespace zant::kit
