/*
 * Writes a table quiz into one rich document and reads it back. buildTableDocument joins header,
 * cell lines, markers and statement; readTableDocument finds the markers in the plain text, parses
 * the lines before the first one and copies the statement between them with its formats. The
 * character offsets used in reading match the line breaks and the blank written in saving, so the
 * two functions have to change together.
 */
#include "quizzes/tables/table/tableformat.h"

#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/richdoc/richfragmentsdoc.h"

namespace zant::tables {

namespace {

QString intText(double v)
{
    return QString::number(Round(v));
}

// The text before the first ":" of s, removed from s with its ":". Without a ":" the
// text is empty and s stays.
QString takeField(QString &s)
{
    const int c = int(s.indexOf(QLatin1Char(':')));
    if (c < 0)
        return QString();
    QString field = s.left(c);
    s.remove(0, c + 1);
    return field;
}

} // namespace

QString headerLine(int n, int width, int height, int cols, int rows)
{
    return QStringLiteral("@%1:%2:%3:%4:%5").arg(n).arg(width).arg(height).arg(cols).arg(rows);
}

QString cellLine(const TableCellLine &cell)
{
    QString text = cell.text;
    text.remove(QLatin1Char(':'));
    // The formula stands last, where parseCellLine takes the whole rest of the line, so a ":" in
    // it does no harm.
    return intText(cell.X) + QLatin1Char(':') + intText(cell.Y) + QLatin1Char(':') + intText(cell.W)
        + QLatin1Char(':') + intText(cell.H) + QLatin1Char(':') + text + QLatin1Char(':') + cell.formula;
}

bool buildTableDocument(RichQuizDocument &statement, int width, int height, int cols, int rows,
                        const std::vector<TableCellLine> &cells, RichQuizDocument &work, bool refuse)
{
    // Checked before the blank is added, so a refused save changes neither document.
    if (refuse && statement.GetAsText().isEmpty())
        return false;
    statement.AddText(QStringLiteral(" "));
    const int n = cols * rows;
    QStringList lines;
    lines << headerLine(n, width, height, cols, rows);
    for (int i = 0; i < n && i < int(cells.size()); ++i)
        lines << cellLine(cells[size_t(i)]);
    work.Clear();
    work.AddMultiLineText(lines.join(QStringLiteral("\r\n")));
    work.AddLineBreak();
    work.AddText(QStringLiteral("$$$$"));
    work.AddLineBreak();
    MergeRED(statement, work, MergeTrailer::Blank);
    work.AddLineBreak();
    work.AddLineBreak();
    work.AddText(QStringLiteral("&&&&"));
    work.AddLineBreak();
    return true;
}

TableHeader parseHeaderLine(const QString &line)
{
    TableHeader h;
    QString s = line;
    // n: from the second character up to the first ":".
    const int c = int(s.indexOf(QLatin1Char(':')));
    const QString nText = c < 0 ? QString() : s.mid(1, c - 1);
    if (c >= 0)
        s.remove(0, c + 1);
    h.n = StrToInt(nText);
    h.W = StrToInt(takeField(s));
    // Three fields, "@3:600:207", leave "207" here without a ":", so it is the height, and cols
    // and rows stay unset. From "@3:600:207:1:3" the rest is "207:1:3", which gives height 207, 1
    // column and 3 rows.
    if (s.contains(QLatin1Char(':'))) {
        h.H = StrToInt(takeField(s));
        if (s.contains(QLatin1Char(':'))) {
            h.cols = StrToInt(takeField(s));
            h.rows = StrToInt(s);
        }
    } else {
        h.H = StrToInt(s);
    }
    return h;
}

TableCellLine parseCellLine(const QString &line)
{
    TableCellLine cell;
    QString s = line;
    // takeField shortens s with each call, so these lines must keep the field order of the file.
    cell.X = StrToFloat(takeField(s));
    cell.Y = StrToFloat(takeField(s));
    cell.W = StrToFloat(takeField(s));
    cell.H = StrToFloat(takeField(s));
    cell.text = takeField(s);
    cell.formula = s;
    return cell;
}

QString damagedFileMessage()
{
    return QStringLiteral("Fișierul nu conține un test de completat tabelul.");
}

TableQuizFile readTableDocument(RichQuizDocument &work, RichQuizDocument &statement)
{
    const QString T = work.GetAsText();
    const int P = int(T.indexOf(QStringLiteral("$$$$"))) + 1; // 1-based, 0 when missing
    // The file ends with "&&&&" after "$$$$": one cut short lacks either.
    if (P == 0 || T.indexOf(QStringLiteral("&&&&"), P + 3) < 0)
        throw FormatError(damagedFileMessage());
    // Positions 0 ... P-4: the header and the cell lines.
    const QString head = P >= 4 ? T.left(P - 3) : QString();
    const QStringList lines = head.split(QStringLiteral("\r\n"));

    TableQuizFile quiz;
    quiz.header = parseHeaderLine(lines.value(0));
    const int n = quiz.header.n;
    // Tested before reserve, where a negative n would turn into a huge size_t.
    if (n < 0 || n > kMaxCells)
        throw FormatError(QStringLiteral("Testul are %1 celule; un tabel are cel mult %2.").arg(n).arg(kMaxCells));
    if (lines.size() - 1 < n)
        throw FormatError(QStringLiteral("Fișierul are %1 linii de celule în loc de %2.")
                              .arg(lines.size() - 1).arg(n));
    quiz.cells.reserve(size_t(n));
    for (int i = 1; i <= n; ++i)
        quiz.cells.push_back(parseCellLine(lines[i]));

    const int A = int(T.indexOf(QStringLiteral("&&&&"))) + 1;
    RichQuizDocument read;
    // P and A are 1-based. P + 5 is the 0-based offset after "$$$$" and its line break (P - 1 + 4
    // + 2); A - 7 lies just before the blank and the two line breaks, five characters, that saving
    // puts in front of "&&&&". With no room between them the statement stays empty.
    if (P + 5 < A - 7)
        LoadRED(work, read, P + 5, A - 7);
    // The caller's statement is first touched here, after the parsing that can throw.
    statement.Clear();
    MergeRED(read, statement, MergeTrailer::Nothing);
    return quiz;
}

TableQuizFile readTableFile(const QString &path, RichQuizDocument &statement)
{
    RichQuizDocument work;
    loadQuizFile(work, path, damagedFileMessage());
    return readTableDocument(work, statement);
}

} // namespace zant::tables
