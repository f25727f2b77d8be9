#pragma once
// The dictation package (".zdtl"): a packed file archive of the first recording, the
// second recording and the reference text (a rich quiz document named after the first
// recording with ".rte"). Readers unpack it into the work folder and know each member
// by its name (shared/archive/workfolder.h). Headless.

#include <QString>
#include <QStringList>

namespace zant::tables {

// The package filter of the dialogs.
inline const QString kDictationFilter = QStringLiteral("Arhiva *.zdtl|*.zdtl");

// The reference text's file: the first recording's path with its first ".mp3"
// (in lower case only) removed, then ".rte" appended ("lectia.wav" gives
// "lectia.wav.rte", "Lectia.MP3" gives "Lectia.MP3.rte"): packages made elsewhere
// name their text member so.
QString dictationTextPath(const QString &firstRecording);

// Packs first recording, second recording and text file, in this order, into the
// package, written whole. Throws UserError when a recording or the text file is
// missing, or when two of the files have one file name (the message names both;
// nothing is written), and IoError when writing fails (the old package stays).
void writeDictationPackage(const QString &first, const QString &second, const QString &textFile,
                           const QString &package);

struct DictationFiles {
    QString firstRecording; // entry 1
    QString textFile;       // entry 2
    QString secondRecording; // entry 3
};
// The roles of the members of a sorted listing: the text is the member named as
// dictationTextPath names it after another member, that one is the first recording and
// the next other member (in the listing's order) the second. A listing without such a
// pair gives its first three members, in order, the roles of the first recording, the
// text and the second recording. Throws FormatError when it holds fewer than three
// files.
DictationFiles dictationRoles(const QStringList &listing);

} // namespace zant::tables
