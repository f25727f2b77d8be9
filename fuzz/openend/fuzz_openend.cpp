// Feeds arbitrary bytes to the open-ended task's reader as a package: unpacked into
// a window's work folder under "Temp" of a scratch current directory, the members told apart by name and
// the text member imported as RTF into a document, as the player and the creator do.
#include "quizzes/text/openend/openendformat.h"
#include "shared/archive/workfolder.h"
#include "shared/core/errors.h"
#include "shared/richdoc/richquizdocument.h"

#include "fuzz/support/fuzzinput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace zant;
using namespace zant::openend;

namespace {
bool insideWorkFolder(const QString &path, PackageFolder &work)
{
    const QString folder = QDir(work.unpacked()).canonicalPath() + QLatin1Char('/');
    const QFileInfo info(path);
    return info.canonicalFilePath().startsWith(folder) && !info.isSymLink();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return zant::fuzz::withInputPackage(data, size, QStringLiteral("in.oeqz"), [](const QString &package) {
        QStringList listing;
        PackageMembers members;
        PackageFolder work;
        try {
            members = unpackPackage(package, work, listing);
        } catch (const AppError &) {
            members = classifyMembers(listing);
        }
        for (const QString &p : listing)
            if (!insideWorkFolder(p, work))
                __builtin_trap();
        if (!members.audio.isEmpty() && !listing.contains(members.audio))
            __builtin_trap();
        if (!members.text.isEmpty() && !listing.contains(members.text))
            __builtin_trap();
        RichQuizDocument doc;
        try {
            appendTextMember(members, doc);
        } catch (const AppError &) {
        }
        (void)doc.GetAsText();
        // Nothing may reach the scratch folder beside the work folder.
        const QStringList beside = QDir(zant::fuzz::scratchCurrentDir().path())
                                       .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
        for (const QString &n : beside)
            if (n != QLatin1String("in.oeqz") && n != QLatin1String("Temp"))
                __builtin_trap();
    });
}
