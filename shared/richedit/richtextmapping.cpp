#include "shared/richedit/richtextmapping.h"

#include "shared/core/numtext.h"
#include "shared/richedit/richtext_p.h"

#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <array>
#include <atomic>
#include <climits>
#include <cmath>

namespace zant {

// ---- RichTextMap ------------------------------------------------------------------------

void RichTextMap::add(int qtStart, Category c)
{
    m_start.push_back(qtStart);
    m_cat.push_back(c);
}

void RichTextMap::clear()
{
    m_start.clear();
    m_cat.clear();
    m_total = 0;
}

int RichTextMap::toQt(TextPoint p, bool selectionEnd) const
{
    if (!p.isValid() || p.element >= count())
        return -1;
    const int s = qtStart(p.element);
    switch (m_cat[size_t(p.element)]) {
    case Category::Text: return s + std::clamp(p.index, 0, qtEnd(p.element) - s);
    case Category::Break: return p.index > 0 ? s + 1 : s;
    case Category::Object: return selectionEnd ? s + 1 : s;
    }
    return s;
}

TextPoint RichTextMap::fromQt(int pos, bool selectionEnd) const
{
    if (m_start.empty())
        return {};
    pos = std::clamp(pos, 0, m_total);
    int probe = pos;
    if (selectionEnd) {
        if (pos == 0)
            return {0, 0};
        probe = pos - 1;
    }
    // The last element starting at or before probe.
    auto it = std::upper_bound(m_start.begin(), m_start.end(), probe);
    const int i = it == m_start.begin() ? 0 : int(it - m_start.begin()) - 1;
    const int s = qtStart(i);
    switch (m_cat[size_t(i)]) {
    case Category::Text: return {i, std::clamp(pos - s, 0, qtEnd(i) - s)};
    case Category::Break: return {i, pos > s ? 2 : 0};
    case Category::Object: return {i, 0};
    }
    return {i, 0};
}

namespace richtext {

// ---- Formats ----------------------------------------------------------------------------

static TBaseline baselineOf(QTextCharFormat::VerticalAlignment a)
{
    if (a == QTextCharFormat::AlignSuperScript)
        return TBaseline::tbSuperScript;
    if (a == QTextCharFormat::AlignSubScript)
        return TBaseline::tbSubscript;
    return TBaseline::tbRegular;
}

int shownLength(int modelLength, double scale)
{
    if (scale == 1.0 || modelLength <= 0)
        return modelLength;
    return int(std::clamp<double>(std::lround(modelLength * scale), 1.0, double(INT_MAX / 2)));
}

int modelLength(double shownLength, double scale)
{
    const double v = scale == 1.0 ? shownLength : shownLength / scale;
    return int(std::clamp<double>(std::lround(v), double(INT_MIN / 2), double(INT_MAX / 2)));
}

Visible visibleOf(const TREElement &e, double scale)
{
    Visible v;
    v.family = e.FontName().isEmpty() ? DefaultFontName() : e.FontName();
    v.pixelSize = shownLength(e.FontSize() > 0 ? e.FontSize() : 8, scale);
    v.style = e.FontStyle();
    v.fg = quint32(e.TextColorC());
    v.bg = e.ColorC() ? quint32(e.ColorC()) : (e.Highlight() ? 0xFFFFFF00u : 0u);
    v.baseline = e.Baseline();
    v.href = e.URL();
    return v;
}

Visible visibleOf(const QTextCharFormat &fmt, const QFont &docFont)
{
    Visible v;
    const QFont f = fmt.font().resolve(docFont);
    v.family = f.family();
    // The mapping sets pixel sizes only; a point size was set later by a font tool and wins.
    if (fmt.hasProperty(QTextFormat::FontPointSize))
        v.pixelSize = int(Round(fmt.doubleProperty(QTextFormat::FontPointSize) * 4.0 / 3.0));
    else if (fmt.hasProperty(QTextFormat::FontPixelSize))
        v.pixelSize = fmt.intProperty(QTextFormat::FontPixelSize);
    else
        v.pixelSize = docFont.pixelSize() > 0 ? docFont.pixelSize() : int(Round(docFont.pointSizeF() * 4.0 / 3.0));
    v.style = (f.bold() ? fsBold : 0) | (f.italic() ? fsItalic : 0) | (f.underline() ? fsUnderline : 0)
        | (f.strikeOut() ? fsStrikeOut : 0);
    const QBrush fg = fmt.foreground();
    v.fg = fg.style() == Qt::NoBrush ? 0xFF000000u : quint32(fg.color().rgba());
    const QBrush bg = fmt.background();
    v.bg = bg.style() == Qt::NoBrush ? 0u : quint32(bg.color().rgba());
    v.baseline = baselineOf(fmt.verticalAlignment());
    v.href = fmt.anchorHref();
    return v;
}

// Only what differs from a plain font is set (the document's default font is plain), so
// formats stay small; reading resolves the rest against that default.
void applyVisible(QTextCharFormat &fmt, const Visible &v)
{
    fmt.setFontFamilies(QStringList{v.family});
    fmt.setProperty(QTextFormat::FontPixelSize, v.pixelSize);
    if (v.style & fsBold)
        fmt.setFontWeight(QFont::Bold);
    if (v.style & fsItalic)
        fmt.setFontItalic(true);
    if (v.style & fsUnderline)
        fmt.setFontUnderline(true);
    if (v.style & fsStrikeOut)
        fmt.setFontStrikeOut(true);
    fmt.setForeground(QColor::fromRgba(v.fg));
    if (v.bg)
        fmt.setBackground(QColor::fromRgba(v.bg));
    if (v.baseline == TBaseline::tbSuperScript)
        fmt.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (v.baseline == TBaseline::tbSubscript)
        fmt.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    if (!v.href.isEmpty()) {
        fmt.setAnchor(true);
        fmt.setAnchorHref(v.href);
    }
}

void applyVisibleChanges(TREElement &e, const Visible &was, const Visible &now, double scale)
{
    if (was.family != now.family)
        e.SetFontName(now.family);
    if (was.pixelSize != now.pixelSize)
        e.SetFontSize(std::max(1, modelLength(now.pixelSize, scale)));
    if (was.style != now.style)
        e.SetFontStyle(now.style);
    if (was.fg != now.fg)
        e.SetTextColorC(now.fg);
    if (was.bg != now.bg) {
        if (now.bg == 0)
            e.SetHighlight(false);
        e.SetColorC(now.bg);
    }
    if (was.baseline != now.baseline)
        e.SetBaseline(now.baseline);
    if (was.href != now.href)
        e.SetURL(now.href);
}

void copyFormatting(const TREElement &from, TREElement &to)
{
    to.SetAlignment(from.Alignment());
    to.SetBaseline(from.Baseline());
    to.SetBulletIndent(from.BulletIndent());
    to.SetColorC(quint32(from.ColorC()));
    to.SetTextColorC(quint32(from.TextColorC()));
    to.SetFontName(from.FontName());
    to.SetFontSize(from.FontSize());
    to.SetFontStyle(from.FontStyle());
    to.SetHighlight(from.Highlight());
    to.SetIndent(from.Indent());
}

int nextProtoId()
{
    static std::atomic<int> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

Proto protoOf(const QTextFormat &fmt, int property)
{
    const QVariant v = fmt.property(property);
    if (!v.isValid())
        return nullptr;
    return v.value<RichElementRef>().element;
}

// The char format showing a visible format, from a small cache: documents use few formats.
static QTextCharFormat shownFormat(const Visible &v)
{
    struct Entry {
        Visible v;
        QTextCharFormat f;
    };
    thread_local std::array<Entry, 8> cache;
    thread_local int next = 0;
    for (const Entry &e : cache)
        if (e.f.isValid() && e.v == v)
            return e.f;
    Entry &e = cache[size_t(next)];
    next = (next + 1) % int(cache.size());
    e.v = v;
    e.f = QTextCharFormat();
    applyVisible(e.f, v);
    return e.f;
}

QTextCharFormat runFormat(const Proto &run, double scale)
{
    QTextCharFormat f = shownFormat(visibleOf(*run, scale));
    f.setProperty(RichFormat::RunProto, QVariant::fromValue(RichElementRef{run}));
    f.setProperty(RichFormat::RunProtoId, nextProtoId());
    return f;
}

QTextCharFormat objectFormat(const Proto &element, RichObjectKind kind, const QTextCharFormat &base)
{
    QTextCharFormat f = base;
    f.setObjectType(RichObjectType);
    f.setProperty(RichFormat::ObjectKind, int(kind));
    f.setProperty(RichFormat::ObjectProto, QVariant::fromValue(RichElementRef{element}));
    f.setProperty(RichFormat::ObjectProtoId, nextProtoId());
    // Text-like objects sit on the baseline (unless the run is raised or lowered); pictures
    // stand on it.
    const bool textLike = kind != RichObjectKind::Element || element->kind() == ElementKind::Bullet;
    if (textLike && f.verticalAlignment() == QTextCharFormat::AlignNormal)
        f.setVerticalAlignment(QTextCharFormat::AlignBaseline);
    return f;
}

QTextCharFormat breakCharFormat(const Proto &breakElement, double scale)
{
    QTextCharFormat f = shownFormat(visibleOf(*breakElement, scale));
    f.setProperty(RichFormat::ObjectProto, QVariant::fromValue(RichElementRef{breakElement}));
    f.setProperty(RichFormat::ObjectProtoId, nextProtoId());
    return f;
}

Qt::Alignment qtAlignment(TAlignment a)
{
    switch (a) {
    case TAlignment::taRightJustify: return Qt::AlignRight | Qt::AlignAbsolute;
    case TAlignment::taCenter: return Qt::AlignHCenter;
    case TAlignment::taLeftJustify: break;
    }
    return Qt::AlignLeft | Qt::AlignAbsolute;
}

TAlignment modelAlignment(Qt::Alignment a)
{
    if (a & Qt::AlignHCenter)
        return TAlignment::taCenter;
    if (a & Qt::AlignRight)
        return TAlignment::taRightJustify;
    return TAlignment::taLeftJustify;
}

int packedMargins(const QTextBlockFormat &bf, double scale)
{
    const int left = std::clamp(modelLength(bf.leftMargin(), scale), 0, 0xFFFF);
    const int right = std::clamp(modelLength(bf.rightMargin(), scale), 0, 0x7FFF);
    return left | (right << 16);
}

QTextBlockFormat paragraphFormat(const Proto &startBreak, const TREElement *first, const TREElement *endBreak,
                                 double scale)
{
    QTextBlockFormat bf;
    if (startBreak) {
        bf.setProperty(RichFormat::BreakProto, QVariant::fromValue(RichElementRef{startBreak}));
        bf.setProperty(RichFormat::BreakProtoId, nextProtoId());
    }
    const TREElement *lead = first ? first : endBreak;
    const Qt::Alignment align = qtAlignment(lead ? lead->Alignment() : TAlignment::taLeftJustify);
    bf.setAlignment(align);
    const int indent = lead ? lead->Indent() : 0;
    bf.setLeftMargin(shownLength((indent & 0xFFFF) + (lead ? std::max(lead->BulletIndent(), 0) : 0), scale));
    bf.setRightMargin(shownLength((indent >> 16) & 0x7FFF, scale));
    bf.setProperty(RichFormat::ShownAlignment, int(align));
    bf.setProperty(RichFormat::ShownIndent, packedMargins(bf));
    if (endBreak && endBreak->kind() == ElementKind::Line)
        bf.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                       QTextLength(QTextLength::PercentageLength, 100));
    return bf;
}

} // namespace richtext

using namespace richtext;

// ---- Building ---------------------------------------------------------------------------

namespace {

RichTextMap::Category insertOne(QTextCursor &c, const Proto &p)
{
    const TREElement &e = *p;
    const double scale = displayScale(c.document());
    if (e.isTextRun()) {
        const QTextCharFormat fmt = runFormat(p, scale);
        const bool merge = !e.MergeRef().isEmpty();
        if (merge)
            c.insertText(QString(QChar::ObjectReplacementCharacter), objectFormat(p, RichObjectKind::OpenGuillemet, fmt));
        const QString &t = e.Text();
        if (t.isEmpty() && !merge) {
            QTextCharFormat ef = objectFormat(p, RichObjectKind::EmptyRun, fmt);
            c.insertText(QString(QChar::ObjectReplacementCharacter), ef);
            return RichTextMap::Category::Object;
        }
        qsizetype from = 0;
        for (qsizetype i = 0; i < t.size(); ++i) {
            if (!isRawChar(t.at(i)))
                continue;
            if (i > from)
                c.insertText(t.mid(from, i - from), fmt);
            QTextCharFormat rf = fmt;
            rf.setObjectType(RichObjectType);
            rf.setProperty(RichFormat::ObjectKind, int(RichObjectKind::RawChar));
            rf.setProperty(RichFormat::RawChar, int(t.at(i).unicode()));
            c.insertText(QString(QChar::ObjectReplacementCharacter), rf);
            from = i + 1;
        }
        if (from < t.size())
            c.insertText(from == 0 ? t : t.mid(from), fmt);
        if (merge) {
            // Text typed after the closing guillemet lies outside the field: not part of the run.
            QTextCharFormat close = objectFormat(p, RichObjectKind::CloseGuillemet, fmt);
            close.clearProperty(RichFormat::RunProto);
            close.clearProperty(RichFormat::RunProtoId);
            c.insertText(QString(QChar::ObjectReplacementCharacter), close);
        }
        return RichTextMap::Category::Text;
    }
    if (e.kind() == ElementKind::Tab) {
        QTextCharFormat f;
        applyVisible(f, visibleOf(e, scale));
        f.setProperty(RichFormat::ObjectProto, QVariant::fromValue(RichElementRef{p}));
        f.setProperty(RichFormat::ObjectProtoId, nextProtoId());
        f.setProperty(RichFormat::ObjectKind, int(RichObjectKind::Element));
        c.insertText(QStringLiteral("\t"), f);
        return RichTextMap::Category::Object;
    }
    QTextCharFormat base;
    applyVisible(base, visibleOf(e, scale));
    c.insertText(QString(QChar::ObjectReplacementCharacter), objectFormat(p, RichObjectKind::Element, base));
    return RichTextMap::Category::Object;
}

// Index of the break that ends the paragraph starting at `from`, or n.
int paragraphEnd(const RichQuizDocument::ElementList &els, int from)
{
    const int n = int(els.size());
    while (from < n && !els[size_t(from)]->isLineBreak())
        ++from;
    return from;
}

void setTabStops(QTextDocument &doc, const QString &tabs, double scale)
{
    QTextOption opt = doc.defaultTextOption();
    QList<QTextOption::Tab> stops;
    for (const QString &part : tabs.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const double x = part.trimmed().toDouble(&ok);
        if (ok && x > 0 && x < 100000)
            stops.append(QTextOption::Tab(x * scale, QTextOption::LeftTab));
    }
    opt.setTabs(stops);
    doc.setDefaultTextOption(opt);
}

} // namespace

QTextCharFormat visibleCharFormat(const TREElement &element)
{
    QTextCharFormat f;
    applyVisible(f, visibleOf(element));
    return f;
}

namespace {
constexpr const char *kDisplayScale = "zantDisplayScale";
}

void setDisplayScale(QTextDocument &doc, double scale)
{
    doc.setProperty(kDisplayScale, scale > 0 && std::isfinite(scale) ? scale : 1.0);
}

double displayScale(const QTextDocument *doc)
{
    if (!doc)
        return 1.0;
    const QVariant v = doc->property(kDisplayScale);
    return v.isValid() ? v.toDouble() : 1.0;
}

RichTextMap toTextDocument(const RichQuizDocument &model, QTextDocument &doc)
{
    RichTextMap map;
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);
    doc.clear();
    const double scale = displayScale(&doc);

