/*
 * Turns a list of picture paths into one package file and back. Writing checks the whole list
 * first and throws before CompressFiles is called, so a refused list leaves the package path
 * untouched. Reading hands all its work to the folder object.
 */
#include "quizzes/tables/gallery/galleryformat.h"

#include "shared/archive/packedarchive.h"
#include "shared/archive/workfolder.h"
#include "shared/core/errors.h"
#include "shared/kit/kitcore.h"

#include <QFileInfo>

namespace zant::tables {

QString galleryPackagePath(const QString &chosen)
{
    return kit::withExtension(chosen, kGalleryExt);
}

void writeGallery(const QStringList &slots, const QString &package)
{
    // Messages count slots from 1: a blank entry at index 2 is reported as picture 3. A path that
    // names a folder fails the isFile test too.
    for (int i = 0; i < slots.size(); ++i)
        if (slots[i].trimmed().isEmpty() || !QFileInfo(slots[i]).isFile())
            throw UserError(QStringLiteral("Imaginea %1 lipsește; alegeți o imagine pentru fiecare poziție.").arg(i + 1));
    // The package keeps each picture under its bare name: two of one name would
    // leave one picture at the next opening.
    const auto [first, second] = sharedMemberName(slots);
    if (first >= 0)
        throw UserError(QStringLiteral("Imaginile %1 și %2 au același nume de fișier (%3 și %4); galeria păstrează "
                                       "un singur fișier cu un nume. Redenumiți una dintre ele.")
                            .arg(first + 1)
                            .arg(second + 1)
                            .arg(slots[first], slots[second]));
    CompressFiles(slots, package);
}

void readGallery(const QString &package, PackageFolder &folder, QStringList &names)
{
    folder.unpackNames(package, names);
}

} // namespace zant::tables
