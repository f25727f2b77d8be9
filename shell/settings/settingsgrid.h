#pragma once
// The program grid of the settings window ("DefaultApps") as plain data, and its
// text file codec: UTF-16LE with a byte-order mark, CRLF after every line, a size
// line, one width line per column and one line per non-empty cell.

#include <QByteArray>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVector>

namespace zant::shell {

// Columns, rows (row 0 is the fixed row), column widths and the non-empty cells.
struct SettingsGrid {
    int cols = 0;
    int rows = 0;
    QVector<double> widths;                // one per column
    QMap<QPair<int, int>, QString> cells;  // (row, column) -> text; row-major order

    QString cell(int col, int row) const { return cells.value({row, col}); }
    void setCell(int col, int row, const QString &text);
    // Changes the counts; cells and widths of removed columns and rows are dropped,
    // new columns get the default width.
    void resize(int newCols, int newRows);
};

// Largest counts a grid file may ask for; larger ones are refused as corrupt.
inline constexpr int kMaxGridCols = 256;
inline constexpr int kMaxGridRows = 65536;
inline constexpr double kDefaultColumnWidth = 64;

// Line-break escape of a cell text: CR -> 9, LF -> 8, NUL -> 1 when the text
// holds a CR or a LF (a lone LF would otherwise split the cell line).
QString LfToFile(const QString &text);
// Inverse of LfToFile. With convert false only the text before the first CR is
// kept (one LF after it is dropped).
QString FileToLf(const QString &text, bool convert);
// Text before the first separator, removed from text together with the separator;
// empty (and text unchanged) when there is no separator.
QString GetToken(QString &text, QChar separator);
// 1-based position of the first c in text, 0 when absent.
int CharPos(QChar c, const QString &text);
// Leading integer of the text: blanks skipped, optional sign, decimal digits or hex
// after "$", "x" or "0x"; 0 when there is none. Saturates at the int range.
int MStrToInt(const QString &text);

// The file bytes of the grid (never fails).
QByteArray saveGrid(const SettingsGrid &grid);
// Reads grid file bytes into grid, changing only what the file names (and the last
// cell, which is emptied). Throws FormatError "File contains no data or corrupt
// file <fileName>" when the size line gives no columns or rows (or more than the
// limits above); grid is then unchanged.
void loadGrid(const QByteArray &bytes, SettingsGrid &grid, const QString &fileName);

// File versions of the two: saveGridFile writes whole (throws IoError, old file
// kept); loadGridFile throws IoError when the file cannot be read.
void saveGridFile(const SettingsGrid &grid, const QString &path);
void loadGridFile(SettingsGrid &grid, const QString &path);

} // namespace zant::shell