    QFont font(model.FontName().isEmpty() ? DefaultFontName() : model.FontName());
    const int fontSize = model.FontSize() > 0 ? model.FontSize() : DefaultFontSize();
    font.setPixelSize(shownLength(fontSize, scale));
    doc.setDefaultFont(font); // plain: formats set only what differs from plain

    setTabStops(doc, model.TabPositions(), scale);

    const auto &els = model.elements();
    const int n = int(els.size());
    QTextCursor c(&doc);
    c.beginEditBlock();

    // The first paragraph; an empty document still gets a block in the model's font, so
    // text typed into it has a format to start from.
    int end = paragraphEnd(els, 0);
    c.setBlockFormat(paragraphFormat(nullptr, n > 0 && end > 0 ? els[0].get() : nullptr,
                                     end < n ? els[size_t(end)].get() : nullptr, scale));
    if (n == 0) {
        auto fresh = std::make_shared<TTextElement>();
        fresh->SetFontName(font.family());
        fresh->SetFontSize(fontSize);
        fresh->SetFontStyle(model.FontStyle());
        if (model.TextColorC())
            fresh->SetTextColorC(quint32(model.TextColorC()));
        const QTextCharFormat cf = breakCharFormat(fresh, scale);
        c.setBlockCharFormat(cf);
        c.setCharFormat(cf);
    }

