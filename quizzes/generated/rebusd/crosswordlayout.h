#pragma once
// The crossword layout engine of the dynamic crossword: lays a word list out on a
// square board so that every word after the first crosses an earlier one, centres
// the result and returns the sorted placed-word lines ("row::column_h_WORD"). The
// creator and the player run the same engine with their own limits and pause.
//
// Every random choice (the shuffle) goes through the program-wide generator; the
// engine never seeds it, so the same seed and word list give the same lines.

#include <QChar>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zant::rebusd {

// The eight directions, with their values; only East (across) and South (down) are laid.
enum class TDir { West, North, South, East, NorthWest, SouthWest, SouthEast, NorthEast };
QPoint stepOf(TDir d);

// One board cell: its letter (blank when empty) and its start-cell number.
struct TSquare {
    QChar ch = QLatin1Char(' ');
    int cluenbr = 0;
};

// One placed word: its first letter's cell (x column, y row) and direction.
struct TUsed {
    QString word;
    QPoint start;
    TDir direction = TDir::East;
};

struct LayoutParams {
    int hsize = 100;       // playing area width (columns 1..hsize)
    int vsize = 100;       // playing area height (rows 1..vsize)
    int minWordSize = 2;   // shortest word and shortest free span
    int maxWordSize = 8;   // longest word placed
    int maxWords = 30;     // most words one layout places
    // Called after every placed word (the creator lets events run and yields);
    // empty: no pause (the player).
    std::function<void()> pause;
};

// What one layout produced.
struct LayoutResult {
    QStringList lines;          // sorted, numbered and normalised placed-word lines
    std::vector<TUsed> used;    // placed words in placement order, starts after centring
    int wordcount = 0;          // number of placed words
};

class CrosswordLayout {
public:
    explicit CrosswordLayout(LayoutParams params = {});

    // A whole layout of the word list (the driver): board set-up, shuffle, placement
    // starting across, centring, placed-word lines, start-cell numbers, normalisation.
    // Words are used as given (empty ones are never placed). Never fails; a list
    // from which nothing can be placed gives no lines.
    LayoutResult run(const QStringList &words);

    // The steps, public for tests.
    void setboardsize();
    void scramblewords();
    QString findaword(int maxLength, QChar cross, int &crossPos) const;
    void getnextword(TDir d);
    void centre();
    QStringList placedLines() const; // built from Usedwords, sorted
    void numberStarts(const QStringList &sortedLines);

    const TSquare &cell(int x, int y) const { return m_board[size_t(x) * size_t(m_vsize + 2) + size_t(y)]; }
    int hsize() const { return m_hsize; }
    int vsize() const { return m_vsize; }
    const std::vector<TUsed> &usedwords() const { return m_used; }
    QStringList &words(int list) { return m_words[list]; }
    const LayoutParams &params() const { return m_params; }
    void setMaxWords(int n) { m_params.maxWords = n; m_limit = n; }

private:
    TSquare &at(int x, int y) { return m_board[size_t(x) * size_t(m_vsize + 2) + size_t(y)]; }
    bool occupied(int x, int y) const { return cell(x, y).ch != QLatin1Char(' '); }
    bool blank(int x, int y) const { return cell(x, y).ch == QLatin1Char(' '); }
    bool placeDown();
    bool placeAcross();
    void addword(TDir d, const QString &w, QPoint start);
    static bool qualifies(const QString &w, int maxLength, int minSize, int maxSize);

    LayoutParams m_params;
    int m_hsize = 100;
    int m_vsize = 100;
    std::vector<TSquare> m_board;
    QStringList m_words[2];
    std::vector<TUsed> m_used;
    QSet<QString> m_usedFolded; // case-folded Usedwords, for the "not yet placed" test
    int m_wordcount = 0;
    int m_cluenbr = 0;
    int m_limit = 0; // this layout's word limit
};

// Renumbering of the placed-word lines so that the smallest row (NormH, read from the
// first line) and the smallest column (NormV) are 1. Lines whose smallest value is
// already 1 keep their text.
void NormH(QStringList &lines);
void NormV(QStringList &lines);

// One placed-word line read back: row, column, across or down, the word. False when the
// line does not hold "::" and "_" in their places or its numbers are not numbers.
struct PlacedWord {
    int row = 0;
    int column = 0;
    bool across = true;
    QString word;
};
bool parsePlacedLine(const QString &line, PlacedWord &out);

} // namespace zant::rebusd
