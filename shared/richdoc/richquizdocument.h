#pragma once
// RichQuizDocument: the content (a flat list of elements) and state of a rich editor, its
// byte stream (TPF0 component records) and the operations quiz windows perform on it:
// loading and appending, saving whole or a selection, plain text and plain-text positions.
// Headless; a rich editor widget shows it and keeps it in step.

#include "shared/core/textfile.h"
#include "shared/richdoc/richelements.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class QIODevice;

namespace zant {

// A place in the content: an element index and a character index inside that element.
// element == -1 means "none".
struct TextPoint {
    int element = -1;
    int index = 0;
    bool isValid() const { return element >= 0; }
    friend bool operator==(const TextPoint &, const TextPoint &) = default;
};

// The document state as one record of the stream (the "SaveState." properties).
struct TMemoState {
    QString Author;
    TProducer Producer = TProducer::pFMX;
    QString Comments;
    QString FontName;
    int FontSize = 0;
    TFontStyles FontStyle = 0;
    int TextColorC = 0; // 0 stays 0, other values are stored opaque
    int ColorC = 0;     // 0 stays 0, other values are stored opaque
    QString LastModifiedBy;
    int Caret = -1;
    int CaretIndex = 0;
    int SelectionFrom = -1;
    int SelectionFromIndex = 0;
    int SelectionTo = -1;
    int SelectionToIndex = 0;
    int Version = 1;
    QString Tags;
    int Top = 0;
    int Left = 0;

    void SetTextColorC(quint32 argb) { TextColorC = OpaqueOrNone(argb); }
    void SetColorC(quint32 argb) { ColorC = OpaqueOrNone(argb); }
};

class RichQuizDocument : public QObject {
    Q_OBJECT
public:
    using ElementList = std::vector<std::unique_ptr<TREElement>>;

    explicit RichQuizDocument(QObject *parent = nullptr);
    ~RichQuizDocument() override;

    // ---- Content access -------------------------------------------------------------
    int count() const { return int(m_elements.size()); }
    bool isEmpty() const { return m_elements.empty(); }
    const TREElement &element(int i) const { return *m_elements[size_t(i)]; }
    // Mutable access for changing an element's properties (text included): cached
    // positions from i on are dropped. Do not keep the reference across other calls.
    TREElement &editElement(int i);
    const ElementList &elements() const { return m_elements; }
    // Inserting and removing keep the caret and the selection on their elements.
    void insertElement(int i, std::unique_ptr<TREElement> element);
    void appendElement(std::unique_ptr<TREElement> element);
    std::unique_ptr<TREElement> takeElement(int i);
    void removeElement(int i);
    // Removes every element; caret and selection become none. State and tabs stay.
    void Clear();

    // ---- Appending (at the end of the content, in the document's font and colour) --------
    // One text run holding the text as is.
    void AddText(const QString &text);
    // One text run in the given text colour (ARGB).
    void AddText(const QString &text, quint32 textColor);
    void AddLineBreak();
    // CR LF, a lone CR and a lone LF each become a line break; a tab becomes a tab element
    // (a blank when WantTabs is off); the rest becomes text runs.
    void AddMultiLineText(const QString &text);
    // Appends a picture element holding the image as PNG, sized to the image.
    void AddPicture(const QImage &image);

    // Replaces every occurrence of `from` in the text runs by `to`, searching from the start
    // and going on after each replacement; a match may span adjacent runs (it then takes
    // the format of the run where it starts). Returns the number of replacements.
    int ReplaceAll(const QString &from, const QString &to, Qt::CaseSensitivity cs = Qt::CaseSensitive);