    for (int i = 0; i < n; ++i) {
        const TREElement &e = *els[size_t(i)];
        if (e.isLineBreak()) {
            map.add(c.position(), RichTextMap::Category::Break);
            Proto p = e.clone();
            const int next = paragraphEnd(els, i + 1);
            c.insertBlock(paragraphFormat(p, next > i + 1 ? els[size_t(i + 1)].get() : nullptr,
                                          next < n ? els[size_t(next)].get() : nullptr, scale),
                          breakCharFormat(p, scale));
            continue;
        }
        const int at = c.position();
        map.add(at, insertOne(c, Proto(e.clone())));
    }
    c.endEditBlock();
    // After building: a document laid out while it is being built lays out at each step.
    installRichObjects(doc);
    map.finish(doc.characterCount() - 1);
    doc.setUndoRedoEnabled(undo);
    doc.setModified(false);
    return map;
}

// ---- Editing helpers --------------------------------------------------------------------

void insertElement(QTextCursor &cursor, const TREElement &element)
{
    if (element.isLineBreak()) {
        Proto p = element.clone();
        cursor.beginEditBlock();
        cursor.removeSelectedText();
        QTextBlockFormat bf = cursor.blockFormat();
        const QTextBlockFormat old = bf;
        bf.setProperty(RichFormat::BreakProto, QVariant::fromValue(RichElementRef{p}));
        bf.setProperty(RichFormat::BreakProtoId, nextProtoId());
        cursor.insertBlock(bf, breakCharFormat(p, displayScale(cursor.document())));
        QTextBlockFormat before = old;
        if (p->kind() == ElementKind::Line)
            before.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                               QTextLength(QTextLength::PercentageLength, 100));
        else
            before.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
        QTextCursor prev(cursor.block().previous());
        prev.setBlockFormat(before);
        cursor.endEditBlock();
        return;
    }
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    insertOne(cursor, Proto(element.clone()));
    cursor.endEditBlock();
}

