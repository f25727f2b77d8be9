#include "tfreszant.h"

#include "summarycore.h"

#include "shared/core/appcontext.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QListWidget>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>

QPointer<TFResZANT> FResZANT;

using namespace zant::shell;

namespace {

QTableWidget *makeGrid(QWidget *parent, const char *name)
{
    auto *grid = new QTableWidget(TFResZANT::kRows, 3, parent);
    grid->setObjectName(QLatin1String(name));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setWordWrap(false);
    grid->setColumnWidth(0, 16);
    grid->setColumnWidth(1, 300);
    grid->setColumnWidth(2, 60);
    return grid;
}

void setCell(QTableWidget *grid, int row, int column, const QString &text)
{
    QTableWidgetItem *item = grid->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        grid->setItem(row, column, item);
    }
    item->setText(text);
}

QString cellText(const QTableWidget *grid, int row, int column)
{
    const QTableWidgetItem *item = grid->item(row, column);
    return item ? item->text() : QString();
}

// Work grid: row i holds kind i and its count (rows past the grid's end are added).
void fillWorkGrid(QTableWidget *grid, const QList<KindCount> &rows)
{
    grid->clearContents();
    grid->setRowCount(std::max<int>(TFResZANT::kRows, int(rows.size())));
    for (int i = 0; i < rows.size(); ++i) {
        setCell(grid, i, 1, rows[i].kind);
        setCell(grid, i, 2, QString::number(rows[i].count));
    }
}

// A visible grid: the work rows whose count is not "0", from the top; blank below.
void compact(QTableWidget *shown, const QTableWidget *work)
{
    shown->clearContents();
    shown->setRowCount(work->rowCount());
    int to = 0;
    for (int r = 0; r < work->rowCount(); ++r) {
        const QString count = cellText(work, r, 2);
        if (count.isEmpty() || count == QLatin1String("0"))
            continue;
        for (int c = 0; c < 3; ++c)
            setCell(shown, to, c, cellText(work, r, c));
        ++to;
    }
    // The kind texts keep their width of 300 unless a longer one needs more.
    shown->resizeColumnToContents(1);
    shown->setColumnWidth(1, std::max(300, shown->columnWidth(1)));
}

} // namespace

TFResZANT::TFResZANT(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FResZANT"));
    setWindowTitle(QStringLiteral("ZANT Resource Summary"));
    resize(860, 520);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    Splitter1 = zant::named<QSplitter>("Splitter1", Qt::Horizontal, this);
    layout->addWidget(Splitter1);

    TabControl2 = zant::named<QTabWidget>("TabControl2", Splitter1);
    auto addTab = [this](QWidget *&page, const char *name, QTableWidget *&grid, const char *gridName,
                         const QString &caption) {
        page = zant::named<QWidget>(name);
        auto *l = new QHBoxLayout(page);
        l->setContentsMargins(0, 0, 0, 0);
        grid = makeGrid(page, gridName);
        l->addWidget(grid);
        TabControl2->addTab(page, caption);
    };
    addTab(TabItem5, "TabItem5", StringGrid4, "StringGrid4", QStringLiteral("Resurse în pagină"));
    addTab(TabItem4, "TabItem4", StringGrid5, "StringGrid5", QStringLiteral("Resurse pe Câmp"));
    addTab(TabItem1, "TabItem1", StringGrid6, "StringGrid6", QStringLiteral("Resurse pe câmp DUVuzi"));
    ListBox4 = zant::named<QListWidget>("ListBox4", Splitter1);
    Splitter1->setStretchFactor(0, 3);
    Splitter1->setStretchFactor(1, 2);

    TabControl1 = zant::named<QTabWidget>("TabControl1", this);
    StringGrid1 = makeGrid(TabControl1, "StringGrid1");
    StringGrid2 = makeGrid(TabControl1, "StringGrid2");
    StringGrid3 = makeGrid(TabControl1, "StringGrid3");
    TabControl1->addTab(StringGrid1, QStringLiteral("StringGrid1"));
    TabControl1->addTab(StringGrid2, QStringLiteral("StringGrid2"));
    TabControl1->addTab(StringGrid3, QStringLiteral("StringGrid3"));

    connect(StringGrid4, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { zant::guarded(this, [&] { StringGrid4CellDblClick(row); }); });
    connect(StringGrid5, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { zant::guarded(this, [&] { StringGrid5CellDblClick(row); }); });
    connect(StringGrid6, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int) { zant::guarded(this, [&] { StringGrid3CellDblClick(row); }); });
    connect(ListBox4, &QListWidget::itemDoubleClicked, this,
            [this] { zant::guarded(this, [&] { ListBox4DblClick(); }); });
    connect(TabControl2->tabBar(), &QTabBar::tabBarClicked, this, [this](int index) {
        QWidget *page = TabControl2->widget(index);
        if (page == TabItem5)
            TabItem5Click();
        else if (page == TabItem4)
            TabItem4Click();
        else if (page == TabItem1)
            TabItem1Click();
    });
    FormCreate();
}

void TFResZANT::applyRole()
{
    const bool student = zant::appContext().isStudent();
    TabControl2->setTabVisible(TabControl2->indexOf(TabItem4), !student);
    TabControl2->setTabVisible(TabControl2->indexOf(TabItem1), student);
}

void TFResZANT::FormCreate()
{
    TabControl2->setCurrentWidget(TabItem5);
    applyRole();
    TabControl1->hide();
}

void TFResZANT::FormActivate()
{
    m_counted = source ? source() : SummarySource{};
    fillWorkGrid(StringGrid1, countKinds(m_counted.pageKinds, m_counted.pageLines));
    fillWorkGrid(StringGrid2, countKinds(m_counted.marginKinds, m_counted.teacherMargin));
    fillWorkGrid(StringGrid3, countKinds(m_counted.marginKinds, m_counted.studentMargin));
    compact(StringGrid4, StringGrid1);
    compact(StringGrid5, StringGrid2);
    compact(StringGrid6, StringGrid3);
    applyRole();
}

void TFResZANT::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        zant::guarded(this, [this] { FormActivate(); });
}

void TFResZANT::showEvent(QShowEvent *e)
{
    QWidget::showEvent(e);
    // Shown is as good as activated: the counts are never older than the showing.
    zant::guarded(this, [this] { FormActivate(); });
}

void TFResZANT::listKind(QTableWidget *grid, int row, const QStringList &lines)
{
    ListBox4->clear();
    ListBox4->addItems(zant::shell::listKind(cellText(grid, row, 1), lines));
}

void TFResZANT::StringGrid4CellDblClick(int row) { listKind(StringGrid4, row, m_counted.pageLines); }
void TFResZANT::StringGrid5CellDblClick(int row) { listKind(StringGrid5, row, m_counted.teacherMargin); }
void TFResZANT::StringGrid3CellDblClick(int row) { listKind(StringGrid6, row, m_counted.studentMargin); }

void TFResZANT::ListBox4DblClick()
{
    const QListWidgetItem *item = ListBox4->currentItem();
    if (!item)
        return;
    // A line whose page characters are not a number leads nowhere.
    const std::optional<int> pair = pagePairOfLine(item->text());
    if (!pair)
        return;
    if (showPagePair)
        showPagePair(*pair);
    close();
}

void TFResZANT::TabItem5Click() { ListBox4->clear(); }
void TFResZANT::TabItem4Click() { ListBox4->clear(); }
void TFResZANT::TabItem1Click() { ListBox4->clear(); }
