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

Visible visibleOf(const TREElement &e);
Visible visibleOf(const QTextCharFormat &fmt, const QFont &docFont);
void applyVisible(QTextCharFormat &fmt, const Visible &v);
// Takes into `e` each shown property that differs between `was` and `now`.
void applyVisibleChanges(TREElement &e, const Visible &was, const Visible &now);
// Copies the formatting properties (not text, hints, tags, links or merge fields).
void copyFormatting(const TREElement &from, TREElement &to);

int nextProtoId();
using Proto = std::shared_ptr<const TREElement>;
Proto protoOf(const QTextFormat &fmt, int property);

QTextCharFormat runFormat(const Proto &run);
QTextCharFormat objectFormat(const Proto &element, RichObjectKind kind, const QTextCharFormat &base);
QTextCharFormat breakCharFormat(const Proto &breakElement);

Qt::Alignment qtAlignment(TAlignment a);
TAlignment modelAlignment(Qt::Alignment a);
int packedMargins(const QTextBlockFormat &bf);

// The block format of a paragraph: `startBreak` is the break that starts it (null for the
// first), `first` its first element (null when empty), `endBreak` the break that ends it.
QTextBlockFormat paragraphFormat(const Proto &startBreak, const TREElement *first,
                                 const TREElement *endBreak);

// True for characters of a run that Qt would take as structure or as a tab element.
inline bool isRawChar(QChar c)
{
    const char16_t u = c.unicode();
    return u == u'\r' || u == u'\n' || u == u'\t' || u == 0x2029 || u == 0xFDD0 || u == 0xFDD1;
}

} // namespace zant::richtext
