/*
 * Keeps two forms of one rich text in step: the model (m_model) that code loads, saves and edits,
 * and the QTextDocument that the user sees and types into. At most one side is ahead at a time:
 * m_viewStale says the model is, m_modelStale and m_cursorFromView say the view is. Code that
 * works on the model first calls ensureModel, which takes over the user's edits; code that works
 * on the view first calls syncView, which rebuilds it from the model. Both leave m_map, which
 * translates between model points and view positions, matching the content.
 */
#include "shared/richedit/richeditor.h"

#include "shared/core/errors.h"

#include <QBuffer>

#include <cmath>
#include <QScrollBar>
#include <QKeyEvent>
#include <QMimeData>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace zant {

// Clipboard format for copying between editors: createMimeDataFromSelection writes a saved
// selection under it, and insertFromMimeData loads it back as a document of its own.
const char *const RichEditor::FragmentMimeType = "application/x-zant-rich-fragment";

RichEditor::RichEditor(QWidget *parent) : QTextEdit(parent)
{
    setAcceptRichText(true);
    viewport()->setMouseTracking(true); // the mouse-move hook also reports hovering
    QTextDocument *qd = QTextEdit::document();
    // Fires for typing, pasting and format changes alike. The model is only marked here; the
    // conversion waits until ensureModel is called, so a run of keystrokes costs one conversion.
    // While m_building is set the change came from the model and must not mark it stale.
    connect(qd, &QTextDocument::contentsChange, this, [this](int, int, int) {
        if (!m_building) {
            m_modelStale = true;
            m_cursorFromView = true;
        }
    });
    auto cursorMoved = [this] {
        if (!m_building)
            m_cursorFromView = true;
    };
    // Both signals are needed: a selection can change while the caret position stays the same.
    connect(this, &QTextEdit::cursorPositionChanged, this, cursorMoved);
    connect(this, &QTextEdit::selectionChanged, this, cursorMoved);
    // Marked stale by hand so that syncView runs its first build and m_map exists before anything
    // looks up a position.
    m_viewStale = true;
    syncView();
}

RichEditor::~RichEditor() = default;

// ---- Keeping model and view in step -----------------------------------------------------

void RichEditor::ensureModel()
{
    if (m_viewStale)
        return; // the model is ahead of the view
    if (m_modelStale) {
        m_map = fromTextDocument(*QTextEdit::document(), m_model);
        m_modelStale = false;
        m_model.SetModified(true);
    }
    if (m_cursorFromView) {
        takeViewCursor();
        m_cursorFromView = false;
    }
}

// Gives the model for changing. The view is marked stale before the caller has changed anything,
// which works because the rebuild is queued and runs after the caller's change. Call it anew for
// each change: a reference kept until after the rebuild would alter the model without marking the
// view.
RichQuizDocument &RichEditor::doc()
{
    ensureModel();
    modelChanged();
    return m_model;
}

// For reading only: going through doc() instead would mark the view stale and cost a rebuild for
// each query.
const RichQuizDocument &RichEditor::constDoc()
{
    ensureModel();
    return m_model;
}

// Posts one rebuild however many changes follow each other: three AddText calls in a row lead to a
// single syncView. If an event needs the view sooner, event() or viewportEvent() builds it then,
// and the posted call finds nothing left to do.
void RichEditor::modelChanged()
{
    m_viewStale = true;
    if (!m_rebuildPosted) {
        m_rebuildPosted = true;
        QMetaObject::invokeMethod(this, [this] {
            m_rebuildPosted = false;
            syncView();
        }, Qt::QueuedConnection);
    }
}

