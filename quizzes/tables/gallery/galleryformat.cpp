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
    for (int i = 0; i < slots.size(); ++i)
        if (slots[i].trimmed().isEmpty() || !QFileInfo(slots[i]).isFile())
            throw UserError(QStringLiteral("Imaginea %1 lipsește; alegeți o imagine pentru fiecare poziție.").arg(i + 1));
    CompressFiles(slots, package);
}

void readGallery(const QString &package, PackageFolder &folder, QStringList &names)
{
    Decomprim(package, folder.fresh(), names);
}

} // namespace zant::tables