    // ---- Plain text and positions ----------------------------------------------------
    // Text runs as they are, "\r\n" for each line break and rule, nothing for the rest.
    QString GetAsText() const;
    // Number of plain-text positions of the whole content.
    int TextLength() const;
    // Places the selection start at plain-text position p (the first element whose running
    // end exceeds p; p equal to the total selects the end of the last element). A p below 0
    // or beyond the end leaves the selection start where it was. Also moves the caret there
    // and collapses the selection end onto the start.
    void SetSelStart(int p);
    // Places the selection end in the first element whose running end is at least the
    // selection start plus n (clamped to the end of the content; n below 0 counts as 0).
    void SetSelLength(int n);
    int SelStart() const;  // plain-text position of the selection start, -1 when none
    int SelLength() const; // positions between the selection ends, 0 when none
    void SelectAll();
    void ClearSelection();
    bool HasSelection() const { return m_selFrom.isValid() && m_selTo.isValid(); }
    TextPoint SelectionFrom() const { return m_selFrom; }
    TextPoint SelectionTo() const { return m_selTo; }
    void SetSelection(TextPoint from, TextPoint to);
    TextPoint Caret() const { return m_caret; }
    void SetCaret(TextPoint caret);
    // Plain-text (selection-counting) position of a point, -1 for none.
    int positionOf(TextPoint point) const;
    // The text of the selection as SaveSelectionToStream would copy it.
    QString SelectedText() const;
    // Removes the selected characters and elements (an element that is not a text run at
    // either end goes whole); the caret and a collapsed selection stay at the start.
    void DeleteSelection();
    // Deletes the selection and puts the text there (multi-line as AddMultiLineText), in
    // the format of the run at the start, else the document's font and colour.
    void ReplaceSelection(const QString &text);

    // ---- Streams and files ------------------------------------------------------------
    // Tidies the content (merges adjacent runs of equal format), then writes the whole
    // document: state record, tab record pair (unless the content starts with a tab
    // carrier), element pairs. Never fails on a QBuffer; a device write failure throws IoError.
    void SaveToStream(QIODevice &out);
    QByteArray SaveToBytes();
    // Writes the whole document (as SaveToStream) to the file, whole or not at all.
    // Throws IoError; the old file is then left as it was.
    void SaveToFile(const QString &fileName);
    // Writes the plain text (text runs, CR LF for each line break), whole. With an
    // encoding the text is written as a list of lines: the encoding's mark, each line
    // followed by CR LF. Without one the text's own bytes are written as they are, in
    // the default code page (Windows-1250). Throws IoError.
    void SaveToText(const QString &fileName) const;
    void SaveToText(const QString &fileName, TextEncoding encoding) const;
    // Writes the state record and the selected part only (runs cut at the selection ends,
    // which splits them in this document); no tab record, no tidying.
    void SaveSelectionToStream(QIODevice &out);
    QByteArray SaveSelectionToBytes();
    // Reads a document from the device's position to its end and APPENDS its elements.
    // An empty stream changes nothing. Throws FormatError("Invalid stream format") when the
    // first record is not a state record (nothing is appended then); a damaged element
    // pair is dropped and reading goes on at the next pair.
    void LoadFromStream(QIODevice &in);
    void LoadFromBytes(const QByteArray &bytes);
    // Clears the content, then appends the file's document. Throws IoError when the file
    // cannot be read (the content is already cleared) and FormatError as LoadFromStream.
    void LoadFromFile(const QString &fileName);
    // Appends the file's document.
    void AppendFile(const QString &fileName);
    // Whether a stream read into the document since its last Clear ended inside a record
    // (its last pair was dropped for want of bytes: a file cut short).
    bool CutShort() const { return m_cutShort; }
    // Inserts a document's elements at the caret (at the end when there is none) instead of
    // appending them; a fontScale other than 1 multiplies each inserted element's font size
    // (rounded). No state is applied; a leading tab record is not inserted. Throws as
    // LoadFromStream.
    void InsertFromStream(QIODevice &in, double fontScale = 1.0);
    // Deletes the selection, takes only the producer from the state record, and inserts the
    // following elements at the caret.
    void InsertSelectionFromStream(QIODevice &in);
    // Merges every text run with a following run of equal format (as saving does).
    void Tidy();

    // ---- Document state -------------------------------------------------------------
    TMemoState SaveMemoState() const;
    // Applies a state: nothing unless Version is 1; then the producer, and unless
    // producerOnly the caret, selection ends, texts, font, colour and scroll offsets.
    void LoadMemoState(const TMemoState &state, bool producerOnly = false);