void RichEditor::syncView()
{
    // Building the view sends events to the widget itself: they must not build again.
    if (!m_viewStale || m_building)
        return;
    m_building = true;
    m_map = toTextDocument(m_model, *QTextEdit::document());
    // Numbers the builds, so that a Spot taken from an earlier build can be recognised in
    // insertPictureAt.
    ++m_builds;
    // Needs the new m_map, so it follows toTextDocument.
    applyModelCursor();
    if (m_scrollFromModel)
        applyModelScroll();
    // The flags are cleared last: after a build both sides hold the same content and cursor,
    // whatever was pending from the view.
    m_building = false;
    m_viewStale = false;
    m_modelStale = false;
    m_cursorFromView = false;
}

// Sets m_building so that moving the cursor is not taken for the user's doing, which would make
// the next ensureModel read the selection back from the view. The old value is restored because
// syncView calls this in the middle of a build.
void RichEditor::applyModelCursor()
{
    const bool was = m_building;
    m_building = true;
    QTextCursor c(QTextEdit::document());
    if (m_model.HasSelection()) {
        const int a = m_map.toQt(m_model.SelectionFrom(), false);
        const int b = m_map.toQt(m_model.SelectionTo(), true);
        if (a >= 0 && b >= 0) {
            c.setPosition(a);
            // A selection that starts and ends at the same model point can still map to two
            // neighbouring positions, as the end is looked up differently. With a = 5 and b = 6 it
            // is shown as a plain caret at 5.
            if (b != a && !(m_model.SelectionFrom() == m_model.SelectionTo() && b == a + 1))
                c.setPosition(b, QTextCursor::KeepAnchor);
        }
    } else if (m_model.Caret().isValid()) {
        const int p = m_map.toQt(m_model.Caret(), false);
        if (p >= 0)
            c.setPosition(p);
    }
    setTextCursor(c);
    m_building = was;
}

// The view's scroll offsets are part of the document's state: saved with it and
// applied when a loaded state brings them.
void RichEditor::takeViewScroll()
{
    if (m_viewStale)
        return; // the view shows an older content; the model's offsets stand
    m_model.SetTop(verticalScrollBar()->value());
    m_model.SetLeft(horizontalScrollBar()->value());
}

// Runs once after a load. A scroll bar clamps its value to its range, so without the layout first
// the offsets would be cut to the old range.
void RichEditor::applyModelScroll()
{
    m_scrollFromModel = false;
    QTextEdit::document()->size(); // lays the content out, so the ranges are known
    verticalScrollBar()->setValue(m_model.Top());
    horizontalScrollBar()->setValue(m_model.Left());
}

// Expects m_map to match the view, which ensureModel sees to. With an empty map there is no point
// to translate to, so the caret becomes a default one.
void RichEditor::takeViewCursor()
{
    const QTextCursor c = textCursor();
    if (m_map.count() == 0) {
        m_model.ClearSelection();
        m_model.SetCaret({});
        return;
    }
    if (c.hasSelection())
        m_model.SetSelection(m_map.fromQt(c.selectionStart(), false), m_map.fromQt(c.selectionEnd(), true));
    else
        m_model.ClearSelection();
    m_model.SetCaret(m_map.fromQt(c.position(), false));
}

// The events that show the content or act on positions in it; before these a stale view is built
// at once instead of waiting for the posted rebuild. An event type left out here is handled on the
// old content.
bool RichEditor::needsView(QEvent::Type t) const
{
    switch (t) {
    case QEvent::Paint:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::InputMethodQuery:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::Show:
    case QEvent::Resize:
    case QEvent::FocusIn:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::ContextMenu:
        return true;
    default:
        return false;
    }
}

bool RichEditor::event(QEvent *e)
{
    if (m_viewStale && !m_building && needsView(e->type()))
        syncView();
    return QTextEdit::event(e);
}

// Painting and mouse events of a scroll area arrive here and not in event(), so both have to
// check.
bool RichEditor::viewportEvent(QEvent *e)
{
    if (m_viewStale && !m_building && needsView(e->type()))
        syncView();
    return QTextEdit::viewportEvent(e);
}

