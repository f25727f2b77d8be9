// Feeds arbitrary bytes to the gallery reader as a package: unpacked into a window's
// work folder under "Temp" of a scratch current directory, every member named in the list read back as
// a picture as the player does.
#include "shared/archive/workfolder.h"
#include "quizzes/tables/gallery/galleryformat.h"

#include "shared/core/errors.h"

#include "fuzz/support/fuzzinput.h"

#include <QDir>
#include <QFile>
#include <QImage>

using namespace zant;
using namespace zant::tables;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return zant::fuzz::withInputPackage(data, size, QStringLiteral("in.gim"), [](const QString &package) {
        QStringList names;
        PackageFolder work;
        try {
            readGallery(package, work, names);
        } catch (const AppError &) {
        }
        for (const QString &n : names) {
            if (n.contains(QLatin1Char('/')) || n.contains(QLatin1Char('\\')) || n == QLatin1String("..")
                || n.isEmpty())
                __builtin_trap();
            QImage img(work.unpacked() + n);
            (void)img.isNull();
        }
    });
}
