#pragma once
// Small file and text helpers that the shell and the quiz windows share: folder
// listings (sorted by name in upper case, so every run lists alike), emptying a
// temporary folder and three-digit padding. The superscript exponents (ex, Evpow)
// are the evaluator's number rules, included here so there is one copy of them.

#include "shared/eval/numrules.h" // ex and Evpow, shared with the evaluator

#include <QString>
#include <QStringList>

namespace zant {

// Relative paths ("sub/name", "/" between parts) of every file under `folder`,
// sub-folders included; each folder's entries in name order, a sub-folder's files
// where the sub-folder comes. Links are skipped, so the walk stays inside the folder.
// Returns an empty list for a missing folder.
QStringList GetAllFilesInDir(const QString &folder);
// Appends sub + "/" + name for each of `names` to `result` (GetAllFilesInDir's step).
void addAll(QStringList &result, const QStringList &names, const QString &sub);

// Appends the name (no folder) of every file of `folder`, hidden ones included, in
// name order. Nothing is cleared. (The packed archive's ListFilePathsFromDir0
// appends full paths.)
void ListFileNamesFromDir0(const QString &folder, QStringList &list);
// Appends the name of every entry of `folder` that is not a plain folder: files,
// links, and folders that are hidden (leading ".") or read-only. Nothing is cleared.
void ListFileFromDir(const QString &folder, QStringList &list);

// Deletes the entries of `folder` whose names match the wildcard `mask` ("*.*" or
// "*" match every name; matching ignores case); matching sub-folders go too, with
// their content, when `includeFolders`. Links are removed, never followed. Refuses
// (does nothing) for an empty path, the root folder, the current directory itself
// and a folder that is a link; a missing folder is left alone. Failures to delete
// single entries are ignored, as the callers expect.
void DelFilesFromDir(const QString &folder, const QString &mask, bool includeFolders);

// The decimal digits of n padded with zeros to at least three (7 -> "007",
// -7 -> "-007", 1234 -> "1234").
QString inttostrM(int n);

} // namespace zant
