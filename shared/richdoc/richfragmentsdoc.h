#pragma once
// The headless forms of the routines the quiz windows share on rich fragments: copying a
// range of one document into another, joining documents, trimming documents and memo lines,
// the two-digit marker numbers. The rich editor forms (shared/richedit/richfragments.h)
// call these on the editors' documents. None of them reports anything: a fragment that
// cannot be read is dropped.

#include "shared/richdoc/richquizdocument.h"

#include <QString>
#include <QStringList>

namespace zant {

// ---- LoadRED ------------------------------------------------------------------------------

// How the length of the copied range follows from p1 and p2.
enum class LoadRedLength {
    InclusiveAfter,  // p2 - p1 + 1 when p2 > p1, else 0 (most windows)
    AlwaysInclusive, // p2 - p1 + 1 always
    ExcludeLast,     // p2 - p1 when p2 > p1, else 0 (column-sorting player)
};

struct LoadRedOptions {
    LoadRedLength length = LoadRedLength::InclusiveAfter;
    // When set, the length is placed on this document's selection instead of the source's
    // (true-or-false windows: their own statement editor).
    RichQuizDocument *lengthOn = nullptr;
    // After the copy the target's selection is removed and the source loses the copied
    // range and the two positions after it (tick and odd-one-out windows), also when the
    // copy failed.
    bool cutFromSource = false;
    // Pictures lying right before the range's first position or right after its last one
    // are copied too (they count no position, so the plain-text range alone leaves them
    // out). copyRange always sets it.
    bool keepEndPictures = false;

    static LoadRedOptions inclusiveAfter() { return {}; }
    static LoadRedOptions alwaysInclusive() { return {LoadRedLength::AlwaysInclusive, nullptr, false, false}; }
    static LoadRedOptions excludeLast() { return {LoadRedLength::ExcludeLast, nullptr, false, false}; }
    static LoadRedOptions tick() { return {LoadRedLength::AlwaysInclusive, nullptr, true, false}; }
    static LoadRedOptions statement(RichQuizDocument *statementDoc)
    {
        return {LoadRedLength::AlwaysInclusive, statementDoc, false, false};
    }
};

// Clears the target, then puts into it a copy of the source's characters p1..p2 (plain-text
// positions) with their formats and pictures. The source keeps the selection (and has its
// runs cut at the range ends).
void LoadRED(RichQuizDocument &source, RichQuizDocument &target, int p1, int p2,
             const LoadRedOptions &options = {});

// ---- Marker reading ------------------------------------------------------------------------

// Position (0-based) of the first occurrence of marker in the document's plain text, -1 when
// none. The quiz files find their parts by markers; the first occurrence wins.
int Find(const RichQuizDocument &doc, const QString &marker);

// LoadRED(source, target, p1, p2, options) with the pictures at either end of the range
// kept, when p1 lies inside the text and the variant copies at least one position;
// otherwise the target is only cleared. An empty range (p2 = p1 - 1, or p2 = p1 with
// excludeLast) copies the pictures standing at p1, so a part that is only a picture
// keeps it. A range whose marker is missing, or whose ends are reversed, copies nothing:
// a damaged file gives empty parts, never a read outside the document. Returns whether
// something was copied.
bool copyRange(RichQuizDocument &source, RichQuizDocument &target, int p1, int p2,
               const LoadRedOptions &options);

// ---- MergeRED -----------------------------------------------------------------------------

// What MergeRED adds after the appended document.
enum class MergeTrailer {
    Blank,              // one blank (most windows)
    Nothing,            // true-or-false creator, multiple choice, idea-order creator
    BlankAndLineBreak,  // static crossword player
};

// Appends the whole source document (tidied) to the target, then the trailer. When the
// target was not empty, the source's tab carrier stays between the two, invisible.
void MergeRED(RichQuizDocument &source, RichQuizDocument &target, MergeTrailer trailer = MergeTrailer::Blank);

// ---- Clean-ups ----------------------------------------------------------------------------

// Removes trailing elements without text (line breaks, pictures, bullets, empty runs, ...).
// Inactive: the windows whose namesake does nothing. KeepPictures stops at a trailing
// picture (a picture that ends a fragment is content, not padding).
enum class DddMode { Active, Inactive, KeepPictures };
void DDD(RichQuizDocument &doc, DddMode mode = DddMode::Active);

// Removes the last element, whatever it is; nothing when empty.
void AAA(RichQuizDocument &doc);

// n with at least two digits: "07", "10", "123". Every n below 10 gets the "0", negative
// numbers too: "0-3".
QString IntToStrM(int n);

// trimRC: every double blank becomes one (one pass: n blanks become ceil(n/2)); then, with
// Full, an editor whose text is only blanks and control characters is cleared, pictures
// included. CollapseOnly: the association windows (first step only).
enum class TrimRcMode { Full, CollapseOnly };
void trimRC(RichQuizDocument &doc, TrimRcMode mode = TrimRcMode::Full);

// The lines that are not empty once leading and trailing blanks and control characters are
// removed, in order and unchanged.
QStringList MemoClearVids(const QStringList &lines);

// Text with leading and trailing characters up to the blank (control characters included)
// removed, as the windows' trimming does.
QString TrimControls(const QString &s);

} // namespace zant