    QString Author() const { return m_author; }
    void SetAuthor(const QString &v) { m_author = v; }
    QString Comments() const { return m_comments; }
    void SetComments(const QString &v) { m_comments = v; }
    QString Tags() const { return m_tags; }
    void SetTags(const QString &v) { m_tags = v; }
    QString LastModifiedBy() const { return m_lastModifiedBy; }
    void SetLastModifiedBy(const QString &v) { m_lastModifiedBy = v; }
    // The document's (editor's) font: used for AddText and written in the state record.
    QString FontName() const { return m_fontName; }
    void SetFontName(const QString &v) { m_fontName = v; }
    int FontSize() const { return m_fontSize; }
    void SetFontSize(int v) { m_fontSize = v; }
    TFontStyles FontStyle() const { return m_fontStyle; }
    void SetFontStyle(TFontStyles v) { m_fontStyle = v & 0xF; }
    // Default text colour (0 = none, then runs are black) and background colour.
    int TextColorC() const { return m_textColorC; }
    void SetTextColorC(quint32 argb) { m_textColorC = OpaqueOrNone(argb); }
    int ColorC() const { return m_colorC; }
    void SetColorC(quint32 argb) { m_colorC = OpaqueOrNone(argb); }
    // Producer of the last state applied; pVCL scales font sizes of what it reads by 4/3.
    TProducer Producer() const { return m_producer; }
    void SetProducer(TProducer v) { m_producer = v; }
    // Scroll offsets of the view, kept for the state record.
    int Top() const { return m_top; }
    void SetTop(int v) { m_top = v; }
    int Left() const { return m_left; }
    void SetLeft(int v) { m_left = v; }
    // Tab positions of the ruler, comma text.
    QString TabPositions() const { return m_tabs; }
    void SetTabPositions(const QString &v) { m_tabs = v; }
    // Whether a tab typed or added becomes a tab element (else a blank).
    bool WantTabs() const { return m_wantTabs; }
    void SetWantTabs(bool v) { m_wantTabs = v; }
    bool Modified() const { return m_modified; }
    void SetModified(bool v) { m_modified = v; }

Q_SIGNALS:
    // The content changed (load, clear, append, delete, replace, tidy, cut).
    void changed();
    // The ruler's tab positions were set from a read document.
    void tabPositionsChanged();

private:
    void invalidateFrom(int i) const;
    void ensurePrefix(int upTo) const;
    int locate(int p, bool endRule) const;
    int prefixBefore(int i) const;
    TextPoint pointForStart(int p) const;
    TextPoint pointForEnd(int p) const;
    std::unique_ptr<TTextElement> newRun(const QString &text) const;
    void appendLines(const QString &text, const TTextElement *format, int at);
    int splitRun(int i, int at);
    int insertionIndex(const TTextElement **format);
    void insertRead(const QByteArray &bytes, double fontScale, bool producerOnly);
    void shiftPoints(int from, int delta);
    void emitChanged();

    ElementList m_elements;
    TextPoint m_caret;
    TextPoint m_selFrom;
    TextPoint m_selTo;

    QString m_author, m_comments, m_tags, m_lastModifiedBy;
    QString m_fontName;
    int m_fontSize = 0;
    TFontStyles m_fontStyle = 0;
    int m_textColorC = 0;
    int m_colorC = 0;
    TProducer m_producer = TProducer::pFMX;
    int m_top = 0, m_left = 0;
    QString m_tabs;
    bool m_wantTabs = false;
    bool m_modified = false;
    bool m_cutShort = false;

    // Running ends of the selection counts (prefix sums), valid for indexes below
    // m_prefixValid; rebuilt lazily from the first changed element.
    mutable std::vector<int> m_prefix;
    mutable int m_prefixValid = 0;
    mutable int m_finger = 0;      // last element found, where the next search starts
    mutable QString m_textCache;
    mutable bool m_textValid = false;
};

// Loads a quiz file, which is of use only whole, into doc (cleared first): a file that is
// not a rich document or whose stream ends inside a record (cut short) throws
// FormatError(damaged), the message of the quiz kind, and leaves doc empty. A file that
// cannot be read throws IoError as LoadFromFile (doc is then empty too).
void loadQuizFile(RichQuizDocument &doc, const QString &fileName, const QString &damaged);
// The same for a quiz file's bytes.
void loadQuizBytes(RichQuizDocument &doc, const QByteArray &bytes, const QString &damaged);

} // namespace zant