void insertElements(QTextCursor &cursor, const RichQuizDocument::ElementList &elements)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    for (const auto &e : elements)
        insertElement(cursor, *e);
    cursor.endEditBlock();
}

void insertLineBreak(QTextCursor &cursor)
{
    // A fresh break in the format of the text at the cursor.
    auto br = std::make_shared<TLineBreakElement>();
    const QTextDocument *doc = cursor.document();
    const QTextCharFormat cur = cursor.charFormat();
    Proto base = protoOf(cur, RichFormat::RunProto);
    if (!base)
        base = protoOf(cur, RichFormat::ObjectProto);
    if (base)
        copyFormatting(*base, *br);
    const double scale = displayScale(doc);
    applyVisibleChanges(*br, visibleOf(*br, scale), visibleOf(cur, doc ? doc->defaultFont() : QFont()), scale);

    cursor.beginEditBlock();
    cursor.removeSelectedText();
    const QTextBlockFormat old = cursor.blockFormat();
    QTextBlockFormat fresh = old;
    fresh.setProperty(RichFormat::BreakProto, QVariant::fromValue(RichElementRef{Proto(br)}));
    fresh.setProperty(RichFormat::BreakProtoId, nextProtoId());
    cursor.insertBlock(fresh, breakCharFormat(br, scale));
    // The rule (if any) follows the old block's end, which is now the new block's end.
    QTextBlockFormat before = old;
    before.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
    QTextCursor prev(cursor.block().previous());
    prev.setBlockFormat(before);
    cursor.endEditBlock();
}

