#include "quizzes/tables/dictation/dictationpackage.h"

#include "shared/archive/packedarchive.h"
#include "shared/core/errors.h"
#include "shared/core/paths.h"
#include "shared/fileutil/fileutil.h"

#include <QDir>
#include <QFileInfo>

namespace zant::tables {

QString dictationTextPath(const QString &firstRecording)
{
    QString p = firstRecording;
    const int at = int(p.indexOf(QStringLiteral(".mp3"), 0, Qt::CaseInsensitive));
    if (at >= 0)
        p.remove(at, 4);
    return p + QStringLiteral(".rte");
}

void writeDictationPackage(const QString &first, const QString &second, const QString &textFile,
                           const QString &package)
{
    for (const QString &f : {first, second, textFile})
        if (f.trimmed().isEmpty() || !QFileInfo(f).isFile())
            throw UserError(QStringLiteral("Alegeți ambele înregistrări înainte de salvare (lipsește %1).")
                                .arg(f.trimmed().isEmpty() ? QStringLiteral("o înregistrare") : QFileInfo(f).fileName()));
    CompressFiles({first, second, textFile}, package);
}

QString workFolder()
{
    return resolveCase(appPath(QStringLiteral("\\Temp\\")));
}

void unpackToWorkFolder(const QString &package, QStringList &listing)
{
    const QString folder = workFolder();
    QDir().mkpath(folder);
    DelFilesFromDir(folder, QStringLiteral("*.*"), true);
    try {
        Descomprimir(package, folder);
    } catch (...) {
        ListFilePathsFromDir0(folder, listing);
        throw;
    }
    ListFilePathsFromDir0(folder, listing);
}

DictationFiles dictationRoles(const QStringList &listing)
{
    if (listing.size() < 3)
        throw FormatError(QStringLiteral("Pachetul de dictare are %1 fișiere în loc de 3.").arg(listing.size()));
    return {listing[0], listing[1], listing[2]};
}

} // namespace zant::tables
