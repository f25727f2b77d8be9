#include "cellgrid.h"

#include "cellnavigation.h"
#include "shared/kit/quizkit.h"

#include <QComboBox>
#include <QEvent>
#include <QPainter>
#include <QPixmap>

namespace zant::crosscell {

CellGrid::CellGrid(QWidget *window, QWidget *host, const CellStyle &style, int wh, int top)
    : QObject(host), m_window(window), m_host(host), m_style(style), m_wh(wh), m_top(top)
{
    m_style.letterBold = true;
}

void CellGrid::clear()
{
    for (TeditM *c : m_cells)
        delete c;
    m_cells.clear();
    m_columns = m_rows = 0;
}

TeditM *CellGrid::cell(int c, int r) const
{
    return contains(c, r) ? m_cells[size_t(c) * size_t(m_rows) + size_t(r)] : nullptr;
}

void CellGrid::make(int columns, int rows, QRgb fill, const std::function<bool(int, int)> &present)
{
    clear();
    columns = std::max(columns, 0);
    rows = std::max(rows, 0);
    if (columns == 0 || rows == 0)
        return;
    m_columns = columns;
    m_rows = rows;
    const int pitch = m_wh - 1;
    QPalette hostPalette = m_host->palette();
    hostPalette.setColor(QPalette::WindowText, QColor::fromRgba(kit::kCheckBlack));
    m_host->setPalette(hostPalette);
    // One palette shared by every cell: its letter black, enabled or not. The numbers and
    // the squares' outlines take the host's black window text; the cells draw their
    // squares, so they need no transparent background.
    QPalette cellPalette = hostPalette;
    cellPalette.setColor(QPalette::Text, QColor::fromRgba(kit::kCheckBlack));
    m_cells.reserve(size_t(columns) * size_t(rows));
    for (int c = 0; c < columns; ++c)
        for (int r = 0; r < rows; ++r) {
            if (present && !present(c, r)) {
                m_cells.push_back(nullptr);
                continue;
            }
            auto *cell = new TeditM(m_host, m_style);
            cell->setObjectName(QStringLiteral("ED_%1_%2").arg(c).arg(r));
            cell->setProperty("style", QStringLiteral("transparentedit"));
            cell->setFrame(false);
            cell->setSquare(fill);
            cell->setPalette(cellPalette);
            cell->setCursor(Qt::PointingHandCursor);
            cell->setMaxLength(1);
            cell->setGeometry(c * pitch, m_top + r * pitch, m_wh, m_wh);
            cell->installEventFilter(this);
            cell->hide();
            connect(cell, &TeditM::keyUp, this,
                    [this](TeditM *t, int, const QString &keyChar, Qt::KeyboardModifiers) {
                        advanceInGrid(t, keyChar, typingDirection(m_window), m_columns, m_rows);
                    });
            connect(cell, &TeditM::mouseDown, this,
                    [this](TeditM *t, Qt::MouseButton, Qt::KeyboardModifiers modifiers, const QPointF &pos) {
                        t->selectAll();
                        int c = 0, r = 0;
                        if (place(t, c, r))
                            Q_EMIT cellMouseDown(t, c, r, modifiers, pos);
                    });
            m_cells.push_back(cell);
        }
    const int w = columns * pitch + 1;
    const int h = m_top + rows * pitch + 1;
    if (m_host->width() < w || m_host->height() < h)
        m_host->resize(std::max(m_host->width(), w), std::max(m_host->height(), h));
}

void CellGrid::trim(int columns, int rows)
{
    columns = std::clamp(columns, 0, m_columns);
    rows = std::clamp(rows, 0, m_rows);
    std::vector<TeditM *> cells;
    for (int c = 0; c < m_columns; ++c)
        for (int r = 0; r < m_rows; ++r) {
            const size_t k = size_t(c) * size_t(m_rows) + size_t(r);
            if (c < columns && r < rows)
                cells.push_back(m_cells[k]);
            else
                delete m_cells[k];
        }
    m_cells = std::move(cells);
    m_columns = columns > 0 && rows > 0 ? columns : 0;
    m_rows = columns > 0 && rows > 0 ? rows : 0;
}

void CellGrid::setVisible(int c, int r, bool visible)
{
    if (TeditM *t = cell(c, r))
        t->setVisible(visible);
}

void CellGrid::setSquareColour(int c, int r, QRgb colour)
{
    if (TeditM *t = cell(c, r))
        t->setSquare(colour);
}

QRgb CellGrid::squareColour(int c, int r) const
{
    // A fully transparent square reads as no fill at all.
    const TeditM *t = cell(c, r);
    return t && qAlpha(t->squareColour()) != 0 ? t->squareColour() : 0;
}

void CellGrid::setLetterColour(int c, int r, QRgb colour)
{
    if (TeditM *t = cell(c, r)) {
        QPalette p = t->palette();
        p.setColor(QPalette::Text, QColor::fromRgba(colour));
        t->setPalette(p);
    }
}

QRgb CellGrid::letterColour(int c, int r) const
{
    const TeditM *t = cell(c, r);
    return t ? t->palette().color(QPalette::Text).rgba() : 0;
}

bool CellGrid::place(const QObject *cell, int &c, int &r) const
{
    const auto it = std::find(m_cells.begin(), m_cells.end(), cell);
    if (it == m_cells.end() || m_rows == 0)
        return false;
    const auto k = size_t(it - m_cells.begin());
    c = int(k / size_t(m_rows));
    r = int(k % size_t(m_rows));
    return true;
}

bool CellGrid::eventFilter(QObject *watched, QEvent *event)
{
    // A cell holding its blank would refuse a typed letter (one character at most):
    // the focus selects the text so that the key replaces it.
    // Leaving, the cell drops its selection so that only the cell being typed in shows one.
    if (auto *t = qobject_cast<TeditM *>(watched)) {
        if (event->type() == QEvent::FocusIn)
            t->selectAll();
        else if (event->type() == QEvent::FocusOut)
            t->deselect();
    }
    return QObject::eventFilter(watched, event);
}

QComboBox *createColourBox(QWidget *parent, const QString &name, QRgb preset)
{
    auto *box = new QComboBox(parent);
    box->setObjectName(name);
    for (const QString &colourName : QColor::colorNames()) {
        const QColor colour(colourName);
        QPixmap swatch(12, 12);
        swatch.fill(colour);
        box->addItem(QIcon(swatch), colourName, QVariant::fromValue(uint(colour.rgba())));
    }
    setColour(box, preset);
    return box;
}

QRgb colourOf(const QComboBox *box)
{
    return box->currentData().isValid() ? QRgb(box->currentData().toUInt()) : 0xFF000000;
}

void setColour(QComboBox *box, QRgb colour)
{
    int index = box->findData(QVariant::fromValue(uint(colour)));
    if (index < 0) {
        box->addItem(QColor::fromRgba(colour).name(QColor::HexArgb), QVariant::fromValue(uint(colour)));
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

} // namespace zant::crosscell
