// Selection editing, selection streaming, inserting read documents and search-and-replace
// of RichQuizDocument.
#include "shared/richdoc/richquizdocument.h"

#include "shared/core/errors.h"
#include "shared/richdoc/richstream.h"

#include <QIODevice>

#include <climits>
#include <cmath>

namespace zant {

namespace {

// The characters [begin, end) of element k that a selection from..to takes; an element
// that is not a text run is taken whole (begin 0, end = its count, whole = true).
struct Part {
    int begin = 0;
    int end = 0;
    bool whole = false;
    bool empty() const { return !whole && begin >= end; }
};

Part partOf(const TREElement &e, int k, TextPoint from, TextPoint to)
{
    if (!e.isTextRun())
        return {0, e.SelCount(), true};
    const int len = int(e.Text().size());
    const int b = k == from.element ? std::clamp(from.index, 0, len) : 0;
    const int en = k == to.element ? std::clamp(to.index, 0, len) : len;
    return {b, en, false};
}

bool rangeIsEmpty(const RichQuizDocument::ElementList &els, TextPoint from, TextPoint to)
{
    const int n = int(els.size());
    if (!from.isValid() || !to.isValid() || from.element >= n || to.element >= n)
        return true;
    if (to.element < from.element)
        return true;
    if (to.element == from.element)
        return partOf(*els[size_t(from.element)], from.element, from, to).empty();
    return false;
}

} // namespace

// Cuts run i at character `at` (0 < at < length): the tail becomes a new run at i + 1 with
// the same properties. A caret or selection start at the cut goes to the tail; a
// selection end at the cut stays at the end of the head.
int RichQuizDocument::splitRun(int i, int at)
{
    TREElement &run = *m_elements[size_t(i)];
    std::unique_ptr<TREElement> tail = run.clone();
    tail->SetText(run.Text().mid(at));
    run.SetText(run.Text().left(at));
    m_elements.insert(m_elements.begin() + i + 1, std::move(tail));
    auto move = [&](TextPoint &p, bool atCutMoves) {
        if (p.element == i && (p.index > at || (atCutMoves && p.index == at)))
            p = {i + 1, p.index - at};
        else if (p.element > i)
            ++p.element;
    };
    move(m_caret, true);
    move(m_selFrom, true);
    move(m_selTo, false);
    // A cut changes the element list, not the text: keep the cached plain text, so a reader
    // that copies fragments between markers does not rebuild it after every copy.
    const bool textValid = m_textValid;
    invalidateFrom(i);
    m_textValid = textValid;
    return i + 1;
}

QString RichQuizDocument::SelectedText() const
{
    QString s;
    if (rangeIsEmpty(m_elements, m_selFrom, m_selTo))
        return s;
    for (int k = m_selFrom.element; k <= m_selTo.element; ++k) {
        const TREElement &e = *m_elements[size_t(k)];
        const Part p = partOf(e, k, m_selFrom, m_selTo);
        if (e.isTextRun()) {
            if (!p.empty())
                s += e.Text().mid(p.begin, p.end - p.begin);
        } else if (e.isLineBreak()) {
            s += QLatin1StringView("\r\n");
        }
    }
    return s;
}

QByteArray RichQuizDocument::SaveSelectionToBytes()
{
    QByteArray out;
    richstream::writeStateRecord(out, SaveMemoState());
    if (rangeIsEmpty(m_elements, m_selFrom, m_selTo))
        return out;

    // Make the selected characters whole runs: cut the end first so the start's index holds.
    const TREElement &last = *m_elements[size_t(m_selTo.element)];
    if (last.isTextRun() && m_selTo.index > 0 && m_selTo.index < last.Text().size())
        splitRun(m_selTo.element, m_selTo.index);
    const TREElement &first = *m_elements[size_t(m_selFrom.element)];
    if (first.isTextRun() && m_selFrom.index > 0 && m_selFrom.index < first.Text().size())
        splitRun(m_selFrom.element, m_selFrom.index);

    for (int k = m_selFrom.element; k <= m_selTo.element; ++k) {
        const TREElement &e = *m_elements[size_t(k)];
        const Part p = partOf(e, k, m_selFrom, m_selTo);
        if (p.empty())
            continue;
        if (!p.whole && (p.begin > 0 || p.end < e.Text().size())) {
            const QString piece = e.Text().mid(p.begin, p.end - p.begin);
            richstream::writeElementPair(out, e, &piece);
        } else {
            richstream::writeElementPair(out, e);
        }
    }
    emitChanged();
    return out;
}

void RichQuizDocument::SaveSelectionToStream(QIODevice &out)
{
    const QByteArray bytes = SaveSelectionToBytes();
    if (out.write(bytes) != bytes.size())
        throw IoError(QStringLiteral("Stream write error"));
}

void RichQuizDocument::DeleteSelection()
{
    if (!HasSelection())
        return;
    const TextPoint from = m_selFrom, to = m_selTo;
    if (rangeIsEmpty(m_elements, from, to)) {
        if (from.isValid() && from.element < count()) {
            m_caret = m_selTo = from;
        }
        return;
    }
    const int fe = from.element, te = to.element;
    // Trims run k to what lies outside the selection; true when nothing of it is left.
    auto trim = [&](int k) {
        TREElement &e = *m_elements[size_t(k)];
        const Part p = partOf(e, k, from, to);
        if (p.whole)
            return true;
        if (p.empty())
            return false;
        if (p.begin == 0 && p.end >= e.Text().size())
            return true;
        QString t = e.Text();
        t.remove(p.begin, p.end - p.begin);
        e.SetText(t);
        return false;
    };
    bool firstGone = false;
    if (te > fe) {
        if (trim(te))
            m_elements.erase(m_elements.begin() + te);
        if (te - fe > 1)
            m_elements.erase(m_elements.begin() + fe + 1, m_elements.begin() + te);
    }
    if (trim(fe)) {
        m_elements.erase(m_elements.begin() + fe);
        firstGone = true;
    }
    const int n = count();
    TextPoint caret;
    if (!firstGone)
        caret = {fe, std::min(from.index, int(m_elements[size_t(fe)]->Text().size()))};
    else if (fe < n)
        caret = {fe, 0};
    else if (n > 0)
        caret = {n - 1, m_elements.back()->SelCount()};
    m_caret = m_selFrom = m_selTo = caret;
    invalidateFrom(fe);
    m_modified = true;
    emitChanged();
}

// The element index at which text or elements go in at the caret (the end when there is
// no caret); a caret inside a run cuts it. `format` receives the run at the caret, if any.
int RichQuizDocument::insertionIndex(const TTextElement **format)
{
    const TextPoint at = m_caret.isValid() && m_caret.element < count() ? m_caret : TextPoint{};
    if (format)
        *format = nullptr;
    if (!at.isValid())
        return count();
    const TREElement &e = *m_elements[size_t(at.element)];
    if (!e.isTextRun())
        return at.index > 0 ? at.element + 1 : at.element;
    if (format)
        *format = static_cast<const TTextElement *>(&e);
    const int i = std::clamp(at.index, 0, int(e.Text().size()));
    if (i == 0)
        return at.element;
    if (i >= e.Text().size())
        return at.element + 1;
    return splitRun(at.element, i);
}

void RichQuizDocument::ReplaceSelection(const QString &text)
{
    DeleteSelection();
    const TTextElement *atRun = nullptr;
    const int idx = insertionIndex(&atRun);
    std::unique_ptr<TREElement> format = atRun ? atRun->clone() : nullptr;
    const int before = count();
    appendLines(text, static_cast<const TTextElement *>(format.get()), idx);
    const int added = count() - before;
    if (added > 0) {
        const int lastNew = idx + added - 1;
        m_caret = {lastNew, m_elements[size_t(lastNew)]->SelCount()};
        m_selFrom = m_selTo = m_caret;
    }
    m_modified = true;
    emitChanged();
}

void RichQuizDocument::insertRead(const QByteArray &bytes, double fontScale, bool producerOnly)
{
    if (bytes.isEmpty())
        return;
    richstream::ReadResult r = richstream::readDocument(bytes);
    if (producerOnly)
        LoadMemoState(r.state, true);
    auto first = r.elements.begin();
    if (first != r.elements.end() && (*first)->kind() == ElementKind::TabPersist)
        ++first;
    const int n = int(r.elements.end() - first);
    if (n == 0)
        return;
    if (fontScale != 1.0) {
        for (auto it = first; it != r.elements.end(); ++it) {
            const double scaled = std::nearbyint((*it)->FontSize() * fontScale);
            (*it)->SetFontSize(std::isfinite(scaled) ? int(std::clamp(scaled, double(INT_MIN), double(INT_MAX))) : (*it)->FontSize());
        }
    }
    const int idx = insertionIndex(nullptr);
    m_elements.insert(m_elements.begin() + idx, std::make_move_iterator(first),
                      std::make_move_iterator(r.elements.end()));
    shiftPoints(idx, n);
    m_caret = {idx + n - 1, m_elements[size_t(idx + n - 1)]->SelCount()};
    m_selFrom = m_selTo = m_caret;
    invalidateFrom(idx);
    m_modified = true;
    emitChanged();
}

void RichQuizDocument::InsertFromStream(QIODevice &in, double fontScale)
{
    insertRead(in.readAll(), fontScale, false);
}

void RichQuizDocument::InsertSelectionFromStream(QIODevice &in)
{
    const QByteArray bytes = in.readAll();
    DeleteSelection();
    insertRead(bytes, 1.0, true);
}

int RichQuizDocument::ReplaceAll(const QString &from, const QString &to, Qt::CaseSensitivity cs)
{
    if (from.isEmpty())
        return 0;
    int replaced = 0;
    int firstChanged = -1;
    const int n = count();
    for (int i = 0; i < n;) {
        if (!m_elements[size_t(i)]->isTextRun()) {
            ++i;
            continue;
        }
        // A group of adjacent runs is searched as one text, so a match may span runs.
        int j = i;
        QString group;
        std::vector<int> offsets;
        while (j < n && m_elements[size_t(j)]->isTextRun()) {
            offsets.push_back(int(group.size()));
            group += m_elements[size_t(j)]->Text();
            ++j;
        }
        std::vector<int> matches;
        for (qsizetype pos = group.indexOf(from, 0, cs); pos >= 0;
             pos = group.indexOf(from, pos + from.size(), cs))
            matches.push_back(int(pos));
        // Later matches first: an edit then never moves the offsets of an earlier one.
        for (auto m = matches.rbegin(); m != matches.rend(); ++m) {
            int r = int(std::upper_bound(offsets.begin(), offsets.end(), *m) - offsets.begin()) - 1;
            while (r + 1 < int(offsets.size()) && offsets[size_t(r + 1)] == *m)
                ++r; // skip empty runs that start where the match starts
            int inRun = *m - offsets[size_t(r)];
            while (inRun >= m_elements[size_t(i + r)]->Text().size() && r + 1 < int(offsets.size())) {
                inRun -= int(m_elements[size_t(i + r)]->Text().size());
                ++r;
            }
            TREElement &head = *m_elements[size_t(i + r)];
            QString t = head.Text();
            int remaining = int(from.size());
            const int cut = std::min(remaining, int(t.size()) - inRun);
            t.replace(inRun, cut, to);
            head.SetText(t);
            remaining -= cut;
            for (int k = r + 1; remaining > 0 && k < int(offsets.size()); ++k) {
                TREElement &next = *m_elements[size_t(i + k)];
                QString nt = next.Text();
                const int c = std::min(remaining, int(nt.size()));
                nt.remove(0, c);
                next.SetText(nt);
                remaining -= c;
            }
        }
        if (!matches.empty() && firstChanged < 0)
            firstChanged = i;
        replaced += int(matches.size());
        i = j;
    }
    if (replaced > 0) {
        invalidateFrom(firstChanged);
        m_modified = true;
        emitChanged();
    }
    return replaced;
}

} // namespace zant