// The content is laid out again only when the width it wraps to changes. An editor sized
// to its content (fitToContent) is laid out for its width before it is first shown; the
// resize that showing it brings keeps that layout instead of laying it out once more.
void RichEditor::resizeEvent(QResizeEvent *e)
{
    if (lineWrapMode() == QTextEdit::WidgetWidth && e->oldSize().width() != e->size().width()
        && e->size().width() == viewport()->width()
        && QTextEdit::document()->pageSize() == QSizeF(viewport()->width(), -1)) {
        // QTextEdit lays out again when old and new width differ, so it is told that only the
        // height changed. The page size test above holds only when the document is already laid
        // out for this width: setTextWidth(400) leaves a page size of 400 by -1.
        QResizeEvent sameWidth(e->size(), QSize(e->size().width(), e->oldSize().height()));
        QTextEdit::resizeEvent(&sameWidth);
        return;
    }
    QTextEdit::resizeEvent(e);
}

// ---- Operations ---------------------------------------------------------------------------

void RichEditor::LoadFromFile(const QString &fileName)
{
    ensureModel();
    modelChanged();
    m_model.LoadFromFile(fileName);
    m_scrollFromModel = true;
}

void RichEditor::LoadQuizFile(const QString &fileName, const QString &damaged)
{
    ensureModel();
    modelChanged();
    // Set before the load, unlike in LoadFromFile, so the model's offsets are applied even when
    // loadQuizFile throws.
    m_scrollFromModel = true;
    loadQuizFile(m_model, fileName, damaged);
}

void RichEditor::AppendFile(const QString &fileName)
{
    doc().AppendFile(fileName);
    m_scrollFromModel = true;
}

void RichEditor::LoadFromStream(QIODevice &in)
{
    doc().LoadFromStream(in);
    m_scrollFromModel = true;
}

void RichEditor::LoadFromBytes(const QByteArray &bytes)
{
    doc().LoadFromBytes(bytes);
    m_scrollFromModel = true;
}

// Saving tidies (merges runs) and a selection save cuts runs: both change the element
// list but not what is shown. The view is rebuilt (later) only when the list changed.
namespace {
// Rebuilds the view (later) when an operation changed the number of elements, also when
// it then failed.
struct CountWatch {
    RichQuizDocument &model;
    std::function<void()> changed;
    int before = model.count();
    ~CountWatch()
    {
        if (model.count() != before)
            changed();
    }
};
} // namespace

void RichEditor::SaveToFile(const QString &fileName)
{
    // Has to precede CountWatch: taking over the user's edits can itself change the number of
    // elements, and that is no reason to rebuild.
    ensureModel();
    takeViewScroll();
    CountWatch w{m_model, [this] { modelChanged(); }};
    m_model.SaveToFile(fileName);
}

void RichEditor::SaveToStream(QIODevice &out)
{
    ensureModel();
    takeViewScroll();
    CountWatch w{m_model, [this] { modelChanged(); }};
    m_model.SaveToStream(out);
}

QByteArray RichEditor::SaveToBytes()
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    SaveToStream(buf);
    return buf.data();
}

void RichEditor::SaveSelectionToStream(QIODevice &out)
{
    ensureModel();
    takeViewScroll();
    CountWatch w{m_model, [this] { modelChanged(); }};
    m_model.SaveSelectionToStream(out);
}

QByteArray RichEditor::SaveSelectionToBytes()
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    SaveSelectionToStream(buf);
    return buf.data();
}

QString RichEditor::GetAsText() { return constDoc().GetAsText(); }
int RichEditor::TextLength() { return constDoc().TextLength(); }
int RichEditor::SelStart() { return constDoc().SelStart(); }
int RichEditor::SelLength() { return constDoc().SelLength(); }
QString RichEditor::SelectedText() { return constDoc().SelectedText(); }

// Moves the cursor in the view directly, since the content is unchanged. When the view is stale
// the coming rebuild applies the model's cursor anyway. The other selection methods below work the
// same way.
void RichEditor::SetSelStart(int p)
{
    ensureModel();
    m_model.SetSelStart(p);
    if (!m_viewStale)
        applyModelCursor();
}

