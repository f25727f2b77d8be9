// The RTF reader's control words: the table of those it knows and what each does in the
// destination it appears in.

#include "shared/rtf/rtfreader_p.h"

#include <algorithm>

namespace zant::rtf {

// Turns control words into reader state: a table gives each known name a code, and word() acts on
// it by the destination in force. A starred word is settled first; in text and containers
// destinationWord() gets the word before textWord() does. Formatting and destination go into m_st,
// which belongs to the current group, while font, colour, picture and shape data gather in members
// outside it. Order matters, since a font number starts a new entry, a border side must precede
// its style, and a field's instruction must be read before its result.
const std::unordered_map<std::string_view, WordInfo> &words()
{
    // Built once, on the first call. The keys are views, so they must point at text that outlives
    // the table, as string literals do.
    static const std::unordered_map<std::string_view, WordInfo> table = [] {
        // Several spellings may share one code, as highlight and chcbpat do with cb. The skipped
        // destinations are added afterwards with emplace, which leaves an existing entry alone, so
        // a name listed here keeps its code.
        std::unordered_map<std::string_view, WordInfo> t = {
            {"ansi", {Kw::Ansi}}, {"mac", {Kw::Mac}}, {"pc", {Kw::Pc}}, {"pca", {Kw::Pca}},
            {"ansicpg", {Kw::AnsiCpg}}, {"deff", {Kw::Deff}}, {"uc", {Kw::Uc}}, {"u", {Kw::U}},
            {"bin", {Kw::Bin}},
            {"fonttbl", {Kw::FontTable}}, {"colortbl", {Kw::ColorTable}}, {"pict", {Kw::Pict}},
            {"field", {Kw::Field}}, {"fldinst", {Kw::FldInst}}, {"fldrslt", {Kw::FldRslt}},
            {"object", {Kw::Object}}, {"result", {Kw::Result}}, {"shppict", {Kw::ShpPict}},
            {"nonshppict", {Kw::NonShpPict}}, {"upr", {Kw::Upr}}, {"ud", {Kw::Ud}},
            {"shp", {Kw::Shp}}, {"shpgrp", {Kw::Shp}}, {"shprslt", {Kw::ShpRslt}},
            {"shpinst", {Kw::ShpInst}}, {"shptxt", {Kw::ShpTxt}}, {"sp", {Kw::Sp}}, {"sn", {Kw::Sn}},
            {"sv", {Kw::Sv}}, {"shpleft", {Kw::ShpLeft}}, {"shptop", {Kw::ShpTop}},
            {"shpright", {Kw::ShpRight}}, {"shpbottom", {Kw::ShpBottom}},
            {"f", {Kw::F}}, {"fcharset", {Kw::FCharset}}, {"cpg", {Kw::Cpg}},
            {"red", {Kw::Red}}, {"green", {Kw::Green}}, {"blue", {Kw::Blue}},
            {"pngblip", {Kw::PngBlip}}, {"jpegblip", {Kw::JpegBlip}},
            {"emfblip", {Kw::OtherBlip}}, {"wmetafile", {Kw::OtherBlip}}, {"macpict", {Kw::OtherBlip}},
            {"pmmetafile", {Kw::OtherBlip}}, {"dibitmap", {Kw::OtherBlip}}, {"wbitmap", {Kw::OtherBlip}},
            {"picw", {Kw::PicW}}, {"pich", {Kw::PicH}}, {"picwgoal", {Kw::PicWGoal}},
            {"pichgoal", {Kw::PicHGoal}}, {"picscalex", {Kw::PicScaleX}}, {"picscaley", {Kw::PicScaleY}},
            {"plain", {Kw::Plain}}, {"b", {Kw::B}}, {"i", {Kw::I}}, {"strike", {Kw::Strike}},
            {"striked", {Kw::StrikeD}}, {"ulnone", {Kw::UlNone}}, {"fs", {Kw::Fs}}, {"cf", {Kw::Cf}},
            {"cb", {Kw::Cb}}, {"chcbpat", {Kw::Cb}}, {"highlight", {Kw::Cb}},
            {"super", {Kw::Super}}, {"sub", {Kw::Sub}}, {"nosupersub", {Kw::NoSuperSub}},
            {"up", {Kw::Up}}, {"dn", {Kw::Dn}},
            {"pard", {Kw::Pard}}, {"ql", {Kw::Ql}}, {"qr", {Kw::Qr}}, {"qc", {Kw::Qc}},
            {"qj", {Kw::Qj}}, {"qd", {Kw::Qj}}, {"li", {Kw::Li}}, {"ri", {Kw::Ri}},
            {"brdrb", {Kw::BrdrB}}, {"brdrt", {Kw::BrdrOther}}, {"brdrl", {Kw::BrdrOther}},
            {"brdrr", {Kw::BrdrOther}}, {"box", {Kw::BrdrOther}}, {"brdrnone", {Kw::BrdrNone}},
            {"brdrnil", {Kw::BrdrNone}}, {"brdrs", {Kw::BrdrS}}, {"brdrth", {Kw::BrdrS}},
            {"brdrdb", {Kw::BrdrS}}, {"brdrdash", {Kw::BrdrDash}}, {"brdrdot", {Kw::BrdrDot}},
            {"brdrdashd", {Kw::BrdrDashD}}, {"brdrdashdd", {Kw::BrdrDashDd}}, {"brdrw", {Kw::BrdrW}},
            {"par", {Kw::Par}}, {"line", {Kw::Line}}, {"page", {Kw::Page}}, {"sect", {Kw::Page}},
            {"tab", {Kw::Tab}}, {"cell", {Kw::Cell}}, {"nestcell", {Kw::Cell}}, {"row", {Kw::Row}},
            {"nestrow", {Kw::Row}},
            {"lquote", {Kw::Char, 0x2018}}, {"rquote", {Kw::Char, 0x2019}},
            {"ldblquote", {Kw::Char, 0x201C}}, {"rdblquote", {Kw::Char, 0x201D}},
            {"bullet", {Kw::Char, 0x2022}}, {"emdash", {Kw::Char, 0x2014}},
            {"endash", {Kw::Char, 0x2013}}, {"emspace", {Kw::Char, 0x2003}},
            {"enspace", {Kw::Char, 0x2002}}, {"qmspace", {Kw::Char, 0x2005}},
            {"zwj", {Kw::Char, 0x200D}}, {"zwnj", {Kw::Char, 0x200C}},
        };
        // Destinations whose content is not document text.
        for (std::string_view w : {"stylesheet", "info", "header", "headerl", "headerr", "headerf",
                 "footer", "footerl", "footerr", "footerf", "footnote", "annotation", "comment",
                 "listtable", "listoverridetable", "revtbl", "rsidtbl", "pgdsctbl", "filetbl",
                 "xmlnstbl", "themedata", "colorschememapping", "latentstyles", "datastore",
                 "generator", "pn", "pntxta", "pntxtb", "txe", "xe", "tc", "rxe", "bkmkstart",
                 "bkmkend", "objdata", "objclass", "objname", "picprop", "blipuid", "template",
                 "docvar", "background", "author", "operator", "title", "subject",
                 "keywords", "doccomm", "private", "fldtype", "formfield", "datafield",
                 "mmathPr", "ftnsep", "ftnsepc", "ftncn", "aftnsep", "aftnsepc", "aftncn"})
            t.emplace(w, WordInfo{Kw::Skip});
        return t;
    }();
    return table;
}

void Reader::word(std::string_view name, bool hasParam, int param)
{
    // The star belongs to the next word alone, so it is taken and cleared before any return below.
    const bool starred = m_star;
    m_star = false;
    const auto &table = words();
    const auto it = table.find(name);
    // dest() also reports Skip for groups nested too deep to have a state of their own.
    const Dest d = dest();

    if (starred) {
        // An optional destination: known ones are read, all others skipped whole.
        const Kw kw = it == table.end() ? Kw::Skip : it->second.kw;
        // Must return before m_st is touched: in a group nested too deep, m_st still belongs to an
        // outer group, and setting Skip there would lose the rest of that group's content.
        if (d == Dest::Skip)
            return;
        // Being in the table is not enough after a star; fldinst, shppict and ud are read, and
        // shpinst when a shape is open and the place fits. A starred fonttbl, for example, is
        // skipped.
        if (kw == Kw::FldInst || kw == Kw::ShpPict || kw == Kw::Ud
            || (kw == Kw::ShpInst && (d == Dest::Container || d == Dest::ShapeInst) && !m_shapes.empty())) {
            destinationWord(kw);
        } else {
            m_st.dest = Dest::Skip;
        }
        return;
    }
    // Plain ul is not in the table either, so underlining is switched on here: ul and uldb set it,
    // ul0 clears it. Names starting with ulc are left out, and ulnone has its own entry.
    if (d == Dest::Skip || it == table.end()) {
        // Unknown words are ignored, and so is text-like content of unknown underline kinds.
        if (d == Dest::Text && name.substr(0, 2) == "ul" && name.substr(0, 3) != "ulc")
            m_st.styles = (hasParam && param == 0) ? (m_st.styles & ~fsUnderline) : (m_st.styles | fsUnderline);
        return;
    }
    const WordInfo &info = it->second;
    // Handled before the switch because three destinations take Unicode characters. Elsewhere the
    // word is dropped and no fallback count is set.
    if (info.kw == Kw::U) {
        if (d == Dest::Text || d == Dest::FontTable || d == Dest::FieldInst) {
            unicode(param);
            // The count comes from the current group: after uc2, the two characters following a u
            // word are its fallback.
            m_skip = m_st.uc;
        }
        return;
    }
    if (info.kw == Kw::Uc) {
        // Holds in any destination that is not skipped. A count of 40 becomes 16 and a negative
        // one 0, so m_skip never starts below zero.
        m_st.uc = std::clamp(param, 0, 16);
        return;
    }

    switch (d) {
    case Dest::Text:
    case Dest::Container:
        // Destination words come first and work in text and containers alike. What is left over is
        // formatting or output, which a container ignores.
        if (destinationWord(info.kw))
            return;
        if (d == Dest::Text)
            textWord(info, name, hasParam, param);
        return;
    case Dest::FontTable:
        switch (info.kw) {
        case Kw::F:
            // Has to run before the lines below, which overwrite the number, name and charset
            // gathered for the previous entry.
            commitFont();
            m_fontNumber = param;
            m_fontName.clear();
            m_fontText.clear();
            m_fontCharset = 0;
            m_fontCpg = 0;
            m_fontDone = false;
            break;
        case Kw::FCharset: m_fontCharset = param; break;
        case Kw::Cpg: m_fontCpg = param; break;
        default: break;
        }
        return;
    case Dest::ColorTable: {
        // Keeps components in byte range: 300 becomes 255 and -5 becomes 0.
        const int v = std::clamp(param, 0, 255);
        switch (info.kw) {
        // One component is enough to make the entry a real colour, with the others staying 0. An
        // entry that names none stays automatic.
        case Kw::Red: m_color.r = v; m_color.automatic = false; break;
        case Kw::Green: m_color.g = v; m_color.automatic = false; break;
        case Kw::Blue: m_color.b = v; m_color.automatic = false; break;
        default: break;
        }
        return;
    }
    case Dest::ShapeInst:
        switch (info.kw) {
        // back() needs an open shape; destinationWord() enters this destination only when there is
        // one. The sizes go to the innermost shape.
        case Kw::ShpLeft: m_shapes.back().left = param; break;
        case Kw::ShpTop: m_shapes.back().top = param; break;
        case Kw::ShpRight: m_shapes.back().right = param; break;
        case Kw::ShpBottom: m_shapes.back().bottom = param; break;
        case Kw::Sp:
            m_st.dest = Dest::ShapeProp;
            // Clears the previous property's name, so a value that arrives without a name is not
            // taken for a picture.
            m_propName.clear();
            break;
        case Kw::ShpTxt:
            // A text box: its paragraphs come in where the shape is anchored.
            m_shapes.back().content = true;
            // From here the group is read like ordinary text. The content flag set above also
            // makes a later shprslt of this shape be skipped.
            m_st.dest = Dest::Text;
            break;
        case Kw::Shp:
            beginShape();
            break;
        default: break;
        }
        return;
    case Dest::ShapeProp:
        if (info.kw == Kw::Sn) {
            m_st.dest = Dest::PropName;
            m_propName.clear();
        } else if (info.kw == Kw::Sv) {
            // The name must have been read before the value. It is kept in the reader, not in the
            // group state, so it outlasts the group that held it. Values of properties other than
            // pib are skipped.
            m_st.dest = m_propName.trimmed() == QLatin1String("pib") ? Dest::PibValue : Dest::Skip;
        }
        return;
    case Dest::PibValue:
        if (info.kw == Kw::Pict) {
            // Bytes still waiting came before the picture, so they are flushed before the
            // destination changes.
            flushBytes();
            m_st.dest = Dest::Picture;
            m_pict = PictureBuilder();
        }
        return;
    case Dest::Picture:
        // Each word overwrites its field, so the last one counts. The formats sharing OtherBlip
        // are not told apart after this point.
        switch (info.kw) {
        case Kw::PngBlip: m_pict.format = PictureBuilder::Png; break;
        case Kw::JpegBlip: m_pict.format = PictureBuilder::Jpeg; break;
        case Kw::OtherBlip: m_pict.format = PictureBuilder::Other; break;
        case Kw::PicW: m_pict.picw = param; break;
        case Kw::PicH: m_pict.pich = param; break;
        case Kw::PicWGoal: m_pict.goalw = param; break;
        case Kw::PicHGoal: m_pict.goalh = param; break;
        case Kw::PicScaleX: m_pict.scalex = param; break;
        case Kw::PicScaleY: m_pict.scaley = param; break;
        default: break;
        }
        return;
    // Reached for field instructions and property names, where control words other than u and uc
    // have no effect.
    default:
        return;
    }
}

// Starts a destination; false when the word is not one.
bool Reader::destinationWord(Kw kw)
{
    // The destination is part of the group's state, so a change made here lasts for the rest of
    // the group.
    switch (kw) {
    case Kw::FontTable:
        m_st.dest = Dest::FontTable;
        // No entry is open yet; the first f word sets this to false.
        m_fontDone = true;
        return true;
    case Kw::ColorTable:
        m_st.dest = Dest::ColorTable;
        m_color = ColorEntry();
        return true;
    case Kw::Pict:
        // A picture directly inside a container, such as an object outside its result, is skipped.
        // Returning true still marks the word as handled.
        if (m_st.dest != Dest::Text) {
            m_st.dest = Dest::Skip;
            return true;
        }
        flushBytes();
        m_st.dest = Dest::Picture;
        m_pict = PictureBuilder();
        return true;
    case Kw::Field:
        // Each field gets its own slot, and the group keeps its 1-based number: a field nested in
        // the first one gets 2. A number stays valid when the vector grows, unlike a pointer.
        m_fieldInstrs.emplace_back();
        m_st.field = int(m_fieldInstrs.size());
        m_st.dest = Dest::Container;
        return true;
    case Kw::FldInst:
        // Without an enclosing field there is no slot to collect the instruction in.
        m_st.dest = m_st.field > 0 ? Dest::FieldInst : Dest::Skip;
        return true;
    case Kw::FldRslt:
        m_st.dest = Dest::Text;
        // Field 1 reads slot 0. The address is worked out now, so the instruction must already be
        // complete. If it yields no link, the text keeps the address inherited from the enclosing
        // group.
        if (m_st.field > 0 && size_t(m_st.field) <= m_fieldInstrs.size()) {
            const QString url = hyperlink(m_fieldInstrs[size_t(m_st.field - 1)]);
            if (!url.isEmpty())
                m_st.url = url;
        }
        return true;
    case Kw::Object:
    case Kw::Upr:
        m_st.dest = Dest::Container;
        return true;
    case Kw::Shp:
        beginShape();
        return true;
    case Kw::ShpInst:
        m_st.dest = m_shapes.empty() ? Dest::Skip : Dest::ShapeInst;
        return true;
    // These carry the readable part of a container: the result of an object, or the Unicode
    // version inside upr, whose other version is ignored.
    case Kw::Result:
    case Kw::Ud:
        m_st.dest = Dest::Text;
        return true;
    case Kw::ShpRslt:
        // The shape's stand-in for readers without shapes: read only when the shape
        // itself brought nothing, so a picture does not arrive twice.
        m_st.dest = !m_shapes.empty() && m_shapes.back().content ? Dest::Skip : Dest::Text;
        return true;
    // Leaves the destination as it is, so the pict inside is read as if it stood in the enclosing
    // group. Its counterpart nonshppict is skipped, which keeps the picture from arriving twice.
    case Kw::ShpPict:
        return true;
    case Kw::NonShpPict:
    case Kw::Skip:
        m_st.dest = Dest::Skip;
        return true;
    default:
        return false;
    }
}

void Reader::textWord(const WordInfo &info, std::string_view, bool hasParam, int param)
{
    // A toggle without a number means on: b and b1 set bold, b0 clears it.
    const bool on = !hasParam || param != 0;
    auto setStyle = [&](int bit) { m_st.styles = on ? (m_st.styles | bit) : (m_st.styles & ~bit); };
    switch (info.kw) {
    // The code page is kept for the whole document, not per group. The last word wins, so ansi
    // followed by ansicpg1251 gives 1251.
    case Kw::Ansi: m_docCodePage = 1252; break;
    case Kw::Mac: m_docCodePage = 10000; break;
    case Kw::Pc: m_docCodePage = 437; break;
    case Kw::Pca: m_docCodePage = 850; break;
    case Kw::AnsiCpg:
        if (param > 0)
            m_docCodePage = param;
        break;
    case Kw::Deff: m_deff = param; break;
    // Resets character format alone; the link address, the fallback count and the paragraph
    // properties stay.
    case Kw::Plain:
        m_st.font = -1;
        m_st.halfPoints = 24;
        m_st.styles = 0;
        m_st.fg = 0;
        m_st.bg = 0;
        m_st.baseline = TBaseline::tbRegular;
        break;
    case Kw::B: setStyle(fsBold); break;
    case Kw::I: setStyle(fsItalic); break;
    case Kw::Strike:
    case Kw::StrikeD: setStyle(fsStrikeOut); break;
    case Kw::UlNone: m_st.styles &= ~fsUnderline; break;
    case Kw::F: m_st.font = param; break;
    case Kw::Fs:
        // Sizes are in half points, so the default 24 is 12 points. Zero or less gives that
        // default, and 5000 is cut to 3276.
        m_st.halfPoints = param > 0 ? std::min(param, 3276) : 24;
        break;
    case Kw::Cf: m_st.fg = param; break;
    case Kw::Cb: m_st.bg = param; break;
    case Kw::Super: m_st.baseline = TBaseline::tbSuperScript; break;
    case Kw::Sub: m_st.baseline = TBaseline::tbSubscript; break;
    case Kw::NoSuperSub: m_st.baseline = TBaseline::tbRegular; break;
    // The distance itself is dropped: up6 becomes plain superscript, and up0 returns to the
    // baseline.
    case Kw::Up:
        m_st.baseline = (hasParam && param == 0) ? TBaseline::tbRegular : TBaseline::tbSuperScript;
        break;
    case Kw::Dn:
        m_st.baseline = (hasParam && param == 0) ? TBaseline::tbRegular : TBaseline::tbSubscript;
        break;
    case Kw::Pard:
        m_st.align = TAlignment::taLeftJustify;
        m_st.li = m_st.ri = 0;
        // With no side chosen, border style and width words do nothing until brdrb comes again.
        m_st.borderSide = 0;
        m_st.rule = false;
        m_st.ruleStyle = TPenStyle::psSolid;
        m_st.ruleTwips = 0;
        break;
    case Kw::Ql:
    // Justified text is shown left-aligned.
    case Kw::Qj: m_st.align = TAlignment::taLeftJustify; break;
    case Kw::Qr: m_st.align = TAlignment::taRightJustify; break;
    case Kw::Qc: m_st.align = TAlignment::taCenter; break;
    case Kw::Li: m_st.li = param; break;
    case Kw::Ri: m_st.ri = param; break;
    // Chooses the side that later border words describe: brdrb, brdrdash, brdrw15 give a dashed
    // rule of 15 twips.
    case Kw::BrdrB:
        m_st.borderSide = 1;
        m_st.rule = true;
        break;
    // Remembers that another side is being described, so its style, width or brdrnone cannot
    // change the bottom rule.
    case Kw::BrdrOther: m_st.borderSide = 2; break;
    case Kw::BrdrNone:
        if (m_st.borderSide == 1)
            m_st.rule = false;
        break;
    case Kw::BrdrS:
    case Kw::BrdrDash:
    case Kw::BrdrDot:
    case Kw::BrdrDashD:
    case Kw::BrdrDashDd:
        if (m_st.borderSide == 1) {
            // Words without a pattern of their own here, such as the double and thick borders,
            // become a solid line.
            m_st.ruleStyle = info.kw == Kw::BrdrDash ? TPenStyle::psDash
                : info.kw == Kw::BrdrDot               ? TPenStyle::psDot
                : info.kw == Kw::BrdrDashD             ? TPenStyle::psDashDot
                : info.kw == Kw::BrdrDashDd            ? TPenStyle::psDashDotDot
                                                       : TPenStyle::psSolid;
        }
        break;
    case Kw::BrdrW:
        if (m_st.borderSide == 1)
            m_st.ruleTwips = std::max(param, 0);
        break;
    case Kw::Par:
    case Kw::Row:
        endParagraph(true);
        break;
    case Kw::Line:
        endParagraph(false);
        break;
    case Kw::Page:
        // problem() keeps the first message, so a document with both a page break and a table
        // reports whichever comes first.
        problem(QStringLiteral("The RTF document holds a page or section break; it became a line break"));
        endParagraph(false);
        break;
    case Kw::Cell:
        // The tab follows each cell's text, the last cell of a row included; the row word then
        // ends the line.
        problem(QStringLiteral("The RTF document holds a table; its cells became tabs and its rows lines"));
        [[fallthrough]];
    case Kw::Tab: {
        // Pending bytes are decoded and the run is written out before the tab is pushed, so the
        // tab lands after the text that precedes it.
        flushBytes();
        emitRun();
        auto tab = std::make_unique<TTabElement>();
        applyFormat(*tab, format());
        push(std::move(tab));
        break;
    }
    case Kw::Char:
        // The table holds a single UTF-16 unit per word, so a character above U+FFFF could not be
        // listed there.
        addText(QString(QChar(info.ch)));
        break;
    default:
        break;
    }
}

} // namespace zant::rtf
