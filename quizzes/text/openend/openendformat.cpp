/*
 * Turns a task or an answer into a packed file and back. Writing goes through the disk: the rich
 * text is exported as RTF to a file, a list of files is made, and CompressFiles packs that list,
 * so the export has to come first. Reading unpacks into a folder and picks the audio and the text
 * from the listing by file name; a separate call appends the text to a document.
 */
#include "quizzes/text/openend/openendformat.h"

#include "shared/archive/packedarchive.h"
#include "shared/archive/workfolder.h"
#include "shared/core/errors.h"
#include "shared/core/paths.h"
#include "shared/core/textfile.h"
#include "shared/kit/kitcore.h"
#include "shared/richdoc/richquizdocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace zant::openend {

namespace {
bool isFile(const QString &path)
{
    return !path.trimmed().isEmpty() && QFileInfo(path).isFile();
}
} // namespace

QString taskPackagePath(const QString &chosen)
{
    return kit::withExtension(chosen, kTaskExt);
}

QString taskTextFile()
{
    return QDir::current().filePath(kTaskTextName);
}

QString recordingFile(const QString &folder)
{
    // Nothing is put between the two parts, so the folder has to end in "/": "/w" would give
    // "/wtemp.mp3".
    return folder + kRecordingName;
}

QString answerTextFile(const QString &folder)
{
    QString p = recordingFile(folder);
    // Drops ".mp3": "/w/temp.mp3" becomes "/w/temp", then "/w/temp.rte". The count fits only a
    // recording name with a four-character ending.
    p.chop(4);
    return p + QStringLiteral(".rte");
}

QString taskName(const QString &taskFileName)
{
    // max keeps the count from going negative, for which left() would return the whole string:
    // "Eseu.oeqz" has 9 characters and gives "Eseu", "abc" gives an empty name.
    const QString name = taskFileName.left(std::max<qsizetype>(0, taskFileName.size() - 5));
    if (!isBareName(name))
        throw UserError(QStringLiteral("Numele testului nu poate da numele unui fișier: \"%1\".").arg(taskFileName));
    return name;
}

QString answerPackagePath(const QString &folder, const QString &taskName)
{
    const QString dir = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return dir + taskName + kAnswerExt;
}

PackageMembers classifyMembers(const QStringList &listing)
{
    PackageMembers m;
    for (const QString &path : listing) {
        // A later match replaces an earlier one, and the two tests are independent: "a.mp3.rte"
        // fills both roles.
        const QString name = QFileInfo(path).fileName();
        if (name.contains(QLatin1String(".mp3")))
            m.audio = path;
        if (name.contains(QLatin1String(".rte")))
            m.text = path;
    }
    return m;
}

QStringList taskPackingList(const QString &audio, const QString &textFile)
{
    QStringList list;
    if (isFile(audio))
        list << audio;
    list << textFile;
    return list;
}

QStringList answerPackingList(const QString &folder)
{
    QStringList list;
    for (const QString &f : {recordingFile(folder), answerTextFile(folder)})
        if (isFile(f))
            list << f;
    return list;
}

QByteArray taskText(const RichQuizDocument &task)
{
    return toRtf(task);
}

QMap<QString, QByteArray> taskPackageForm(const RichQuizDocument &task, const QString &audio)
{
    QMap<QString, QByteArray> members;
    if (isFile(audio)) {
        // The archive names a member by the part of its path after the last "/" or "\".
        const QString name =
            audio.mid(std::max(audio.lastIndexOf(QLatin1Char('/')), audio.lastIndexOf(QLatin1Char('\\'))) + 1);
        QFile f(audio);
        members.insert(name, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray());
    }
    members.insert(kTaskTextName, taskText(task));
    return members;
}

QStringList writeTaskPackage(const RichQuizDocument &task, const QString &audio, const QString &package)
{
    // Opening the file here, before anything is written, shows that it can be read. Without the
    // check a vanished audio would just drop out of the packing list and the task would be saved
    // without it.
    if (!audio.trimmed().isEmpty() && !(isFile(audio) && QFile(audio).open(QIODevice::ReadOnly)))
        throw IoError(QStringLiteral("Înregistrarea testului nu poate fi citită (%1), așa că testul nu a fost salvat. "
                                     "Alegeți din nou înregistrarea.")
                          .arg(audio));
    const QString text = taskTextFile();
    saveWhole(text, taskText(task));
    const QStringList list = taskPackingList(audio, text);
    CompressFiles(list, package);
    return list;
}

QStringList writeAnswerPackage(const RichQuizDocument &answer, const QString &folder, const QString &package)
{
    // Saved before the list is made, since answerPackingList takes only files that exist.
    saveRtfFile(answerTextFile(folder), answer);
    const QStringList list = answerPackingList(folder);
    CompressFiles(list, package);
    return list;
}

PackageMembers unpackPackage(const QString &package, PackageFolder &folder, QStringList &listing)
{
    // The whole listing is classified, so paths the caller already had in it take part too.
    folder.unpack(package, listing);
    return classifyMembers(listing);
}

bool appendTextMember(const PackageMembers &members, RichQuizDocument &doc)
{
    if (!isFile(members.text))
        return false;
    appendRtfFile(members.text, doc);
    return true;
}

} // namespace zant::openend
