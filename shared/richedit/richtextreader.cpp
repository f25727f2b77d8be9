// Reading a QTextDocument back into elements: what Qt still holds of the model comes back
// whole, what the user changed is taken from Qt.

#include "shared/richedit/richtextmapping.h"

#include "shared/richedit/richtext_p.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <optional>

namespace zant {

using namespace richtext;

namespace {

// Walks the blocks in order and appends one element after another to the output, adding a map
// entry with each, so index i means the same element in both. readBlock splits fragments and
// passes the pieces to text, object and tab, which create elements through emit. Some state
// outlives a single piece: the open run that further text may join, the opening guillemet still
// waiting for its field, and the alignment and margin changes of the last block, which the next
// block's break needs. A Reader serves one run.
class Reader {
public:
    Reader(const QTextDocument &doc, RichQuizDocument::ElementList &out)
        : m_doc(doc), m_out(out), m_scale(displayScale(&doc))
    {
        m_docFont = doc.defaultFont();
    }

    RichTextMap run()
    {
        for (QTextBlock b = m_doc.begin(); b.isValid(); b = b.next())
            readBlock(b);
        // Qt counts a closing separator even in an empty document; it has no element, so it is
        // left out.
        m_map.finish(m_doc.characterCount() - 1);
        return m_map;
    }

private:
    // A fresh element of `kind` formatted as the base the Qt format names, then as shown.
    std::unique_ptr<TREElement> freshElement(ElementKind kind, const QTextCharFormat &fmt)
    {
        auto e = CreateElement(kind);
        // The run comes before the object as the source of formatting. With neither, the
        // document's default font is used.
        Proto base = protoOf(fmt, RichFormat::RunProto);
        if (!base)
            base = protoOf(fmt, RichFormat::ObjectProto);
        if (base) {
            copyFormatting(*base, *e);
        } else {
            e->SetFontName(m_docFont.family());
            // pixelSize is -1 for a font set in points; the element then keeps its own default
            // size.
            if (m_docFont.pixelSize() > 0)
                e->SetFontSize(std::max(1, modelLength(m_docFont.pixelSize(), m_scale)));
        }
        // Compares what the element would show with what Qt shows, both at display scale, so that
        // only differences reach the element.
        applyVisibleChanges(*e, visibleOf(*e, m_scale), visibleOf(fmt, m_docFont), m_scale);
        return e;
    }

    // Adds the element and its map entry together, and remembers its index for the block's
    // alignment and margins. It also closes the open run and forgets a pending guillemet, so a
    // caller that wants the run left open must set it again afterwards.
    void emit(std::unique_ptr<TREElement> e, int qtStart, RichTextMap::Category cat)
    {
        m_map.add(qtStart, cat);
        m_blockElements.push_back(int(m_out.size()));
        m_out.push_back(std::move(e));
        m_openRun = nullptr;
        m_pendingGuillemet = -1;
    }

    // Text characters (or characters an object stands for) in the given format.
    void text(const QString &chars, const QTextCharFormat &fmt, int pos)
    {
        const Proto proto = protoOf(fmt, RichFormat::RunProto);
        // A carried element that isn't a text run is not cloned here, though freshElement can
        // still copy its formatting.
        const Proto runProto = proto && proto->isTextRun() ? proto : nullptr;
        const Visible shown = visibleOf(fmt, m_docFont);
        // Qt splits text wherever formats differ, and readBlock splits it at raw characters.
        // Pieces of the same run that look alike are joined again here; a visible difference
        // starts a new element.
        if (m_openRun && m_openProto == runProto && m_openShown == shown) {
            m_openRun->SetText(m_openRun->Text() + chars);
            return;
        }
        std::unique_ptr<TREElement> e;
        if (runProto) {
            // Cloning keeps the properties that Qt doesn't show; the run's old text is then
            // replaced by what the document holds now.
            e = runProto->clone();
            applyVisibleChanges(*e, visibleOf(*runProto, m_scale), shown, m_scale);
        } else {
            e = freshElement(ElementKind::Text, fmt);
        }
        e->SetText(chars);
        int start = pos;
        // A merge field starts at its opening guillemet: with the guillemet at 10 and the first
        // character at 11, the map records 10.
        if (m_pendingGuillemet >= 0 && runProto && runProto == m_guillemetProto)
            start = m_pendingGuillemet;
        TREElement *raw = e.get();
        emit(std::move(e), start, RichTextMap::Category::Text);
        m_openRun = raw;
        m_openProto = runProto;
        m_openShown = shown;
    }

