#include "settingsgrid.h"

#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/core/textfile.h"

#include <QStringList>
#include <algorithm>
#include <limits>

namespace zant::shell {

void SettingsGrid::setCell(int col, int row, const QString &text)
{
    if (text.isEmpty())
        cells.remove({row, col});
    else
        cells.insert({row, col}, text);
}

void SettingsGrid::resize(int newCols, int newRows)
{
    for (auto it = cells.begin(); it != cells.end();) {
        if (it.key().first >= newRows || it.key().second >= newCols)
            it = cells.erase(it);
        else
            ++it;
    }
    widths.resize(newCols);
    for (int c = cols; c < newCols; ++c)
        widths[c] = kDefaultColumnWidth;
    cols = newCols;
    rows = newRows;
}

QString LfToFile(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')) && !text.contains(QLatin1Char('\n')))
        return text;
    QString out = text;
    for (QChar &c : out) {
        if (c == QLatin1Char('\r'))
            c = QChar(9);
        else if (c == QLatin1Char('\n'))
            c = QChar(8);
        else if (c.unicode() == 0)
            c = QChar(1);
    }
    return out;
}

QString FileToLf(const QString &text, bool convert)
{
    if (convert) {
        QString out = text;
        for (QChar &c : out) {
            if (c.unicode() == 9)
                c = QLatin1Char('\r');
            else if (c.unicode() == 8)
                c = QLatin1Char('\n');
            else if (c.unicode() == 1)
                c = QChar(0);
        }
        return out;
    }
    const int cr = text.indexOf(QLatin1Char('\r'));
    return cr < 0 ? text : text.left(cr);
}

QString GetToken(QString &text, QChar separator)
{
    const int p = text.indexOf(separator);
    if (p < 0)
        return {};
    const QString token = text.left(p);
    text.remove(0, p + 1);
    return token;
}

int CharPos(QChar c, const QString &text)
{
    return text.indexOf(c) + 1;
}

int MStrToInt(const QString &text)
{
    int i = 0;
    const int n = text.size();
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('-') || text[i] == QLatin1Char('+'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    int base = 10;
    if (i < n && (text[i] == QLatin1Char('$') || text[i] == QLatin1Char('x') || text[i] == QLatin1Char('X'))) {
        base = 16;
        ++i;
    } else if (i + 1 < n && text[i] == QLatin1Char('0')
               && (text[i + 1] == QLatin1Char('x') || text[i + 1] == QLatin1Char('X'))) {
        base = 16;
        i += 2;
    }
    qint64 value = 0;
    constexpr qint64 cap = qint64(std::numeric_limits<int>::max()) + 1;
    for (; i < n; ++i) {
        int digit = -1;
        const char16_t u = text[i].unicode();
        if (u >= '0' && u <= '9')
            digit = u - '0';
        else if (base == 16 && u >= 'a' && u <= 'f')
            digit = u - 'a' + 10;
        else if (base == 16 && u >= 'A' && u <= 'F')
            digit = u - 'A' + 10;
        if (digit < 0)
            break;
        value = std::min(value * base + digit, cap);
    }
    if (negative)
        value = -value;
    return int(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QByteArray saveGrid(const SettingsGrid &grid)
{
    QString out;
    const QLatin1String crlf("\r\n");
    out += QString::number(grid.cols) + QLatin1Char(',') + QString::number(grid.rows) + crlf;
    for (int c = 0; c < grid.cols; ++c) {
        const double w = c < grid.widths.size() ? grid.widths[c] : kDefaultColumnWidth;
        out += QStringLiteral("cw ") + QString::number(c) + QLatin1Char(',') + zant::FloatToStr(w) + crlf;
    }
    for (auto it = grid.cells.cbegin(); it != grid.cells.cend(); ++it) {
        const int r = it.key().first;
        const int c = it.key().second;
        if (r < 1 || r >= grid.rows || c < 0 || c >= grid.cols || it.value().isEmpty())
            continue;
        out += QString::number(c) + QLatin1Char(',') + QString::number(r) + QLatin1Char(',')
            + LfToFile(it.value()) + crlf;
    }
    return zant::encodeText(out, zant::TextEncoding::Utf16LeBom);
}

namespace {
// Splits like a string list loaded from text: CRLF, CR or LF end a line; a final
// line break adds no empty line.
QStringList textLines(const QString &text)
{
    QStringList lines;
    int start = 0;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << text.mid(start, i - start);
            if (c == QLatin1Char('\r') && i + 1 < n && text[i + 1] == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}
} // namespace

void loadGrid(const QByteArray &bytes, SettingsGrid &grid, const QString &fileName)
{
    const QStringList lines = textLines(zant::decodeText(bytes));
    int cols = grid.cols;
    int rows = grid.rows;
    if (!lines.isEmpty() && !lines.first().isEmpty()) {
        QString size = lines.first();
        cols = MStrToInt(GetToken(size, QLatin1Char(',')));
        rows = MStrToInt(size);
    }
    if (cols <= 0 || rows <= 0 || cols > kMaxGridCols || rows > kMaxGridRows)
        throw zant::FormatError(QStringLiteral("File contains no data or corrupt file ") + fileName);
    grid.resize(cols, rows);
    grid.setCell(cols - 1, rows - 1, QString());
    for (qsizetype i = 1; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.startsWith(QLatin1String("cw"))) {
            QString rest = line.mid(3);
            const int comma = rest.indexOf(QLatin1Char(','));
            const int col = comma < 0 ? 0 : MStrToInt(rest.left(comma));
            const int width = comma < 0 ? 0 : MStrToInt(rest.mid(comma + 1, 255));
            if (col >= 0 && col < cols)
                grid.widths[col] = width;
            continue;
        }
        const int col = MStrToInt(GetToken(line, QLatin1Char(',')));
        const int row = MStrToInt(GetToken(line, QLatin1Char(',')));
        if (col >= 0 && col < cols && row >= 0 && row < rows)
            grid.setCell(col, row, FileToLf(line, true));
    }
}

void saveGridFile(const SettingsGrid &grid, const QString &path)
{
    zant::saveWhole(path, saveGrid(grid));
}

void loadGridFile(SettingsGrid &grid, const QString &path)
{
    loadGrid(zant::readWhole(path), grid, path);
}

} // namespace zant::shell
