#include "tfsettings.h"

#include "shared/core/folders.h"
#include "shared/core/paths.h"
#include "shared/core/textfile.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"

#include <QApplication>
#include <QAbstractItemDelegate>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

QPointer<TFSettings> FSettings;

namespace {
const int kPictures = 38;

QString hintOf(int n)
{
    switch (n) {
    case 1: return QStringLiteral("FișiereAudio");
    case 2: return QStringLiteral("FișiereVideo");
    case 3: return QStringLiteral("Imagini");
    case 4: return QStringLiteral("DocumenteWord");
    case 6: return QStringLiteral("Aplicații Scratch");
    case 7: return QStringLiteral("DocumenteWord");
    case 9: return QStringLiteral("DocumentePDF");
    case 10: return QStringLiteral("FișiereMuseScore");
    case 11: return QStringLiteral("Aplicații Pascal");
    case 12: return QStringLiteral("Aplicații C++");
    case 15: return QStringLiteral("Aplicații PivotAnimator");
    case 16: return QStringLiteral("Aplicații LeoCAD");
    case 19: return QStringLiteral("Teste OrganizareCuvintePropoziție");
    case 20: return QStringLiteral("Teste AdefăratSauFals");
    case 21: return QStringLiteral("Teste AlegeRăspunsuri Corecte");
    case 24: return QStringLiteral("Rebusuri");
    case 32: return QStringLiteral("Teste HotPotatoes");
    case 36: return QStringLiteral("Aplicații Delphi");
    case 37: return QStringLiteral("Teste Fraze cu Lacune");
    default: return {};
    }
}
} // namespace

TIconPicture::TIconPicture(QWidget *parent) : QLabel(parent)
{
    setFixedSize(34, 34);
    setAlignment(Qt::AlignCenter);
}