    void object(const QTextCharFormat &fmt, int pos)
    {
        const auto kind = RichObjectKind(fmt.intProperty(RichFormat::ObjectKind));
        const Proto proto = protoOf(fmt, RichFormat::ObjectProto);
        switch (kind) {
        case RichObjectKind::RawChar:
            // The character goes back into the run's text and can join the open run, so a run
            // containing such characters stays one element.
            text(QString(QChar(char16_t(fmt.intProperty(RichFormat::RawChar)))), fmt, pos);
            return;
        case RichObjectKind::OpenGuillemet:
            // Nothing is emitted yet: the field's text takes over this position, or the closing
            // guillemet does if there is no text.
            m_openRun = nullptr;
            m_pendingGuillemet = pos;
            m_guillemetProto = proto;
            return;
        // The position is still pending only if nothing was emitted since the opening guillemet,
        // so a field with text isn't added twice.
        case RichObjectKind::CloseGuillemet:
            // A merge field without characters still comes back.
            if (m_pendingGuillemet >= 0 && proto && proto == m_guillemetProto)
                emit(proto->clone(), m_pendingGuillemet, RichTextMap::Category::Text);
            m_openRun = nullptr;
            m_pendingGuillemet = -1;
            return;
        case RichObjectKind::EmptyRun: {
            if (!proto)
                return;
            const Visible shown = visibleOf(fmt, m_docFont);
            auto e = proto->clone();
            applyVisibleChanges(*e, visibleOf(*proto, m_scale), shown, m_scale);
            TREElement *raw = e.get();
            emit(std::move(e), pos, RichTextMap::Category::Object);
            const Proto runProto = protoOf(fmt, RichFormat::RunProto);
            // Leaves the run open, after emit has closed it, so that characters typed behind the
            // object fill this element instead of creating a second one.
            if (runProto == proto) {
                m_openRun = raw;
                m_openProto = runProto;
                m_openShown = shown;
            }
            return;
        }
        case RichObjectKind::Element:
            if (proto)
                emit(proto->clone(), pos, RichTextMap::Category::Object);
            return;
        }
    }

    // A tab comes back as its own element only if its format carries a Tab element and no run. A
    // tab typed inside a run carries the run, so it becomes a new tab element formatted like its
    // surroundings. A missing ObjectKind reads as 0, which equals Element.
    void tab(const QTextCharFormat &fmt, int pos)
    {
        const Proto proto = protoOf(fmt, RichFormat::ObjectProto);
        if (proto && proto->kind() == ElementKind::Tab && !fmt.hasProperty(RichFormat::RunProto)
            && fmt.intProperty(RichFormat::ObjectKind) == int(RichObjectKind::Element))
            emit(proto->clone(), pos, RichTextMap::Category::Object);
        else
            emit(freshElement(ElementKind::Tab, fmt), pos, RichTextMap::Category::Object);
    }

    void readBlock(const QTextBlock &b)
    {
        m_blockElements.clear();
        // The first block has no break before it; each later one begins with the element for the
        // separator in front of it.
        if (b != m_doc.begin()) {
            // The break that starts this block.
            const QTextBlockFormat bf = b.blockFormat();
            const Proto p = protoOf(bf, RichFormat::BreakProto);
            std::unique_ptr<TREElement> e;
            if (p && p->isLineBreak())
                e = p->clone();
            else
                e = freshElement(ElementKind::LineBreak, b.charFormat());
            // A change of alignment or margins made in the previous block reaches its break.
            if (m_prevAlign)
                e->SetAlignment(*m_prevAlign);
            if (m_prevIndent)
                e->SetIndent(*m_prevIndent);
            // The separator sits just before the block: if the first block holds "abc" at 0 to 2,
            // the separator is at 3 and the second block starts at 4.
            emit(std::move(e), b.position() - 1, RichTextMap::Category::Break);
            // The break belongs to the previous paragraph, so this block's own changes below must
            // not reach it.
            m_blockElements.clear();
        }
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (!frag.isValid())
                continue;
            const QTextCharFormat fmt = frag.charFormat();
            const QString t = frag.text();
            const int base = frag.position();
            // A replacement character whose format has another object type is kept as ordinary
            // text.
            const bool isObject = fmt.objectType() == RichObjectType;
            // Marks the start of the characters not yet passed on. "ab\tcd" at position 5 gives
            // text "ab" at 5, a tab at 7 and text "cd" at 8.
            qsizetype from = 0;
            for (qsizetype i = 0; i < t.size(); ++i) {
                const QChar ch = t.at(i);
                const bool obj = ch == QChar::ObjectReplacementCharacter && isObject;
                if (!obj && ch != u'\t')
                    continue;
                if (i > from)
                    text(t.mid(from, i - from), fmt, base + int(from));
                if (obj)
                    object(fmt, base + int(i));
                else
                    tab(fmt, base + int(i));
                from = i + 1;
            }
            if (from < t.size())
                text(from == 0 ? t : t.mid(from), fmt, base + int(from));
        }
        m_openRun = nullptr;
        m_pendingGuillemet = -1;

