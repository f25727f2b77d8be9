// The packed-archive reader on arbitrary input. The first byte chooses whether the
// rest is taken as the archive file itself or as the decompressed contents (which
// the harness compresses, so the fuzzer reaches the field checks). Whatever the
// input, extraction must stay inside its folder, create only plain files with bare
// names, each name once, fail only with the program's own errors, and be all or
// nothing: a failure leaves the (empty) folder empty and lists no name.
#include "fuzz/support/fuzzinput.h"
#include "fuzz/support/fuzzscratch.h"

#include "shared/archive/packedarchive.h"
#include "shared/core/errors.h"
#include "shared/core/paths.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdint>
#include <zlib.h>

using zant::fuzz::check;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QString dir = zant::fuzz::scratchRoot("archive");
    const QString out = dir + QStringLiteral("/out/");
    QByteArray archive;
    if (data[0] & 1) {
        archive = zant::fuzz::inputBytes(data + 1, size - 1);
    } else {
        uLongf len = compressBound(uLong(size - 1));
        archive.resize(qsizetype(len));
        compress2(reinterpret_cast<Bytef *>(archive.data()), &len, data + 1, uLong(size - 1), 1);
        archive.resize(qsizetype(len));
    }
    static const QStringList beside = zant::fuzz::besideScratch(dir);
    QBuffer buf(&archive);
    buf.open(QIODevice::ReadOnly);
    QStringList names;
    bool failed = false;
    try {
        zant::readPackedArchive(buf, out, [&names](const QString &n) { names << n; });
    } catch (const zant::AppError &) {
        failed = true;
    }
    check(!failed || names.isEmpty());
    QStringList folded;
    for (const QString &n : names) {
        check(zant::isBareName(n) && !n.contains(QLatin1Char('\\')));
        folded << n.toCaseFolded();
    }
    folded.removeDuplicates();
    check(folded.size() == names.size());
    // Only the destination folder in the whole scratch tree, nothing new beside it,
    // and only plain files inside it.
    check(zant::fuzz::onlyInside(zant::fuzz::treeUnder(dir), {QStringLiteral("out")}, QStringLiteral("out")));
    check(zant::fuzz::besideScratch(dir) == beside);
    const auto inside = QDir(out).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &fi : inside) {
        check(fi.isFile() && !fi.isSymLink());
        check(!fi.fileName().startsWith(QStringLiteral(".zant-")));
        check(names.contains(fi.fileName()));
    }
    check(!failed || inside.isEmpty());
    check(zant::emptyFolder(out));
    return 0;
}
