/*
 * Cuts rich documents into pieces and carries each piece as the stream bytes of a small document
 * of its own. Nothing here keeps state, and the source document is only read. Empty bytes stand
 * for an empty piece, so they are tested for before any load.
 */
#include "quizzes/choice/common/choicedoc.h"

namespace zant::choice {

Fragment fragmentOf(const RichQuizDocument &doc, int first, int end)
{
    // With 5 elements, the range -1 to 9 becomes 0 to 5.
    first = qMax(0, first);
    end = qMin(end, doc.count());
    if (first >= end)
        return Fragment();
    RichQuizDocument part;
    part.SetFontName(doc.FontName());
    part.SetFontSize(doc.FontSize());
    part.SetFontStyle(doc.FontStyle());
    part.SetTextColorC(quint32(doc.TextColorC()));
    part.SetColorC(quint32(doc.ColorC()));
    for (int i = first; i < end; ++i)
        part.appendElement(doc.element(i).clone());
    return part.SaveToBytes();
}

Fragment fragmentWithoutBlank(const RichQuizDocument &doc, int first, int end)
{
    const Fragment f = fragmentOf(doc, first, end);
    if (f.isEmpty())
        return f;
    RichQuizDocument d;
    d.LoadFromBytes(f);
    for (int i = d.count() - 1; i >= 0; --i) {
        const TREElement &e = d.element(i);
        if (e.kind() == ElementKind::TabPersist)
            continue;
        // Only one space goes, so "ab  " keeps one. Any other element at the end, such as a
        // picture or line break, stops the search.
        if (e.isTextRun() && e.Text().endsWith(QLatin1Char(' '))) {
            TREElement &run = d.editElement(i);
            run.SetText(run.Text().chopped(1));
            if (run.Text().isEmpty())
                d.removeElement(i);
        }
        break;
    }
    return d.isEmpty() ? Fragment() : d.SaveToBytes();
}

QString fragmentText(const Fragment &fragment)
{
    if (fragment.isEmpty())
        return QString();
    RichQuizDocument d;
    d.LoadFromBytes(fragment);
    return d.GetAsText();
}

Fragment textFragment(const QString &text)
{
    RichQuizDocument d;
    d.AddText(text);
    return d.SaveToBytes();
}

std::vector<DocLine> linesOf(const RichQuizDocument &doc)
{
    std::vector<DocLine> lines;
    DocLine cur;
    for (int i = 0; i < doc.count(); ++i) {
        const TREElement &e = doc.element(i);
        if (e.isLineBreak()) {
            cur.end = i;
            lines.push_back(cur);
            // A break belongs to neither line: run, break, run gives [0, 1) and [2, 3). An empty
            // document still gives one empty line.
            cur = DocLine{i + 1, i + 1, QString()};
        } else if (e.isTextRun()) {
            cur.text += e.Text();
        }
    }
    cur.end = doc.count();
    lines.push_back(cur);
    return lines;
}

} // namespace zant::choice
