#pragma once
// The open-ended task's packages: the task package (".oeqz": the task's audio when one
// is attached, then "test.rte", the task text as RTF) and the answer package (".oeqs":
// the spoken answer "temp.mp3" when there is one, then "temp.rte", the answer as RTF),
// both packed file archives of bare-named members. Readers unpack a package into the
// window's own work folder and tell the members apart by their names, never by order or count.
// Headless.

#include "shared/rtf/rtf.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

namespace zant {
class PackageFolder;
class RichQuizDocument;
}

namespace zant::openend {

inline const QString kTaskExt = QStringLiteral(".oeqz");
inline const QString kAnswerExt = QStringLiteral(".oeqs");
// The filter of the task dialogs.
inline const QString kTaskFilter = QStringLiteral("Arhiva *.oeqz|*.oeqz");
// The task text is exported under this name into the current directory itself; the
// file stays there after saving.
inline const QString kTaskTextName = QStringLiteral("test.rte");
// The student's recording in the player's work folder.
inline const QString kRecordingName = QStringLiteral("temp.mp3");

// The package path for a chosen name: ".oeqz" appended unless the name holds ".oeqz"
// (compared with regard to case: "Eseu.OEQZ" becomes "Eseu.OEQZ.oeqz").
QString taskPackagePath(const QString &chosen);
// "<cwd>/test.rte".
QString taskTextFile();
// "<folder>/temp.mp3" and "<folder>/temp.rte" of a player's work folder (ending in "/").
QString recordingFile(const QString &folder);
QString answerTextFile(const QString &folder);

// The task name of a task file name (no folders): the name less its last five
// characters (its ".oeqz"). Throws UserError when what is left is not a usable bare
// file name.
QString taskName(const QString &taskFileName);
// folder + "/" + taskName + ".oeqs" (folder with or without its trailing "/").
QString answerPackagePath(const QString &folder, const QString &taskName);

// The roles of the unpacked members: the audio is the last path whose file name holds
// ".mp3", the text the last whose file name holds ".rte" (case-sensitive; the folder
// part is not looked at). Either is empty when no member matches.
struct PackageMembers {
    QString audio;
    QString text;
};
PackageMembers classifyMembers(const QStringList &listing);

// The task package's members: the audio file when it names an existing file, then the
// text file.
QStringList taskPackingList(const QString &audio, const QString &textFile);
// The answer package's members: the recording when it exists, then the answer text
// file when it exists, both in the player's work folder.
QStringList answerPackingList(const QString &folder);

// The task text as the package holds it (RTF).
QByteArray taskText(const RichQuizDocument &task);
// What writeTaskPackage would pack, by member name: the audio (when it names an existing
// file, read from it; nothing of it when it cannot be read) and "test.rte".
QMap<QString, QByteArray> taskPackageForm(const RichQuizDocument &task, const QString &audio);
// Exports the task to "test.rte" in the current directory and writes the package of
// the audio (when one is named) and that file, whole. Returns the members packed. Throws
// IoError when the audio named cannot be read (nothing is written then) or a file cannot
// be written; a package that was there stays as it was.
QStringList writeTaskPackage(const RichQuizDocument &task, const QString &audio, const QString &package);
// Exports the answer to "temp.rte" in the player's work folder and writes the package
// of the recording there (when it exists) and that file, whole. Returns the members
// packed. Throws IoError as writeTaskPackage.
QStringList writeAnswerPackage(const RichQuizDocument &answer, const QString &folder, const QString &package);

// Unpacks the package into a new folder beside the window's work folder
// (PackageFolder::unpack: kept by the caller once it has read the members), appends
// the sorted listing of that folder to `listing` and returns the members' roles. On a
// missing or damaged package nothing is listed and the error (IoError, FormatError)
// goes on.
PackageMembers unpackPackage(const QString &package, PackageFolder &folder, QStringList &listing);
// Appends the RTF of the text member to doc when the member exists; returns whether it
// did. Throws FormatError when the member is not RTF.
bool appendTextMember(const PackageMembers &members, RichQuizDocument &doc);

} // namespace zant::openend
