// Zip extraction on arbitrary input: whatever the entries say, nothing may be
// written outside the target folder (checked over the whole scratch tree and
// beside it), no link may be created, a refusal or failure leaves the target as it
// was (empty), and the call must end with a result rather than a crash.
#include "fuzz/support/fuzzscratch.h"

#include "shared/core/paths.h"
#include "shared/fileutil/ziputil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cstdint>

using zant::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString dir = zant::fuzz::scratchRoot("unzip");
    const QString zip = dir + QStringLiteral("/in.zip");
    const QString out = dir + QStringLiteral("/out");
    {
        QFile f(zip);
        check(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        check(f.write(reinterpret_cast<const char *>(data), qint64(size)) == qint64(size));
    }
    static const QStringList beside = zant::fuzz::besideScratch(dir);
    const bool ok = zant::UnZipFile(zip, out);
    // Nothing anywhere in the scratch tree but the zip and the target folder's
    // contents, and nothing new beside the scratch folder.
    check(zant::fuzz::onlyInside(zant::fuzz::treeUnder(dir), {QStringLiteral("in.zip"), QStringLiteral("out")},
                                 QStringLiteral("out")));
    check(zant::fuzz::besideScratch(dir) == beside);
    QDirIterator it(out, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo fi(it.next());
        check(!fi.isSymLink());
        check(!fi.fileName().startsWith(QStringLiteral(".zant-")));
        check(ok);
    }
    check(zant::emptyFolder(out));
    return 0;
}
