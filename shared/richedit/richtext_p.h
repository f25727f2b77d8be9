#pragma once
// Internal helpers shared by the builder and the reader of the Qt mapping.

#include "shared/richedit/richtextmapping.h"

#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>

namespace zant::richtext {

// The properties of an element that Qt shows, in the model's terms. Comparing what an
// element would show with what Qt shows now tells which of them the user changed.
struct Visible {
    QString family;
    int pixelSize = 0;
    int style = 0;
    quint32 fg = 0xFF000000u;
    quint32 bg = 0; // 0: none
    TBaseline baseline = TBaseline::tbRegular;
    QString href;
    friend bool operator==(const Visible &, const Visible &) = default;
};

// What an element shows at a display scale (its font size times the scale).
Visible visibleOf(const TREElement &e, double scale = 1.0);
Visible visibleOf(const QTextCharFormat &fmt, const QFont &docFont);
void applyVisible(QTextCharFormat &fmt, const Visible &v);
// Takes into `e` each shown property that differs between `was` and `now`; a font size
// shown at a display scale is divided by it.
void applyVisibleChanges(TREElement &e, const Visible &was, const Visible &now, double scale = 1.0);
// A length of the model shown at a display scale, and back.
int shownLength(int modelLength, double scale);
int modelLength(double shownLength, double scale);
// Copies the formatting properties (not text, hints, tags, links or merge fields).
void copyFormatting(const TREElement &from, TREElement &to);

int nextProtoId();
using Proto = std::shared_ptr<const TREElement>;
Proto protoOf(const QTextFormat &fmt, int property);

QTextCharFormat runFormat(const Proto &run, double scale = 1.0);
QTextCharFormat objectFormat(const Proto &element, RichObjectKind kind, const QTextCharFormat &base);
QTextCharFormat breakCharFormat(const Proto &breakElement, double scale = 1.0);

Qt::Alignment qtAlignment(TAlignment a);
TAlignment modelAlignment(Qt::Alignment a);
// The block's margins packed as an element's Indent, in shown units or (divided by the
// display scale) in the model's.
int packedMargins(const QTextBlockFormat &bf, double scale = 1.0);

// The block format of a paragraph: `startBreak` is the break that starts it (null for the
// first), `first` its first element (null when empty), `endBreak` the break that ends it.
QTextBlockFormat paragraphFormat(const Proto &startBreak, const TREElement *first,
                                 const TREElement *endBreak, double scale = 1.0);

// True for characters of a run that Qt would take as structure or as a tab element.
inline bool isRawChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\r' || u == u'\n' || u == u'\t' || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}

} // namespace zant::richtext