void RichEditor::SetSelLength(int n)
{
    ensureModel();
    m_model.SetSelLength(n);
    if (!m_viewStale)
        applyModelCursor();
}

void RichEditor::SelectAll()
{
    ensureModel();
    m_model.SelectAll();
    if (!m_viewStale)
        applyModelCursor();
}

void RichEditor::ClearSelection()
{
    ensureModel();
    m_model.ClearSelection();
    if (!m_viewStale)
        applyModelCursor();
}

void RichEditor::DeleteSelection() { doc().DeleteSelection(); }
void RichEditor::ReplaceSelection(const QString &text) { doc().ReplaceSelection(text); }
void RichEditor::Clear() { doc().Clear(); }
void RichEditor::AddText(const QString &text) { doc().AddText(text); }
void RichEditor::AddText(const QString &text, quint32 textColor) { doc().AddText(text, textColor); }
void RichEditor::AddLineBreak() { doc().AddLineBreak(); }
void RichEditor::AddMultiLineText(const QString &text) { doc().AddMultiLineText(text); }
void RichEditor::AddPicture(const QImage &image) { doc().AddPicture(image); }

int RichEditor::ReplaceAll(const QString &from, const QString &to, Qt::CaseSensitivity cs)
{
    return doc().ReplaceAll(from, to, cs);
}

// Edits the view, not the model; the contentsChange handler then marks the model stale. syncView
// must come first, or the edit would go into old content and be overwritten by the rebuild.
// textCursor() returns a copy, so the moved cursor has to be set back.
void RichEditor::insertElementAtCaret(const TREElement &element)
{
    syncView();
    QTextCursor c = textCursor();
    insertElement(c, element);
    setTextCursor(c);
}

void RichEditor::insertPicture(const QImage &image)
{
    TPictureElement pic;
    pic.setImage(image);
    insertElementAtCaret(pic);
}

// Remembers the caret or selection for a later insertPictureAt. The two cursors shift with edits
// made before them, but text inserted exactly at them does not push them: if the caret stood at 5
// and "ab" is typed there, the spot stays at 5 while the caret moves to 7.
RichEditor::Spot RichEditor::caretSpot()
{
    syncView();
    const QTextCursor caret = textCursor();
    Spot spot{QTextCursor(QTextEdit::document()), QTextCursor(QTextEdit::document()), m_builds};
    spot.from.setPosition(caret.selectionStart());
    spot.to.setPosition(caret.selectionEnd());
    spot.from.setKeepPositionOnInsert(true);
    spot.to.setKeepPositionOnInsert(true);
    return spot;
}

void RichEditor::insertPictureAt(const Spot &spot, const QImage &image)
{
    syncView();
    // A rebuild since caretSpot replaced the content, so the remembered positions mean nothing any
    // more; the picture goes to the present caret instead. syncView runs first so that a pending
    // rebuild is counted too.
    if (spot.build != m_builds || spot.from.document() != QTextEdit::document()) {
        insertPicture(image);
        return;
    }
    QTextCursor at(QTextEdit::document());
    at.setPosition(spot.from.position());
    at.setPosition(std::max(spot.from.position(), spot.to.position()), QTextCursor::KeepAnchor);
    const QTextCursor caret = textCursor();
    // Judged before the insertion shifts positions. The visible caret follows the picture only if
    // the user has not moved it meanwhile.
    const bool caretThere =
        caret.selectionStart() == at.selectionStart() && caret.selectionEnd() == at.selectionEnd();
    TPictureElement pic;
    pic.setImage(image);
    insertElement(at, pic);
    if (caretThere)
        setTextCursor(at);
}

void RichEditor::insertTextAtCaret(const QString &text)
{
    syncView();
    QTextCursor c = textCursor();
    // The namespace is spelled out because QTextEdit has a member of the same name, which would be
    // found first.
    zant::insertPlainText(c, text);
    setTextCursor(c);
}

