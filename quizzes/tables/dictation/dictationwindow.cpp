#include "quizzes/tables/dictation/dictationwindow.h"

#include "shared/archive/workfolder.h"
#include "shared/kit/filesteps.h"
#include "shared/richedit/richeditor.h"

#include <QFileInfo>

namespace zant::tables {

DictationFiles openDictationPackage(const QString &package, PackageFolder &folder, QPlainTextEdit *listingBox,
                                    RichEditor *textBox)
{
    const DictationFiles files = dictationRoles(
        kit::unpackShowingListing(listingBox, [&](QStringList &listing) { folder.unpack(package, listing); }));
    if (QFileInfo::exists(files.textFile))
        textBox->LoadFromFile(files.textFile);
    return files;
}

} // namespace zant::tables
