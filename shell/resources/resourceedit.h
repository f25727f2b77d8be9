#pragma once
// Changing the resource lists: the resource type lists of the editors, the margin
// extensions, replacing and deleting lines, drawing a new resource name, tidying the
// on-page folder, the lab links a reset keeps, and the margin add and delete with
// their files. Every list is written whole; a name taken from a box or a line is
// used as a file name only when it is a bare name. No widgets.

#include <QString>
#include <QStringList>

namespace zant::shell {

// The 41 items of the resource type lists ("label|masks"); the margin list differs
// from the on-page list in the school crossword item only. Item 36 is a separator.
const QStringList &resourceTypes(bool margin);
inline const QString kLinkType = QStringLiteral("InternetLinks|*.link");
inline const QString kTypeSeparator = QStringLiteral("------------------------------");
// What a link box holds until the address is typed over it.
inline const QString kLinkPrompt = QStringLiteral("https://www Introduceți un link HTML valid!");

// Margin files: the extension (text after the last ".", case-sensitive) must be one
// of the margin extensions; a name without extension is accepted.
bool marginExtensionAccepted(const QString &fileName);
const QStringList &marginExtensions();

// The message for a name that is not a bare file name.
QString badNameMessage(const QString &name);

// Puts an on-page line into the list: the last line with the same name (text before
// the first "(") goes, the line is appended. A line without "(" is just appended.
void AddToLBox3(QStringList &list, const QString &line);
// Deletes the last line equal to line; false when there is none.
bool deleteLastLine(QStringList &list, const QString &line);
// Deletes the last on-page line whose name (text before the first "(") is name.
bool deleteLastNamed(QStringList &list, const QString &name);

// The file an on-page line names: the text after its first ")", less a ":p"
// program parameter; empty for a line without ")".
QString pageLineFile(const QString &line);
// The file name a margin line names: its characters 6 to 105.
QString marginLineFile(const QString &line);
// A margin line: "p" + three-digit page + "\" + file part.
QString marginLine(int page, const QString &filePart);

// Draws "A" + n (n below 1000) from the program's generator until it is none of
// taken; empty when all 1000 names are taken.
QString drawResourceName(const QStringList &taken);

// The lines a reset of the on-page list keeps: those holding "menuitem" (lab links,
// written in lower case; the test is case-sensitive).
QStringList labLinkLines(const QStringList &lines);

// Deletes every plain file directly inside folder that no line of lines names
// (pageLineFile, compared exactly), except the list file itself. Links, folders and
// anything below them are left alone. Returns the names deleted.
QStringList tidyPageFolder(const QString &folder, const QStringList &lines, const QString &listFileName);

// Deletes the plain file name directly inside folder; a name that is not bare, a
// link or a folder is left alone. True when a file was deleted.
bool deleteResourceFile(const QString &folder, const QString &name);

// Deletes everything inside folder (files, links without following them, folders
// with their content) but the entry named keep. Refuses (false) an empty path, the
// root, the current directory and anything not strictly inside the current directory.
bool emptyFolderExcept(const QString &folder, const QString &keep);

// Copies a file whole to `to` (a temporary beside it replaces it only when every
// byte was copied; a link at `to` is replaced, never followed). Copying a file onto
// itself does nothing. Throws IoError.
void copyWhole(const QString &from, const QString &to);

// Writes the on-page list: in UTF-8 with a mark when utf8Mark, otherwise in the
// default code page, unless a line holds a character that code page lacks (then in
// UTF-8 with a mark, so nothing is lost). Throws IoError.
void writePageList(const QString &path, const QStringList &lines, bool utf8Mark);

enum class MarginAddResult { Added, AlreadyListed };
// The margin add of a file: the list is read again from listFile; a line equal to
// line already there gives AlreadyListed and changes nothing. Otherwise the source
// is copied to folder + name first, then the line is added (the list sorted when
// sorted is set) and the list written in UTF-8. `list` receives the list as read, and
// the new line when it was added. Throws IoError when the list cannot be read, the
// copy fails (nothing listed) or the list cannot be written (the list file keeps its
// old content), UserError (badNameMessage) when name is not a bare name.
MarginAddResult CopyFileZtE(const QString &source, const QString &folder, const QString &name, const QString &line,
                            const QString &listFile, QStringList &list, bool sorted);

} // namespace zant::shell