        // Alignment and margins changed in Qt apply to the whole paragraph.
        const QTextBlockFormat bf = b.blockFormat();
        // Set again only if this block differs from how it was built. The values then stay until
        // the next block has read its break.
        m_prevAlign.reset();
        m_prevIndent.reset();
        if (bf.hasProperty(RichFormat::ShownAlignment)) {
            const Qt::Alignment now = bf.alignment();
            if (int(now) != bf.intProperty(RichFormat::ShownAlignment))
                m_prevAlign = modelAlignment(now);
        } else if (bf.hasProperty(QTextFormat::BlockAlignment)) {
            // Without a record of the built alignment, one that is set explicitly counts as a
            // change.
            m_prevAlign = modelAlignment(bf.alignment());
        }
        // Margins are compared as shown; a changed one reaches the model at its own scale.
        const int margins = packedMargins(bf);
        // Without a record, any margin other than 0 counts as changed. Unchanged margins leave
        // each element's Indent alone, so rounding at a display scale can't alter it.
        if (bf.hasProperty(RichFormat::ShownIndent) ? margins != bf.intProperty(RichFormat::ShownIndent) : margins != 0)
            m_prevIndent = packedMargins(bf, m_scale);
        for (int idx : m_blockElements) {
            if (m_prevAlign)
                m_out[size_t(idx)]->SetAlignment(*m_prevAlign);
            if (m_prevIndent)
                m_out[size_t(idx)]->SetIndent(*m_prevIndent);
        }
    }

    const QTextDocument &m_doc;
    RichQuizDocument::ElementList &m_out;
    double m_scale = 1.0; // the document's display scale
    QFont m_docFont;
    RichTextMap m_map;
    std::vector<int> m_blockElements;
    // Points to an element owned by m_out, and is null when no run can be extended.
    TREElement *m_openRun = nullptr;
    Proto m_openProto;
    Visible m_openShown;
    int m_pendingGuillemet = -1;
    Proto m_guillemetProto;
    std::optional<TAlignment> m_prevAlign;
    std::optional<int> m_prevIndent;
};

} // namespace

RichTextMap readTextDocument(const QTextDocument &doc, RichQuizDocument::ElementList &elements)
{
    elements.clear();
    return Reader(doc, elements).run();
}

// The content is read completely before the model is cleared, and is appended in the same order,
// so the map's indexes fit the model.
RichTextMap fromTextDocument(const QTextDocument &doc, RichQuizDocument &model)
{
    RichQuizDocument::ElementList els;
    RichTextMap map = readTextDocument(doc, els);
    model.Clear();
    for (auto &e : els)
        model.appendElement(std::move(e));
    return map;
}

std::shared_ptr<const TREElement> elementAt(const QTextDocument &doc, int pos)
{
    const QTextBlock b = doc.findBlock(pos);
    if (!b.isValid())
        return nullptr;
    // A block's length includes its separator, which is therefore its last position. The break is
    // stored in the block that follows, so the end of the last block gives null.
    if (pos == b.position() + b.length() - 1) {
        const QTextBlock next = b.next();
        return next.isValid() ? protoOf(next.blockFormat(), RichFormat::BreakProto) : nullptr;
    }
    for (auto it = b.begin(); !it.atEnd(); ++it) {
        const QTextFragment f = it.fragment();
        if (pos >= f.position() && pos < f.position() + f.length()) {
            const QTextCharFormat fmt = f.charFormat();
            // An inline object may carry a run as well; it is answered with the element it shows,
            // not with that run.
            if (Proto p = protoOf(fmt, RichFormat::RunProto); p && fmt.objectType() != RichObjectType)
                return p;
            return protoOf(fmt, RichFormat::ObjectProto);
        }
    }
    return nullptr;
}

} // namespace zant