void TIconPicture::setPicture(const QImage &image)
{
    m_image = image;
    setPixmap(QPixmap::fromImage(image.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

void TIconPicture::mouseDoubleClickEvent(QMouseEvent *)
{
    Q_EMIT doubleClicked();
}

QImage TFSettings::builtInPicture(int n)
{
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor::fromHsv((n * 37) % 360, 140, 220));
    p.setPen(QPen(Qt::darkGray, 1));
    p.drawRoundedRect(QRectF(1, 1, 30, 30), 6, 6);
    QFont f;
    f.setPixelSize(13);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, QString::number(n));
    return img;
}

TFSettings::TFSettings(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FSettings"));
    buildForm();
    FormCreate();
}

void TFSettings::buildForm()
{
    setWindowTitle(QStringLiteral("Form1"));
    resize(1120, 520);
    auto *outer = new QVBoxLayout(this);
    TabControl1 = zant::named<QTabWidget>("TabControl1", this);
    outer->addWidget(TabControl1);

    auto tab = [this](const char *name, const QString &caption) {
        auto *w = zant::named<QWidget>(name);
        TabControl1->addTab(w, caption);
        return w;
    };
    TabItem1 = tab("TabItem1", QStringLiteral("IconSetings"));
    TabItem3 = tab("TabItem3", QStringLiteral("Run Audio/Video Files"));
    TabItem2 = tab("TabItem2", QStringLiteral("GlobalLincks"));
    TabItem4 = tab("TabItem4", QStringLiteral("Images"));

    auto *iconsLayout = new QVBoxLayout(TabItem1);
    Panel1 = zant::named<QWidget>("Panel1", TabItem1);
    auto *grid = new QGridLayout(Panel1);
    irs.resize(kPictures);
    for (int n = 0; n < kPictures; ++n) {
        const bool onPanel = n >= 1 && n <= 36;
        auto *pic = zant::named<TIconPicture>(QStringLiteral("irs%1").arg(n), onPanel ? Panel1 : TabItem1);
        pic->setPicture(builtInPicture(n));
        pic->setToolTip(hintOf(n));
        if (onPanel)
            grid->addWidget(pic, (n - 1) / 12, (n - 1) % 12);
        irs[n] = pic;
    }
    auto *outside = new QHBoxLayout;
    outside->addWidget(irs[0]);
    outside->addWidget(irs[37]);
    outside->addStretch(1);
    iconsLayout->addWidget(Panel1);
    iconsLayout->addLayout(outside);
    Button2 = zant::named<QPushButton>("Button2", QStringLiteral("Save Icons"), TabItem1);
    iconsLayout->addWidget(Button2, 0, Qt::AlignLeft);
    iconsLayout->addStretch(1);

    auto *players = new QHBoxLayout(TabItem3);
    GroupBox1 = zant::named<QGroupBox>("GroupBox1", QStringLiteral("Video Files"), TabItem3);
    RadioButton1 = zant::named<QRadioButton>("RadioButton1", QStringLiteral("Default VideoPlayer"), GroupBox1);
    RadioButton2 = zant::named<QRadioButton>("RadioButton2", QStringLiteral("TMS VideoPlayer"), GroupBox1);
    RadioButton2->setChecked(true);
    auto *v1 = new QVBoxLayout(GroupBox1);
    v1->addWidget(RadioButton1);
    v1->addWidget(RadioButton2);
    GroupBox2 = zant::named<QGroupBox>("GroupBox2", QStringLiteral("Audio Files"), TabItem3);
    RadioButton3 = zant::named<QRadioButton>("RadioButton3", QStringLiteral("Default AudioPlayer"), GroupBox2);
    RadioButton4 = zant::named<QRadioButton>("RadioButton4", QStringLiteral("TMS AudioPlayer"), GroupBox2);
    RadioButton4->setChecked(true);
    auto *v2 = new QVBoxLayout(GroupBox2);
    v2->addWidget(RadioButton3);
    v2->addWidget(RadioButton4);
    players->addWidget(GroupBox1);
    players->addWidget(GroupBox2);
    players->addStretch(1);

    auto *gridTab = new QVBoxLayout(TabItem2);
    agrid1 = zant::named<QTableWidget>("agrid1", TabItem2);
    agrid1->horizontalHeader()->hide();
    agrid1->verticalHeader()->hide();
    gridTab->addWidget(agrid1);
    Button1 = zant::named<QPushButton>("Button1", QStringLiteral("Button1"), TabItem2);
    gridTab->addWidget(Button1, 0, Qt::AlignLeft);

    m_grid.resize(3, 1);
    m_grid.widths = {70, 64, 64};
    showGrid();

    connect(Button2, &QPushButton::clicked, this, &TFSettings::Button2Click);
    connect(Button1, &QPushButton::clicked, this, &TFSettings::Button1Click);
    connect(agrid1, &QTableWidget::cellDoubleClicked, this,
            [this](int row, int col) { agrid1CellDblClick(col, row); });
    connect(agrid1, &QTableWidget::cellChanged, this, &TFSettings::takeCellEdit);
}

TFSettings::~TFSettings()
{
    if (agrid1) {
        {
            // A cell editor lives in the grid's viewport and has the focus.
            QWidget *editor = QApplication::focusWidget();
            if (editor && agrid1->viewport()->isAncestorOf(editor)) {
                QMetaObject::invokeMethod(agrid1, "commitData", Qt::DirectConnection, Q_ARG(QWidget *, editor));
                QMetaObject::invokeMethod(agrid1, "closeEditor", Qt::DirectConnection, Q_ARG(QWidget *, editor),
                                          Q_ARG(QAbstractItemDelegate::EndEditHint, QAbstractItemDelegate::NoHint));
            }
        }
        disconnect(agrid1, nullptr, this, nullptr);
    }
}

void TFSettings::FormCreate()
{
    DirIcons = zant::folderPath(zant::Folder::Icons);
    m_grid.widths[1] = 500;
    m_grid.widths[2] = 500;
    showGrid();
    for (int n = 1; n <= 36; ++n)
        connect(irs[n], &TIconPicture::doubleClicked, this, [this, n] { irsDblClick(irs[n]); });
    if (DirIcons.isEmpty() || !QFileInfo(DirIcons).isDir())
        return;
    for (int n = 1; n <= 36; ++n) {
        const QString file = zant::resolveCase(DirIcons + irs[n]->objectName() + QStringLiteral(".png"));
        QImage img;
        if (QFileInfo::exists(file) && img.load(file))
            irs[n]->setPicture(img);
    }
}

void TFSettings::Button2Click()
{
    zant::guarded(this, [this] {
        for (int n = 1; n <= 36; ++n) {
            const QString file = DirIcons + irs[n]->objectName() + QStringLiteral(".png");
            QByteArray png;
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            if (!irs[n]->picture().save(&buffer, "PNG"))
                throw zant::IoError(QStringLiteral("Cannot write file \"%1\"").arg(file));
            zant::saveWhole(file, png);
        }
    });
}

void TFSettings::irsDblClick(TIconPicture *picture)
{
    zant::FileDialogRequest r;
    r.filter = QStringLiteral("Images|*.*");
    const QString file = zant::askOpenFileName(this, r);
    if (file.isEmpty())
        return;
    QImage img;
    if (img.load(file))
        picture->setPicture(img);
    else
        zant::showMessage(this, QStringLiteral("Imaginea \"%1\" nu a putut fi încărcată").arg(file));
}

void TFSettings::Button1Click()
{
    zant::guarded(this, [this] {
        // The main window reads the same file at its every activation.
        saveGrid(zant::folderPath(zant::Folder::Config) + QStringLiteral("DefaultApps"));
    });
}

void TFSettings::agrid1CellDblClick(int col, int row)
{
    setWindowTitle(QStringLiteral("col%1:row%2").arg(col).arg(row));
    if (col == 2 && row == 3) {
        // Offered for choosing the formula editor program; the choice is not kept.
        zant::FileDialogRequest r;
        r.title = QStringLiteral("qqq.www");
        r.fileName = QStringLiteral("Editor.exe");
        zant::askOpenFileName(this, r);
        return;
    }
    if (col != 2 || row != 1)
        return;
    const QString file = zant::askOpenFileName(this, {});
    if (file.isEmpty())
        return;
    m_grid.setCell(2, 1, file);
    showGrid();
}

void TFSettings::loadGrid(const QString &path)
{
    zant::shell::loadGridFile(m_grid, path);
    showGrid();
}

void TFSettings::saveGrid(const QString &path)
{
    zant::shell::saveGridFile(m_grid, path);
}

QString TFSettings::cellText(int col, int row) const
{
    return m_grid.cell(col, row);
}

bool TFSettings::useDefaultVideoPlayer() const { return RadioButton1->isChecked(); }
bool TFSettings::useDefaultAudioPlayer() const { return RadioButton3->isChecked(); }

void TFSettings::showGrid()
{
    m_showing = true;
    agrid1->setUpdatesEnabled(false);
    agrid1->clearContents();
    agrid1->setColumnCount(m_grid.cols);
    agrid1->setRowCount(m_grid.rows);
    for (int c = 0; c < m_grid.cols; ++c)
        agrid1->setColumnWidth(c, int(std::clamp(m_grid.widths.value(c), 0.0, 5000.0)));
    for (int r = 0; r < m_grid.rows && r < 1; ++r)
        for (int c = 0; c < m_grid.cols; ++c) {
            auto *item = new QTableWidgetItem(m_grid.cell(c, r));
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(palette().button());
            agrid1->setItem(r, c, item);
        }
    for (auto it = m_grid.cells.cbegin(); it != m_grid.cells.cend(); ++it)
        if (it.key().first > 0)
            agrid1->setItem(it.key().first, it.key().second, new QTableWidgetItem(it.value()));
    agrid1->setUpdatesEnabled(true);
    m_showing = false;
}

void TFSettings::takeCellEdit(int row, int col)
{
    if (m_showing || row < 1)
        return;
    const QTableWidgetItem *item = agrid1->item(row, col);
    m_grid.setCell(col, row, item ? item->text() : QString());
}
