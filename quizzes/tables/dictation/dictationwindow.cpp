/*
 * Unpacks a dictation package, works out from its listing which file has which role, and loads the
 * reference text into the box last. The second lambda sets files, captured by reference, so the
 * roles are still there to return afterwards.
 */
#include "quizzes/tables/dictation/dictationwindow.h"

#include "shared/archive/workfolder.h"
#include "shared/kit/filesteps.h"
#include "shared/richdoc/richquizdocument.h"
#include "shared/richedit/richeditor.h"

#include <QFileInfo>

namespace zant::tables {

DictationFiles openDictationPackage(const QString &package, PackageFolder &folder, QPlainTextEdit *listingBox,
                                    RichEditor *textBox)
{
    DictationFiles files;
    kit::openShowingListing(
        folder, listingBox, [&](QStringList &listing) { folder.unpack(package, listing); },
        [&](const QStringList &listing) {
            files = dictationRoles(listing);
            // Read once in full before the text box gives up what it shows.
            if (QFileInfo::exists(files.textFile))
                RichQuizDocument().LoadFromFile(files.textFile);
        });
    // A package without a text file leaves the box as it was.
    if (QFileInfo::exists(files.textFile))
        textBox->LoadFromFile(files.textFile);
    return files;
}

} // namespace zant::tables