// The paste handler may deal with the picture itself and set handled; otherwise, or with no
// handler, it is inserted at the caret.
void RichEditor::pasteBitmap(QImage bitmap)
{
    bool handled = false;
    if (m_pasteHandler)
        m_pasteHandler(this, bitmap, handled);
    if (!handled)
        insertPicture(bitmap);
}

// ---- View -------------------------------------------------------------------------------

void RichEditor::SetSelFontSize(int pixels)
{
    if (pixels <= 0)
        return;
    syncView();
    // The view holds scaled sizes: 16 pixels at scale 1.25 are shown as 20, with a point size of
    // 15. SelFontSize divides by the scale and gives 16 again.
    const int shown = std::max(1, int(std::lround(pixels * m_displayScale)));
    QTextCharFormat f;
    f.setProperty(QTextFormat::FontPixelSize, shown);
    f.setFontPointSize(shown * 0.75); // the same size, so that no older point size wins
    mergeCurrentCharFormat(f);
}

int RichEditor::SelFontSize() const
{
    const QTextCharFormat f = textCursor().charFormat();
    int shown = 0;
    if (f.hasProperty(QTextFormat::FontPixelSize)) {
        shown = f.intProperty(QTextFormat::FontPixelSize);
    } else {
        const QFont df = QTextEdit::document()->defaultFont();
        // pixelSize() is -1 for a font set in points; the size is then converted at 96 dots per
        // inch, so 12 points give 16 pixels.
        shown = df.pixelSize() > 0 ? df.pixelSize() : int(df.pointSizeF() * 4.0 / 3.0 + 0.5);
    }
    return std::max(1, int(std::lround(shown / m_displayScale)));
}

void RichEditor::setDisplayScale(double scale)
{
    // Written as a negated comparison so that NaN is caught as well; such values count as scale 1.
    if (!(scale > 0) || !std::isfinite(scale))
        scale = 1.0;
    if (scale == m_displayScale)
        return;
    ensureModel(); // an edit shown at the old scale reaches the model at that scale
    const QScrollBar *bar = verticalScrollBar();
    // The place is kept as a share of the range, because the content's height changes with the
    // scale: 300 of 1200 is 0.25, which becomes 400 when the new maximum is 1600.
    const double along = bar->maximum() > 0 ? double(bar->value()) / bar->maximum() : 0.0;
    m_displayScale = scale;
    zant::setDisplayScale(*QTextEdit::document(), scale);
    m_viewStale = true;
    syncView();
    QTextEdit::document()->size(); // lays the content out, so the range is known
    verticalScrollBar()->setValue(int(std::lround(along * verticalScrollBar()->maximum())));
}

int RichEditor::ContentHeight()
{
    syncView();
    QTextDocument *qd = QTextEdit::document();
    // Before the first layout the document has no width to wrap to, and its height would not be
    // that of the wrapped text. resizeEvent later keeps this layout if the width proves the same.
    if (qd->textWidth() <= 0)
        qd->setTextWidth(viewport()->width());
    return int(qd->size().height() + 0.5);
}

QWidget *RichEditor::controlHost() const
{
    return viewport();
}

void RichEditor::placeControl(QWidget *control, int x, int y)
{
    control->setParent(viewport());
    control->move(x, y);
    // Changing the parent hides a widget, so it has to be shown again. The coordinates are those
    // of the viewport.
    control->show();
}

// Only one of the two calls has work to do: either the view is stale and syncView makes a new map,
// or the view was edited and ensureModel does. The position holds only until the next change of
// the content.
int RichEditor::qtPosition(TextPoint point, bool selectionEnd)
{
    ensureModel();
    syncView();
    return m_map.toQt(point, selectionEnd);
}

TextPoint RichEditor::modelPoint(int qtPos, bool selectionEnd)
{
    ensureModel();
    syncView();
    return m_map.fromQt(qtPos, selectionEnd);
}

