// Feeds arbitrary bytes to the dictation reader as a package: unpacked into a window's
// work folder under "Temp" of a scratch current directory, the roles taken from the listing, the text
// read as a rich document and marked against a fixed student text with TDiff.
#include "quizzes/tables/dictation/dictationmarking.h"
#include "quizzes/tables/dictation/dictationformat.h"
#include "shared/archive/workfolder.h"

#include "shared/core/errors.h"
#include "shared/richdoc/richquizdocument.h"

#include "fuzz/support/fuzzinput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace zant;
using namespace zant::tables;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    return zant::fuzz::withInputPackage(data, size, QStringLiteral("in.zdtl"), [](const QString &package) {
        QStringList listing;
        DictationFiles files;
        PackageFolder work;
        try {
            work.unpack(package, listing);
            files = dictationRoles(listing);
        } catch (const AppError &) {
            return;
        }
        for (const QString &p : listing)
            if (!QFileInfo(p).absoluteFilePath().startsWith(QDir(work.unpacked()).absolutePath()))
                __builtin_trap();
        RichQuizDocument text;
        try {
            text.LoadFromFile(files.textFile);
        } catch (const AppError &) {
            return;
        }
        const QString reference = normaliseDictation(plainLines(text.GetAsText()).mid(0, 50));
        TDiff diff;
        if (!diff.Execute(reference.left(3000), QStringLiteral("Ana are mere. Ion < are pere. ")))
            __builtin_trap();
        const TDiffStats s = diff.DiffStats();
        if (s.matches + s.adds + s.deletes + s.modifies != diff.Count())
            __builtin_trap();
        (void)dictationRuns(diff, DictationSide::Student);
        (void)dictationRuns(diff, DictationSide::Reference);
    });
}