void refreshRules(QTextCursor &cursor)
{
    const QTextBlock here = cursor.block();
    QTextBlock b = here.previous().isValid() ? here.previous() : here;
    const QTextBlock last = here.next().isValid() ? here.next() : here;
    for (; b.isValid(); b = b.next()) {
        const QTextBlock next = b.next();
        const Proto br = next.isValid() ? protoOf(next.blockFormat(), RichFormat::BreakProto) : nullptr;
        const bool want = br && br->kind() == ElementKind::Line;
        QTextBlockFormat bf = b.blockFormat();
        if (want != bf.hasProperty(QTextFormat::BlockTrailingHorizontalRulerWidth)) {
            if (want)
                bf.setProperty(QTextFormat::BlockTrailingHorizontalRulerWidth,
                               QTextLength(QTextLength::PercentageLength, 100));
            else
                bf.clearProperty(QTextFormat::BlockTrailingHorizontalRulerWidth);
            QTextCursor k(b);
            k.joinPreviousEditBlock();
            k.setBlockFormat(bf);
            k.endEditBlock();
        }
        if (b == last)
            break;
    }
}

void insertPlainText(QTextCursor &cursor, const QString &text)
{
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    QTextCharFormat fmt = cursor.charFormat();
    fmt.clearProperty(QTextFormat::ObjectType);
    qsizetype from = 0;
    const qsizetype n = text.size();
    auto flush = [&](qsizetype to) {
        if (to > from)
            cursor.insertText(text.mid(from, to - from), fmt);
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar ch = text.at(i);
        if (ch == u'\r' || ch == u'\n' || ch == QChar::ParagraphSeparator || ch == QChar::LineSeparator) {
            flush(i);
            if (ch == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            insertLineBreak(cursor);
            fmt = cursor.charFormat();
            from = i + 1;
        } else if (ch == u'\t' || ch == QChar(0xFDD0) || ch == QChar(0xFDD1) || ch == QChar::ObjectReplacementCharacter) {
            flush(i);
            if (ch == u'\t') {
                QTextCharFormat tf = fmt;
                tf.clearProperty(RichFormat::RunProto);
                tf.clearProperty(RichFormat::RunProtoId);
                cursor.insertText(QStringLiteral("\t"), tf);
            }
            from = i + 1;
        }
    }
    flush(n);
    cursor.endEditBlock();
}

} // namespace zant
