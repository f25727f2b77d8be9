#include "quizzes/tables/dictation/dictationformat.h"

#include "shared/archive/packedarchive.h"
#include "shared/core/errors.h"

#include <QFileInfo>

namespace zant::tables {

QString dictationTextPath(const QString &firstRecording)
{
    QString p = firstRecording;
    const int at = int(p.indexOf(QStringLiteral(".mp3"), 0, Qt::CaseSensitive));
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
    // The package keeps each file under its bare name: two of one name would leave
    // one recording at the next opening.
    const QStringList files{first, second, textFile};
    const auto [a, b] = sharedMemberName(files);
    if (a >= 0)
        throw UserError(QStringLiteral("Fișierele %1 și %2 au același nume; pachetul păstrează un singur fișier cu "
                                       "un nume. Redenumiți unul dintre ele.")
                            .arg(files[a], files[b]));
    CompressFiles(files, package);
}

DictationFiles dictationRoles(const QStringList &listing)
{
    if (listing.size() < 3)
        throw FormatError(QStringLiteral("Pachetul de dictare are %1 fișiere în loc de 3.").arg(listing.size()));
    // The writer names the text after the first recording: the member whose name is
    // made so from another's is the text, that other the first recording.
    for (const QString &text : listing) {
        const QString textName = QFileInfo(text).fileName();
        for (const QString &first : listing) {
            if (first == text || QFileInfo(dictationTextPath(first)).fileName() != textName)
                continue;
            for (const QString &second : listing)
                if (second != text && second != first)
                    return {first, text, second};
        }
    }
    // A package whose text is named otherwise: the roles of its sorted names.
    return {listing[0], listing[1], listing[2]};
}

} // namespace zant::tables
