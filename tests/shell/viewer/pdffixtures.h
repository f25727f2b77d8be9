#pragma once
// Test textbooks made on the spot: text pages written with QPdfWriter, and a small
// PDF written object by object for what QPdfWriter cannot make (an outline and
// link annotations).

#include <QByteArray>
#include <QFont>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QBuffer>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

namespace zant::viewer::testing {

// Spread size of the test textbooks: two A4 pages side by side, in points.
inline QSizeF spreadPoints() { return {1190.0, 842.0}; }

// Writes `pages` pages; lines(k) gives the lines of page k (1-based), drawn at
// 20 points from y = 100, 40 points apart, from x = 72.
inline QByteArray textbookPdf(int pages, const std::function<QStringList(int)> &lines)
{
    QByteArray bytes;
    QBuffer buf(&bytes);
    buf.open(QIODevice::WriteOnly);
    QPdfWriter w(&buf);
    w.setResolution(72);
    w.setPageSize(QPageSize(spreadPoints(), QPageSize::Point));
    w.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&w);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(20);
    p.setFont(f);
    for (int k = 1; k <= pages; ++k) {
        if (k > 1)
            w.newPage();
        const QStringList ls = lines(k);
        for (int i = 0; i < ls.size(); ++i)
            p.drawText(QPointF(72, 100 + 40 * i), ls[i]);
    }
    p.end();
    return bytes;
}

// The ten-page textbook of the viewer tests.
inline QStringList tenPageLines(int k)
{
    QStringList l{QStringLiteral("Page %1 of the textbook").arg(k)};
    if (k == 1)
        l << QStringLiteral("Welcome to the textbook") << QStringLiteral("Lesson one begins here");
    if (k == 2)
        l << QStringLiteral("alpha beta alpha");
    if (k == 4)
        l << QStringLiteral("The zebra runs");
    if (k == 7)
        l << QStringLiteral("A ZEBRA sleeps");
    return l;
}

// A PDF written by hand. Page k of `pageCount` (842 x 595 points) shows the text
// `texts[k-1]` in Helvetica 18 at (72, 500); `annots` are the annotation
// dictionaries of page 1 (use "@PAGEn" for a reference to page n); `outline` is a
// list of (level, title, action-or-destination) where the third item is a
// dictionary entry such as "/Dest [@PAGE2 /Fit]" or "/A << /S /URI /URI (x) >>".
struct OutlineEntry {
    int level;
    QString title;
    QString target;
};

