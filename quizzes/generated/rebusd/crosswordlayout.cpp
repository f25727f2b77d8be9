#include "crosswordlayout.h"

#include "shared/core/numtext.h"
#include "shared/core/random.h"

#include <algorithm>

namespace zant::rebusd {

QPoint stepOf(TDir d)
{
    switch (d) {
    case TDir::West: return {-1, 0};
    case TDir::North: return {0, -1};
    case TDir::South: return {0, 1};
    case TDir::East: return {1, 0};
    case TDir::NorthWest: return {-1, -1};
    case TDir::SouthWest: return {-1, 1};
    case TDir::SouthEast: return {1, 1};
    case TDir::NorthEast: return {1, -1};
    }
    return {0, 0};
}

CrosswordLayout::CrosswordLayout(LayoutParams params) : m_params(std::move(params))
{
    // The first word goes to row 5 and must fit; a board is never smaller than that.
    m_params.hsize = std::clamp(m_params.hsize, 5, 999);
    m_params.vsize = std::clamp(m_params.vsize, 5, 999);
    m_params.minWordSize = std::max(1, m_params.minWordSize);
    setboardsize();
}

void CrosswordLayout::setboardsize()
{
    m_hsize = m_params.hsize;
    m_vsize = m_params.vsize;
    m_board.assign(size_t(m_hsize + 2) * size_t(m_vsize + 2), TSquare{});
    m_wordcount = 0;
}

void CrosswordLayout::scramblewords()
{
    for (QStringList &list : m_words) {
        if (list.size() < 3)
            continue;
        for (int k = int(list.size()) - 1; k >= 2; --k) {
            const int j = Random(k);
            list.swapItemsAt(k, j);
        }
    }
}

bool CrosswordLayout::qualifies(const QString &w, int maxLength, int minSize, int maxSize)
{
    const int L = int(w.size());
    return L >= 1 && L >= minSize && L <= maxLength && L <= maxSize;
}

QString CrosswordLayout::findaword(int maxLength, QChar cross, int &crossPos) const
{
    for (const QStringList &list : m_words) {
        for (const QString &w : list) {
            // Length and crossing letter first: both are cheap, and the result is the
            // same as testing the used words first because every test is pure.
            if (!qualifies(w, maxLength, m_params.minWordSize, m_params.maxWordSize))
                continue;
            const int L = int(w.size());
            int found = 0;
            if (crossPos > 0) {
                const int lo = std::max(1, crossPos + L - maxLength);
                const int hi = std::min(crossPos, L);
                for (int p = hi; p >= lo; --p) {
                    if (w[p - 1] == cross) {
                        found = p;
                        break;
                    }
                }
                if (found == 0)
                    continue;
            }
            if (m_usedFolded.contains(w.toCaseFolded()))
                continue;
            if (crossPos > 0)
                crossPos = found;
            return w;
        }
    }
    return QString();
}

void CrosswordLayout::addword(TDir d, const QString &w, QPoint start)
{
    const QPoint step = stepOf(d);
    QPoint p = start;
    for (QChar c : w) {
        // Spans keep every word inside the playing area; the test only guards the array.
        if (p.x() >= 0 && p.x() <= m_hsize + 1 && p.y() >= 0 && p.y() <= m_vsize + 1)
            at(p.x(), p.y()).ch = c;
        p += step;
    }
    m_used.push_back({w, start, d});
    m_usedFolded.insert(w.toCaseFolded());
    ++m_wordcount;
    if (m_params.pause)
        m_params.pause();
}

bool CrosswordLayout::placeDown()
{
    for (auto it = m_used.rbegin(); it != m_used.rend(); ++it) {
        if (it->direction != TDir::East)
            continue;
        const int x0 = it->start.x();
        const int y = it->start.y();
        const int x1 = x0 + int(it->word.size()) - 1;
        int u = x0;
        while (u <= x1) {
            int t = u;
            while ((t <= x1 && occupied(t, y - 1)) || occupied(t, y + 1))
                ++t;
            if (t > x1) {
                ++u;
                continue;
            }
            u = t;
            int row = y - 1;
            while (row > 0 && blank(t - 1, row) && blank(t, row) && blank(t + 1, row) && blank(t, row - 1))
                --row;
            const int top = row + 1;
            row = y + 1;
            while (row <= m_vsize && blank(t - 1, row) && blank(t, row) && blank(t + 1, row)
                   && (row == m_vsize || blank(t, row + 1)))
                ++row;
            const int bottom = row - 1;
            const int span = bottom - top + 1;
            if (span >= m_params.minWordSize) {
                int p = y - top + 1;
                const QString w = findaword(span, cell(t, y).ch, p);
                if (!w.isEmpty()) {
                    addword(TDir::South, w, QPoint(t, y - p + 1));
                    return true;
                }
            }
            ++u;
        }
    }
    return false;
}

bool CrosswordLayout::placeAcross()
{
    for (auto it = m_used.rbegin(); it != m_used.rend(); ++it) {
        if (it->direction == TDir::East)
            continue;
        const int x = it->start.x();
        const int y0 = it->start.y();
        const int L = int(it->word.size());
        const int y1 = y0 + L - 1;
        int u = y0;
        while (u <= y1) {
            // Bounded by the board's last row and by the cursor plus the host's length,
            // not by the host's last letter: the row found may lie below the host.
            int t = u;
            while ((t <= m_vsize && t <= u + L - 1 && occupied(x - 1, t)) || occupied(x + 1, t))
                ++t;
            if (t > m_vsize) {
                ++u;
                continue;
            }
            u = t;
            int col = x - 1;
            while (col > 0 && blank(col, t - 1) && blank(col, t) && blank(col, t + 1) && blank(col - 1, t))
                --col;
            const int first = col + 1;
            col = x + 1;
            while (col <= m_hsize && blank(col, t - 1) && blank(col, t) && blank(col + 1, t) && blank(col, t + 1))
                ++col;
            const int last = col - 1;
            const int span = last - first + 1;
            if (span >= m_params.minWordSize) {
                int p = x - first + 1;
                const QString w = findaword(span, cell(x, t).ch, p);
                if (!w.isEmpty()) {
                    addword(TDir::East, w, QPoint(x - p + 1, t));
                    return true;
                }
            }
            ++u;
        }
    }
    return false;
}

void CrosswordLayout::getnextword(TDir d)
{
    // Each step places at most one word and hands on to the other direction, as a
    // loop rather than a recursion, so a long word list cannot exhaust the stack.
    for (;;) {
        if (m_wordcount >= int(m_words[0].size()) || m_wordcount >= m_limit)
            return;
        if (m_wordcount == 0) {
            int p = 0;
            const QString w = findaword(m_hsize, QLatin1Char(' '), p);
            if (w.isEmpty())
                return;
            const int L = int(w.size());
            addword(d, w, L + 5 > m_hsize ? QPoint(m_hsize - L + 1, 5) : QPoint(5, 5));
            d = TDir::South;
            continue;
        }
        TDir cur = d;
        bool placed = false;
        do {
            if (cur == TDir::South) {
                if (placeDown()) {
                    d = TDir::East;
                    placed = true;
                    break;
                }
                cur = TDir::East;
            } else if (cur == TDir::East) {
                if (placeAcross()) {
                    d = TDir::South;
                    placed = true;
                    break;
                }
                cur = TDir::South;
            } else {
                return;
            }
        } while (cur != d);
        if (!placed)
            return;
    }
}

void CrosswordLayout::centre()
{
    int minX = m_hsize + 1, maxX = 0, minY = m_vsize + 1, maxY = 0;
    for (int x = 1; x <= m_hsize; ++x)
        for (int y = 1; y <= m_vsize; ++y)
            if (occupied(x, y)) {
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
    if (maxX == 0)
        return;
    const QChar blankCh = QLatin1Char(' ');
    // Vertically.
    const int targetTop = (m_vsize - (maxY - minY + 1)) / 2 + 1;
    if (targetTop < minY) {
        const int diff = minY - targetTop;
        for (int x = 1; x <= m_hsize; ++x)
            for (int y = 1; y <= m_vsize; ++y)
                at(x, y).ch = y + diff <= m_vsize ? cell(x, y + diff).ch : blankCh;
    } else if (targetTop > minY) {
        const int diff = targetTop - minY;
        for (int x = 1; x <= m_hsize; ++x)
            for (int y = m_vsize; y >= 1; --y)
                at(x, y).ch = y - diff >= 1 ? cell(x, y - diff).ch : blankCh;
    }
    for (TUsed &u : m_used)
        u.start.ry() += targetTop - minY;
    // Horizontally.
    const int targetLeft = (m_hsize - (maxX - minX + 1)) / 2 + 1;
    if (targetLeft < minX) {
        const int diff = minX - targetLeft;
        for (int y = 1; y <= m_vsize; ++y)
            for (int x = 1; x <= m_hsize; ++x)
                at(x, y).ch = x + diff <= m_hsize ? cell(x + diff, y).ch : blankCh;
    } else if (targetLeft > minX) {
        const int diff = targetLeft - minX;
        for (int y = 1; y <= m_vsize; ++y)
            for (int x = m_hsize; x >= 1; --x)
                at(x, y).ch = x - diff >= 1 ? cell(x - diff, y).ch : blankCh;
    }
    for (TUsed &u : m_used)
        u.start.rx() += targetLeft - minX;
}

QStringList CrosswordLayout::placedLines() const
{
    QStringList lines;
    lines.reserve(qsizetype(m_used.size()));
    for (const TUsed &u : m_used) {
        const QString tag = u.direction == TDir::East ? QStringLiteral("_h_") : QStringLiteral("_v_");
        lines << QString::asprintf("%2d::%2d", u.start.y(), u.start.x()) + tag + u.word;
    }
    std::stable_sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return lines;
}

void CrosswordLayout::numberStarts(const QStringList &sortedLines)
{
    m_cluenbr = 0;
    for (const QString &line : sortedLines) {
        PlacedWord pw;
        if (!parsePlacedLine(line, pw))
            continue;
        if (pw.column < 0 || pw.column > m_hsize + 1 || pw.row < 0 || pw.row > m_vsize + 1)
            continue;
        TSquare &sq = at(pw.column, pw.row);
        if (sq.cluenbr == 0)
            sq.cluenbr = ++m_cluenbr;
    }
}

LayoutResult CrosswordLayout::run(const QStringList &words)
{
    m_words[0] = words;
    m_words[1].clear();
    // Each layout's maximum is the number of words in the list.
    m_limit = std::min(m_params.maxWords, int(words.size()));
    setboardsize();
    scramblewords();
    m_wordcount = 0;
    m_cluenbr = 0;
    m_used.clear();
    m_usedFolded.clear();
    getnextword(TDir::East);
    LayoutResult r;
    r.wordcount = m_wordcount;
    if (m_wordcount == 0)
        return r; // nothing to centre, number or normalise
    centre();
    QStringList lines = placedLines();
    numberStarts(lines);
    NormH(lines);
    NormV(lines);
    r.lines = lines;
    r.used = m_used;
    return r;
}

// ---- Placed-word lines -----------------------------------------------------------------

bool parsePlacedLine(const QString &line, PlacedWord &out)
{
    const qsizetype sep = line.indexOf(QLatin1String("::"));
    if (sep < 0)
        return false;
    const qsizetype us = line.indexOf(QLatin1Char('_'), sep + 2);
    if (us < 0 || us + 2 >= line.size() || line[us + 2] != QLatin1Char('_'))
        return false;
    const auto row = TryStrToInt(QStringView(line).left(sep));
    const auto col = TryStrToInt(QStringView(line).mid(sep + 2, us - sep - 2));
    if (!row || !col)
        return false;
    out.row = *row;
    out.column = *col;
    out.across = line[us + 1] == QLatin1Char('h');
    out.word = line.mid(us + 3);
    return true;
}

void NormH(QStringList &lines)
{
    if (lines.isEmpty())
        return;
    PlacedWord first;
    if (!parsePlacedLine(lines.first(), first) || first.row <= 1)
        return;
    for (QString &line : lines) {
        PlacedWord pw;
        if (!parsePlacedLine(line, pw))
            continue;
        const qsizetype sep = line.indexOf(QLatin1String("::"));
        line = QString::number(pw.row - first.row + 1) + line.mid(sep);
    }
}

void NormV(QStringList &lines)
{
    int smallest = -1;
    for (const QString &line : lines) {
        PlacedWord pw;
        if (parsePlacedLine(line, pw) && (smallest < 0 || pw.column < smallest))
            smallest = pw.column;
    }
    if (smallest <= 1)
        return;
    for (QString &line : lines) {
        PlacedWord pw;
        if (!parsePlacedLine(line, pw))
            continue;
        const qsizetype sep = line.indexOf(QLatin1String("::"));
        const qsizetype us = line.indexOf(QLatin1Char('_'), sep + 2);
        line = line.left(sep + 2) + QString::number(pw.column - smallest + 1) + line.mid(us);
    }
}

} // namespace zant::rebusd
