#include "crosswordboard.h"

#include "shared/crosscell/cellnavigation.h"
#include "shared/crosscell/teditm.h"
#include "shared/kit/quizkit.h"

using zant::crosscell::TeditM;

namespace zant::rebusd {

namespace {
void setCellColour(TeditM *cell, QRgb colour)
{
    QPalette p = cell->palette();
    p.setColor(QPalette::Text, QColor::fromRgba(colour));
    cell->setPalette(p);
}
} // namespace

CrosswordBoard::CrosswordBoard(QWidget *window, QWidget *host, int wh, int fontSize)
    : QObject(host), m_window(window), m_host(host), m_wh(wh), m_fontSize(fontSize)
{
}

void CrosswordBoard::clear()
{
    qDeleteAll(m_cells);
    m_cells.clear();
    m_grid = CrosswordGrid{};
    if (m_host)
        m_host->resize(0, 0);
}

void CrosswordBoard::build(const CrosswordGrid &grid, const std::function<QString(int)> &hint)
{
    clear();
    m_grid = grid;
    const int ncn = m_grid.nln > 0 ? m_grid.ncn : 0;
    const int nln = m_grid.ncn > 0 ? m_grid.nln : 0;
    m_host->resize(ncn * m_wh, nln * m_wh);
    // Only the cells of words are created: the others would stay hidden and empty for
    // the whole layout. Their places in the lists stay (null), so the typing direction
    // still steps by the grid's column height.
    auto isWord = [this](int j, int i) { return !m_grid.isEmpty() && m_grid.at(j, i).word; };
    crosscell::CellStyle style = crosscell::dynamicCellStyle(m_wh);
    style.cellFontSize = m_fontSize;
    style.letterBold = true;
    for (int j = 0; j < ncn; ++j)
        for (int i = 0; i < nln; ++i) {
            if (!isWord(j, i)) {
                m_cells << nullptr;
                continue;
            }
            auto *cell = new TeditM(m_host, style);
            cell->setObjectName(QStringLiteral("EDS1_%1_%2").arg(j).arg(i));
            cell->setFrame(false);
            // The cell's outline, drawn by the cell; the grid area shows through inside.
            cell->setSquare(0x00000000);
            cell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            QPalette p = cell->palette();
            p.setColor(QPalette::Base, Qt::transparent);
            p.setColor(QPalette::Text, Qt::black);
            // The numbers stay black when a check colours the letter.
            p.setColor(QPalette::WindowText, Qt::black);
            cell->setPalette(p);
            cell->setToolTip(QStringLiteral("s"));
            cell->setCursor(Qt::PointingHandCursor);
            cell->setMaxLength(1);
            cell->setText(QStringLiteral(" "));
            cell->setGeometry(j * (m_wh - 1), i * (m_wh - 1), m_wh, m_wh);
            cell->hide();
            connect(cell, &TeditM::keyUp, this,
                    [this](TeditM *c, int, const QString &keyChar, Qt::KeyboardModifiers) { onKeyUp(c, keyChar); });
            m_cells << cell;
        }
    if (m_grid.isEmpty())
        return;
    for (int j = 0; j < m_grid.ncn; ++j)
        for (int i = 0; i < m_grid.nln; ++i) {
            const GridCell &g = m_grid.at(j, i);
            if (!g.word)
                continue;
            const qsizetype k = qsizetype(j) * m_grid.nln + i;
            TeditM *cell = m_cells[k];
            cell->setText(g.solution);
            cell->show();
            if (g.across > 0) {
                cell->th.setText(QString::number(g.across));
                cell->th.setToolTip(hint(g.acrossRow));
            }
            if (g.down > 0) {
                cell->tv.setText(QString::number(g.down));
                cell->tv.setToolTip(hint(g.downRow));
            }
        }
}

void CrosswordBoard::emptyCells()
{
    for (TeditM *cell : std::as_const(m_cells))
        if (cell)
            cell->setText(QString());
}

bool CrosswordBoard::check()
{
    bool allRight = true;
    for (int j = 0; j < m_grid.ncn; ++j)
        for (int i = 0; i < m_grid.nln; ++i) {
            const GridCell &g = m_grid.at(j, i);
            if (!g.word)
                continue;
            TeditM *cell = m_cells[qsizetype(j) * m_grid.nln + i];
            const bool right = cell->text() == g.solution;
            setCellColour(cell, right ? kit::kCheckGreen : kit::kCheckRed);
            allRight = allRight && right;
        }
    return allRight;
}

void CrosswordBoard::reveal()
{
    for (qsizetype k = 0; k < m_cells.size(); ++k)
        if (m_cells[k])
            m_cells[k]->setText(m_grid.cells[size_t(k)].solution);
}

void CrosswordBoard::onKeyUp(TeditM *cell, const QString &keyChar)
{
    QList<QWidget *> components;
    for (TeditM *c : std::as_const(m_cells))
        components << c;
    crosscell::advanceInList(cell, keyChar, crosscell::typingDirection(m_window), components,
                             m_grid.isEmpty() ? 1 : m_grid.nln);
}

} // namespace zant::rebusd