inline QByteArray handPdf(const QStringList &texts, const QStringList &annots,
                          const QVector<OutlineEntry> &outline)
{
    const int n = int(texts.size());
    // Object numbers: 1 catalog, 2 pages, 3 font, then per page: page, content;
    // then annotations; then outline root and items.
    auto pageObj = [](int k) { return 4 + 2 * (k - 1); };
    const int firstAnnot = 4 + 2 * n;
    const int outlineRoot = firstAnnot + int(annots.size());
    const int firstItem = outlineRoot + 1;
    auto refs = [&](QString s) {
        for (int k = n; k >= 1; --k)
            s.replace(QStringLiteral("@PAGE%1").arg(k), QStringLiteral("%1 0 R").arg(pageObj(k)));
        return s;
    };
    QVector<QByteArray> objs(firstItem + int(outline.size()));
    objs[1] = "<< /Type /Catalog /Pages 2 0 R"
              + (outline.isEmpty() ? QByteArray() : QByteArray(" /Outlines ") + QByteArray::number(outlineRoot) + " 0 R")
              + " >>";
    QByteArray kids;
    for (int k = 1; k <= n; ++k)
        kids += QByteArray::number(pageObj(k)) + " 0 R ";
    objs[2] = "<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(n) + " >>";
    objs[3] = "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>";
    for (int k = 1; k <= n; ++k) {
        QByteArray annotRefs;
        if (k == 1)
            for (int a = 0; a < annots.size(); ++a)
                annotRefs += QByteArray::number(firstAnnot + a) + " 0 R ";
        objs[pageObj(k)] = "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 842 595] /Resources << /Font << /F1 3 0 R >> >> /Contents "
                           + QByteArray::number(pageObj(k) + 1) + " 0 R"
                           + (annotRefs.isEmpty() ? QByteArray() : " /Annots [" + annotRefs + "]") + " >>";
        const QByteArray content = "BT /F1 18 Tf 72 500 Td (" + texts[k - 1].toLatin1() + ") Tj ET";
        objs[pageObj(k) + 1] = "<< /Length " + QByteArray::number(content.size()) + " >>\nstream\n" + content + "\nendstream";
    }
    for (int a = 0; a < annots.size(); ++a)
        objs[firstAnnot + a] = refs(annots[a]).toLatin1();
    if (!outline.isEmpty()) {
        // Items form a tree by level; each knows its parent, siblings and children.
        const int m = int(outline.size());
        QVector<int> parent(m, -1), prev(m, -1), next(m, -1), first(m, -1), last(m, -1), count(m, 0);
        QVector<int> topFirst, topLast;
        int rootFirst = -1, rootLast = -1, rootCount = 0;
        for (int i = 0; i < m; ++i) {
            int par = -1;
            for (int j = i - 1; j >= 0; --j)
                if (outline[j].level < outline[i].level) {
                    par = j;
                    break;
                }
            parent[i] = par;
            int sib = -1;
            for (int j = i - 1; j >= 0 && j > par; --j)
                if (outline[j].level == outline[i].level && parent[j] == par) {
                    sib = j;
                    break;
                }
            prev[i] = sib;
            if (sib >= 0)
                next[sib] = i;
            if (par >= 0) {
                if (first[par] < 0)
                    first[par] = i;
                last[par] = i;
                ++count[par];
            } else {
                if (rootFirst < 0)
                    rootFirst = i;
                rootLast = i;
                ++rootCount;
            }
        }
        auto ref = [&](int i) { return QByteArray::number(firstItem + i) + " 0 R"; };
        objs[outlineRoot] = "<< /Type /Outlines /First " + ref(rootFirst) + " /Last " + ref(rootLast)
                            + " /Count " + QByteArray::number(rootCount) + " >>";
        for (int i = 0; i < m; ++i) {
            QByteArray o = "<< /Title (" + outline[i].title.toLatin1() + ") /Parent "
                           + (parent[i] < 0 ? QByteArray::number(outlineRoot) + " 0 R" : ref(parent[i]));
            if (prev[i] >= 0)
                o += " /Prev " + ref(prev[i]);
            if (next[i] >= 0)
                o += " /Next " + ref(next[i]);
            if (first[i] >= 0)
                o += " /First " + ref(first[i]) + " /Last " + ref(last[i]) + " /Count " + QByteArray::number(count[i]);
            o += " " + refs(outline[i].target).toLatin1() + " >>";
            objs[firstItem + i] = o;
        }
    }
    QByteArray pdf = "%PDF-1.4\n";
    QVector<int> offsets(objs.size(), 0);
    for (int i = 1; i < objs.size(); ++i) {
        offsets[i] = int(pdf.size());
        pdf += QByteArray::number(i) + " 0 obj\n" + objs[i] + "\nendobj\n";
    }
    const int xref = int(pdf.size());
    pdf += "xref\n0 " + QByteArray::number(objs.size()) + "\n0000000000 65535 f \n";
    for (int i = 1; i < objs.size(); ++i)
        pdf += QByteArray::number(offsets[i]).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(objs.size()) + " /Root 1 0 R >>\nstartxref\n"
           + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

// Annotation rectangles of the links fixture, in PDF coordinates (y up).
inline QRectF linkRect(int i) { return QRectF(72, 400 - 50 * i, 200, 30); }

inline QString linkAnnot(int i, const QString &action)
{
    const QRectF r = linkRect(i);
    return QStringLiteral("<< /Type /Annot /Subtype /Link /Border [0 0 0] /Rect [%1 %2 %3 %4] %5 >>")
        .arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom()).arg(action);
}

// Three pages: page 1 writes a web address in its text and carries five links:
// 0 a web address, 1 a program launch, 2 a jump to page 3, 3 a javascript: address,
// 4 a jump into another document. The outline has two chapters, a section under
// the first, and a web address item.
inline QByteArray linksPdf()
{
    return handPdf(
        {QStringLiteral("Visit www.example.org today"), QStringLiteral("Second page"),
         QStringLiteral("Third page")},
        {linkAnnot(0, QStringLiteral("/A << /S /URI /URI (http://example.com/a) >>")),
         linkAnnot(1, QStringLiteral("/A << /S /Launch /F (calc.exe) >>")),
         linkAnnot(2, QStringLiteral("/Dest [@PAGE3 /Fit]")),
         linkAnnot(3, QStringLiteral("/A << /S /URI /URI (javascript:alert\\(1\\)) >>")),
         linkAnnot(4, QStringLiteral("/A << /S /GoToR /F (other.pdf) /D [0 /Fit] >>"))},
        {{1, QStringLiteral("Chapter 1"), QStringLiteral("/Dest [@PAGE1 /Fit]")},
         {2, QStringLiteral("Section 1.1"), QStringLiteral("/Dest [@PAGE2 /Fit]")},
         {1, QStringLiteral("Chapter 2"), QStringLiteral("/Dest [@PAGE3 /Fit]")},
         {1, QStringLiteral("Web"), QStringLiteral("/A << /S /URI /URI (http://example.com/w) >>")}});
}

} // namespace zant::viewer::testing