// ---- Input --------------------------------------------------------------------------------

void RichEditor::keyPressEvent(QKeyEvent *e)
{
    Q_EMIT keyDown(e);
    if (isReadOnly()) {
        QTextEdit::keyPressEvent(e);
        return;
    }
    // Shift+Enter and the keypad's Enter also count as a plain Enter; with Ctrl or Alt the key
    // goes on to QTextEdit.
    const auto mods = e->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && mods == Qt::NoModifier) {
        QTextCursor c = textCursor();
        insertLineBreak(c);
        setTextCursor(c);
        ensureCursorVisible();
        e->accept();
        return;
    }
    // Where tabs are not wanted, the key types a single space instead.
    if (e->key() == Qt::Key_Tab && e->modifiers() == Qt::NoModifier && !m_model.WantTabs()) {
        QTextCursor c = textCursor();
        c.insertText(QStringLiteral(" "));
        setTextCursor(c);
        e->accept();
        return;
    }
    // The revision grows with each change of the document, so keys that only move the caret skip
    // the refreshing of rules.
    const int revision = QTextEdit::document()->revision();
    QTextEdit::keyPressEvent(e);
    if (QTextEdit::document()->revision() != revision) {
        // Deleting a line break joins two blocks: the rule under them follows the break.
        QTextCursor c = textCursor();
        refreshRules(c);
    }
}

void RichEditor::mouseDoubleClickEvent(QMouseEvent *e)
{
    QTextEdit::mouseDoubleClickEvent(e);
    Q_EMIT doubleClicked();
}

void RichEditor::mouseMoveEvent(QMouseEvent *e)
{
    Q_EMIT mouseMoved(e);
    QTextEdit::mouseMoveEvent(e);
}

bool RichEditor::canInsertFromMimeData(const QMimeData *source) const
{
    return source->hasFormat(QLatin1String(FragmentMimeType)) || source->hasImage() || source->hasText();
}

// Tries the richest format first: a copy from an editor carries both a fragment and plain text,
// and the fragment keeps pictures and formatting. HTML is not looked at, so other text arrives
// plain.
void RichEditor::insertFromMimeData(const QMimeData *source)
{
    if (isReadOnly())
        return;
    syncView();
    if (source->hasFormat(QLatin1String(FragmentMimeType))) {
        RichQuizDocument fragment;
        try {
            fragment.LoadFromBytes(source->data(QLatin1String(FragmentMimeType)));
        } catch (const AppError &) {
            return; // not a fragment after all: nothing to paste
        }
        QTextCursor c = textCursor();
        insertElements(c, fragment.elements());
        setTextCursor(c);
        return;
    }
    if (source->hasImage()) {
        pasteBitmap(qvariant_cast<QImage>(source->imageData()));
        return;
    }
    if (source->hasText())
        insertTextAtCaret(source->text());
}

// The function is const, but edits still pending in the view must reach the model first, hence the
// cast. Without a selection the result is an empty object, not null.
QMimeData *RichEditor::createMimeDataFromSelection() const
{
    auto *self = const_cast<RichEditor *>(this);
    self->ensureModel();
    auto *mime = new QMimeData;
    if (!m_model.HasSelection())
        return mime;
    // Cut a copy, not the editor's own content: copying must not change the element list.
    RichQuizDocument copy;
    copy.SetFontName(m_model.FontName());
    copy.SetFontSize(m_model.FontSize());
    copy.SetFontStyle(m_model.FontStyle());
    copy.SetTextColorC(quint32(m_model.TextColorC()));
    for (const auto &e : m_model.elements())
        copy.appendElement(e->clone());
    // Set after the elements are in place, since the selection's points refer to them.
    copy.SetSelection(m_model.SelectionFrom(), m_model.SelectionTo());
    mime->setData(QLatin1String(FragmentMimeType), copy.SaveSelectionToBytes());
    mime->setText(copy.SelectedText());
    return mime;
}

} // namespace zant
