#pragma once
// RichEditor: the rich text editor of the quiz windows. It shows and edits a rich quiz
// document (the element model) in a QTextEdit; the model stays the authority for content
// and positions: GetAsText, SetSelStart/SetSelLength and every marker reader count as the
// model counts (a line break 2, a picture 0), never as Qt does.
//
// Keeping the two in step: an edit made in Qt (typing, pasting, deleting, formatting) is
// read back into the model the next time the model is asked for; an operation on the model
// rebuilds the view before the widget next paints or takes input. Elements that an edit did
// not touch come back unchanged, so every property survives an edit and a save.

#include "shared/richdoc/richquizdocument.h"
#include "shared/richedit/richtextmapping.h"

#include <QEvent>
#include <QTextEdit>

#include <functional>

class QIODevice;
class QMimeData;

namespace zant {

class RichEditor : public QTextEdit {
    Q_OBJECT
public:
    // The clipboard type of a copied fragment (a rich quiz document selection stream).
    static const char *const FragmentMimeType;

    explicit RichEditor(QWidget *parent = nullptr);
    ~RichEditor() override;

    // ---- The model ------------------------------------------------------------------
    // The model brought up to date with the view. The non-const form assumes the caller
    // changes it: the view is rebuilt from it before the widget is next drawn or used.
    RichQuizDocument &doc();
    const RichQuizDocument &constDoc();

    // ---- Operations (as the model's, on the editor's content) -------------------------
    // Loading: LoadFromFile clears first; the others append. Failures are the model's
    // (IoError, FormatError); the view then shows whatever the model holds.
    void LoadFromFile(const QString &fileName);
    // A quiz file, as zant::loadQuizFile: one that is damaged or cut short throws
    // FormatError(damaged) and leaves the editor empty.
    void LoadQuizFile(const QString &fileName, const QString &damaged);
    void AppendFile(const QString &fileName);
    void LoadFromStream(QIODevice &in);
    void LoadFromBytes(const QByteArray &bytes);
    // Saving the whole document (tidies the runs first) or the selection (cuts runs).
    void SaveToFile(const QString &fileName);
    void SaveToStream(QIODevice &out);
    QByteArray SaveToBytes();
    void SaveSelectionToStream(QIODevice &out);
    QByteArray SaveSelectionToBytes();

    QString GetAsText();
    int TextLength();
    void SetSelStart(int p);
    void SetSelLength(int n);
    int SelStart();
    int SelLength();
    void SelectAll();
    void ClearSelection();
    QString SelectedText();
    void DeleteSelection();
    void ReplaceSelection(const QString &text);
    // Removes every element (pictures included).
    void Clear();
    void AddText(const QString &text);
    void AddText(const QString &text, quint32 textColor);
    void AddLineBreak();
    void AddMultiLineText(const QString &text);
    void AddPicture(const QImage &image);
    int ReplaceAll(const QString &from, const QString &to, Qt::CaseSensitivity cs = Qt::CaseSensitive);

    // Inserts at the caret (replacing the selection), as typing would: a picture element of
    // the image's own size (an empty picture for a null image), text, one element.
    void insertPicture(const QImage &image);
    // The caret's place (its selection) now, kept in step with the edits made after it:
    // what is typed at it later comes after it.
    struct Spot {
        QTextCursor from, to;
        quint64 build = 0;
    };
    Spot caretSpot();
    // Inserts a picture element at a spot taken earlier, replacing what it holds (at the
    // caret instead when the view was rebuilt from the model meanwhile). The caret moves
    // behind the picture when it stands at the spot; otherwise it stays where it is.
    void insertPictureAt(const Spot &spot, const QImage &image);
    void insertTextAtCaret(const QString &text);
    void insertElementAtCaret(const TREElement &element);

    // ---- View -------------------------------------------------------------------------
    // Font size (pixels) of the selection, or of what is typed next when nothing is selected.
    void SetSelFontSize(int pixels);
    int SelFontSize() const;
    // Height of the laid-out content at the editor's current width.
    int ContentHeight();
    // Shows the content times the scale (font sizes, pictures, margins, tab stops), as a
    // zoomed panel shows its controls (ZoomHost sets it on the rich editors it scales).
    // The model, its positions and what is saved stay as they are; font sizes of the
    // selection (SetSelFontSize, SelFontSize) stay in the model's pixels.
    void setDisplayScale(double scale);
    double displayScale() const { return m_displayScale; }
    // Places a child control (tick box, answer box) on the editor at x, y of its view.
    void placeControl(QWidget *control, int x, int y);
    QWidget *controlHost() const;

    // Position mapping for the current content (brought up to date first).
    int qtPosition(TextPoint point, bool selectionEnd = false);
    TextPoint modelPoint(int qtPos, bool selectionEnd = false);

    // ---- Hooks ----------------------------------------------------------------------------
    // Called with each pasted picture before it is inserted; it may change the picture or
    // set handled to insert nothing.
    using PasteBitmapHandler = std::function<void(RichEditor *sender, QImage &bitmap, bool &handled)>;
    void setPasteBitmapHandler(PasteBitmapHandler handler) { m_pasteHandler = std::move(handler); }
    // Inserts a pasted picture through the handler.
    void pasteBitmap(QImage bitmap);

    // Rebuilds the view now if the model changed (normally done before the next paint).
    void syncView();

Q_SIGNALS:
    void doubleClicked();
    void keyDown(QKeyEvent *event);
    void mouseMoved(QMouseEvent *event);

protected:
    bool event(QEvent *e) override;
    bool viewportEvent(QEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    bool canInsertFromMimeData(const QMimeData *source) const override;
    void insertFromMimeData(const QMimeData *source) override;
    QMimeData *createMimeDataFromSelection() const override;

private:
    void ensureModel();
    void modelChanged();
    void applyModelCursor();
    void takeViewCursor();
    void takeViewScroll();
    void applyModelScroll();
    bool needsView(QEvent::Type t) const;

    RichQuizDocument m_model;
    RichTextMap m_map;
    PasteBitmapHandler m_pasteHandler;
    bool m_viewStale = false;     // the model changed; the view shows an older content
    bool m_modelStale = false;    // the view was edited; the model holds an older content
    bool m_cursorFromView = false; // the user moved the caret or selection in the view
    bool m_building = false;
    bool m_scrollFromModel = false; // a load brought scroll offsets the view must take
    bool m_rebuildPosted = false;
    quint64 m_builds = 0;           // how often the view was built from the model
    double m_displayScale = 1.0;
};

} // namespace zant
