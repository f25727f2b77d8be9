#pragma once
// The two-way mapping between a rich quiz document (the element model) and a QTextDocument
// (what Qt lays out, draws, prints and edits). Headless: Qt Core and Gui only.
//
// How the model sits in Qt:
// - a text run is its characters, each carrying the run itself (RunProto) in its char format,
//   so typing inside a run extends that run and every property of it survives;
// - a line break or rule is a block separator; the block that it starts carries the element
//   (BreakProto) in its block format; the block before a rule draws the rule under itself;
// - every element that counts 0 (picture, named picture, emoticon, graphic, bullets, tab
//   carrier, table marker, an empty run) is one inline object (U+FFFC) holding the element
//   (ObjectProto); a picture is a QTextImageFormat whose image is decoded when first drawn,
//   from the element's own bytes, which stay as they were read; a tab is a '\t' character;
// - a merge-field run shows its guillemets as two objects around its characters, so Qt's
//   positions inside a run equal the model's selection positions.
// Positions therefore differ only at breaks (Qt 1, model 2) and objects (Qt 1, model 0):
// RichTextMap converts between the two.

#include "shared/richdoc/richquizdocument.h"

#include <QMetaType>
#include <QTextFormat>

#include <memory>
#include <vector>

class QTextCursor;
class QTextDocument;

namespace zant {

// An element held (shared, never changed) by Qt formats. Equal when it is the same element.
struct RichElementRef {
    std::shared_ptr<const TREElement> element;
    friend bool operator==(const RichElementRef &a, const RichElementRef &b) { return a.element == b.element; }
};

namespace RichFormat {
// QTextFormat properties that carry the model.
enum Property : int {
    RunProto = QTextFormat::UserProperty + 0x5A00, // char: the text run these characters belong to
    RunProtoId,       // char: int, one per run element (spreads the format hash)
    ObjectProto,      // char: the element an object (or a tab, or a block's empty line) shows
    ObjectProtoId,    // char: int
    ObjectKind,       // char: RichObjectKind of an object
    RawChar,          // char: the run character an object stands for ("\r", "\n", "\t", ...)
    BreakProto,       // block: the line break or rule that starts this block
    BreakProtoId,     // block: int
    ShownAlignment,   // block: the alignment the block was built with
    ShownIndent,      // block: the element Indent the block's margins were built from
};
} // namespace RichFormat

// The Qt object type of the inline objects drawn by installRichObjects.
constexpr int RichObjectType = QTextFormat::UserObject + 0x5A;

enum class RichObjectKind : int {
    Element = 0,    // an element that counts 0 (drawn by its class)
    OpenGuillemet,  // "«" before a merge-field run
    CloseGuillemet, // "»" after it
    RawChar,        // a character of a run that Qt would take as structure
    EmptyRun,       // a text run without characters
};

// Model positions <-> Qt positions for one document. Built by toTextDocument and
// readTextDocument; valid until the Qt document changes.
class RichTextMap {
public:
    int count() const { return int(m_start.size()); }
    // Qt position where element i starts (its first character, separator or object).
    int qtStart(int i) const { return m_start[size_t(i)]; }
    // Qt length of the whole content (QTextDocument::characterCount() - 1).
    int qtLength() const { return m_total; }
    // The Qt position of a model point. A selection end in an element that counts 0 lies
    // after its object (the element is selected); a start or caret lies before it.
    // -1 for an invalid point.
    int toQt(TextPoint p, bool selectionEnd = false) const;
    // The model point of a Qt position: as a start (or caret) the element holding the
    // character at pos; as a selection end the element holding the character before pos.
    // Invalid for an empty content.
    TextPoint fromQt(int pos, bool selectionEnd = false) const;

    // Building (used by the mapping itself).
    enum class Category : unsigned char { Text, Break, Object };
    void add(int qtStart, Category c);
    void finish(int qtLength) { m_total = qtLength; }
    void clear();

private:
    int qtEnd(int i) const { return size_t(i + 1) < m_start.size() ? m_start[size_t(i + 1)] : m_total; }
    std::vector<int> m_start;
    std::vector<Category> m_cat;
    int m_total = 0;
};

// The display scale of a Qt document (1 unless set): what toTextDocument and the editing
// helpers put into it shows font sizes, picture and box sizes, margins and tab stops times
// the scale, as a zoomed panel shows its controls; the model keeps its own sizes, and
// reading back divides what the user changed by the scale. Set it before building.
void setDisplayScale(QTextDocument &doc, double scale);
double displayScale(const QTextDocument *doc);

// Fills `doc` with the model's content, replacing what it held: elements, the document's
// default font (the model's font, pixel-sized), its tab stops (the model's TabPositions)
// and the drawing of the inline objects. The undo history of `doc` is cleared. Never fails;
// an undecodable picture shows as an empty box of its stored size.
RichTextMap toTextDocument(const RichQuizDocument &model, QTextDocument &doc);

// Builds the model's content from `doc`: every element the Qt document still holds comes
// back with all its properties; what Qt changed (text, visible format, alignment, margins)
// is taken from Qt; text typed without a run takes the format shown. The model's state
// (font, tabs, author, ...) is left alone; `elements` receives the content.
RichTextMap readTextDocument(const QTextDocument &doc, RichQuizDocument::ElementList &elements);

// Replaces the model's content by `doc`'s, keeping the model's state; caret and selection
// become none (see RichTextMap to set them).
RichTextMap fromTextDocument(const QTextDocument &doc, RichQuizDocument &model);

// Editing helpers for widgets. They insert at the cursor's position (replacing its
// selection) in one undo step.
// One element, shown as toTextDocument shows it. A line break starts a new block.
void insertElement(QTextCursor &cursor, const TREElement &element);
// A list of elements (a pasted fragment).
void insertElements(QTextCursor &cursor, const RichQuizDocument::ElementList &elements);
// Plain text in the format at the cursor: each CR LF, CR or LF starts a new line (a fresh
// line break); a tab becomes a tab element.
void insertPlainText(QTextCursor &cursor, const QString &text);
// Starts a new line at the cursor with a fresh line break (the current block keeps the
// break that started it; a rule under the current block moves to the new one).
void insertLineBreak(QTextCursor &cursor);

// Draws the rules again where an edit moved them: a block shows a rule under itself when
// the break after it is a rule. Looks at the cursor's block and its neighbours; the change
// joins the previous undo step.
void refreshRules(QTextCursor &cursor);

// Registers the drawing of the inline objects (bullets, guillemets, named pictures, ...) on
// the document's layout and the decoding of the pictures. toTextDocument does it; call it
// again on a clone of the document before laying the clone out.
void installRichObjects(QTextDocument &doc);

// The char format that shows an element's visible properties (font, colours, baseline,
// link), without model properties.
QTextCharFormat visibleCharFormat(const TREElement &element);

// The element a Qt position shows, for inspection: the model element whose run, object or
// block separator holds the character at pos; null when none.
std::shared_ptr<const TREElement> elementAt(const QTextDocument &doc, int pos);

} // namespace zant

Q_DECLARE_METATYPE(zant::RichElementRef)
