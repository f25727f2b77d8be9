#include "rebusdplayer.h"

#include "crosswordlayout.h"

#include "shared/core/appcontext.h"
#include "shared/core/errors.h"
#include "shared/core/textfile.h"
#include "shared/crosscell/cellnavigation.h"
#include "shared/crosscell/teditm.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/windowkit.h"
#include "shared/richdoc/richfragmentsdoc.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>

using zant::crosscell::TeditM;
using namespace zant::rebusd;

QPointer<TFRebusD> FRebusD;

namespace {
constexpr QRgb kGreen = 0xFF008000;
constexpr QRgb kRed = 0xFFFF0000;

void setTextColour(TeditM *cell, QRgb colour)
{
    QPalette p = cell->palette();
    p.setColor(QPalette::Text, QColor::fromRgba(colour));
    cell->setPalette(p);
}
} // namespace

RebusDPlayerState &TFRebusD::shared()
{
    return zant::kit::runState<RebusDPlayerState>();
}

TFRebusD::TFRebusD(QWidget *parent) : QWidget(parent), m_data(std::make_unique<RebusDData>())
{
    createForm();
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button13, &QPushButton::clicked, this, [this] { Button13Click(this); });
    connect(Salvare, &QPushButton::clicked, this, [this] { SalvareClick(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
}

TFRebusD::~TFRebusD() = default;

std::vector<zant::RichQuizDocument *> TFRebusD::descriptionPointers() const
{
    std::vector<zant::RichQuizDocument *> out;
    for (const auto &d : m_data->descriptions)
        out.push_back(d.get());
    return out;
}

void TFRebusD::Button13Click(QObject *)
{
    zant::guarded(this, [&] {
        if (m_busy)
            return;
        // Read into a fresh crossword first: a file that fails leaves the window as it was.
        auto data = std::make_unique<RebusDData>(readRebusDFile(ffile, StatementRange::Player));
        m_data = std::move(data);
        EntRb->doc().Clear();
        EntRb->doc().LoadFromBytes(m_data->statement->SaveToBytes());
        clearGrid();
        red1->Clear();
        Memo2->clear();
        Memo5->clear();
        TabControl1->setCurrentWidget(TabItem1);
    });
}

void TFRebusD::clearGrid()
{
    qDeleteAll(m_cells);
    qDeleteAll(m_frames);
    m_cells.clear();
    m_frames.clear();
    m_zoom.reset();
    m_grid = CrosswordGrid{};
    aImage1->resize(0, 0);
}

void TFRebusD::buildCells()
{
    const int ncn = m_grid.nln > 0 ? m_grid.ncn : 0;
    const int nln = m_grid.ncn > 0 ? m_grid.nln : 0;
    aImage1->resize(ncn * WH, nln * WH);
    // Only the cells of words are created: the others would stay hidden and empty for
    // the whole layout. Their places in the lists stay (null), so the typing direction
    // still steps by the grid's column height.
    auto isWord = [this](int j, int i) { return !m_grid.isEmpty() && m_grid.at(j, i).word; };
    for (int j = 0; j < ncn; ++j)
        for (int i = 0; i < nln; ++i) {
            if (!isWord(j, i)) {
                m_frames << nullptr;
                continue;
            }
            auto *frame = new QFrame(aImage1);
            frame->setFrameShape(QFrame::Box);
            frame->setLineWidth(1);
            frame->setGeometry(j * (WH - 1), i * (WH - 1), WH, WH);
            frame->hide();
            m_frames << frame;
        }
    zant::crosscell::CellStyle style = zant::crosscell::dynamicCellStyle(WH);
    style.cellFontSize = 18;
    for (int j = 0; j < ncn; ++j)
        for (int i = 0; i < nln; ++i) {
            if (!isWord(j, i)) {
                m_cells << nullptr;
                continue;
            }
            auto *cell = new TeditM(aImage1, style);
            cell->setObjectName(QStringLiteral("EDS1_%1_%2").arg(j).arg(i));
            QFont f = cell->font();
            f.setBold(true);
            cell->setFont(f);
            cell->setFrame(false);
            cell->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
            QPalette p = cell->palette();
            p.setColor(QPalette::Base, Qt::transparent);
            p.setColor(QPalette::Text, Qt::black);
            cell->setPalette(p);
            // The numbers stay black when a check colours the letter.
            for (QLabel *label : {static_cast<QLabel *>(cell->th), static_cast<QLabel *>(cell->tv)}) {
                QPalette lp = label->palette();
                lp.setColor(QPalette::WindowText, Qt::black);
                lp.setColor(QPalette::Text, Qt::black);
                label->setPalette(lp);
            }
            cell->setToolTip(QStringLiteral("s"));
            cell->setCursor(Qt::PointingHandCursor);
            cell->setMaxLength(1);
            cell->setText(QStringLiteral(" "));
            cell->setGeometry(j * (WH - 1), i * (WH - 1), WH, WH);
            cell->hide();
            connect(cell, &TeditM::keyUp, this,
                    [this](TeditM *c, int, const QString &keyChar, Qt::KeyboardModifiers) { onCellKeyUp(c, keyChar); });
            m_cells << cell;
        }
    Panel2->resize(std::max(10, ncn * WH), std::max(10, nln * WH));
}

void TFRebusD::fillCells()
{
    if (m_grid.isEmpty())
        return;
    for (int j = 0; j < m_grid.ncn; ++j)
        for (int i = 0; i < m_grid.nln; ++i) {
            const GridCell &g = m_grid.at(j, i);
            const qsizetype k = qsizetype(j) * m_grid.nln + i;
            TeditM *cell = m_cells[k];
            if (!g.word)
                continue;
            cell->setText(g.solution);
            cell->show();
            m_frames[k]->show();
            auto hint = [this](int row) {
                return row >= 0 && size_t(row) < m_data->descriptions.size()
                           ? m_data->descriptions[size_t(row)]->GetAsText()
                           : QString();
            };
            if (g.across > 0) {
                cell->th->setText(QString::number(g.across));
                cell->th->setToolTip(hint(g.acrossRow));
            }
            if (g.down > 0) {
                cell->tv->setText(QString::number(g.down));
                cell->tv->setToolTip(hint(g.downRow));
            }
        }
}

void TFRebusD::Button1Click()
{
    zant::guarded(this, [&] {
        if (m_busy)
            return;
        m_busy = true;
        struct Release {
            bool &flag;
            ~Release() { flag = false; }
        } release{m_busy};

        Button7->hide();
        QStringList words;
        for (const QString &w : m_data->words)
            words << listWord(w);
        Label1->setText(QStringLiteral("Total cuvinte: ") + QString::number(words.size()));
        MaxWords->setMaximum(int(words.size()));

        LayoutParams params;
        params.hsize = 100;
        params.vsize = 100;
        params.minWordSize = 2;
        params.maxWordSize = MaxWordSize->value();
        params.maxWords = MaxWords->value();
        CrosswordLayout engine(params);
        const LayoutResult result = engine.run(words);
        if (result.wordcount > 0)
            CountLbl->setText(QString::number(result.wordcount) + QStringLiteral("Cuvinte utilizate"));
        m_lines = result.lines;
        Memo2->setPlainText(m_lines.join(QLatin1Char('\n')));

        clearGrid();
        m_grid = buildGrid(m_lines, m_data->words);
        Memo5->setPlainText(m_grid.memo5.join(QLatin1Char('\n')));
        buildCells();
        fillCells();
        m_image4 = aImage1->width() > 0 && aImage1->height() > 0 ? aImage1->grab().toImage() : QImage();
        Image4->setPixmap(QPixmap::fromImage(m_image4));

        buildLegend(red1->doc(), EntRb->doc(), m_grid.memo5, descriptionPointers());
        for (TeditM *cell : std::as_const(m_cells))
            if (cell)
                cell->setText(QString());

        m_zoom = std::make_unique<zant::kit::ZoomHost>(aImage1);
        applyScale();
    });
}

void TFRebusD::onCellKeyUp(TeditM *cell, const QString &keyChar)
{
    QList<QWidget *> components;
    for (TeditM *c : std::as_const(m_cells))
        components << c;
    zant::crosscell::advanceInList(cell, keyChar, zant::crosscell::typingDirection(this), components,
                                   m_grid.isEmpty() ? 1 : m_grid.nln);
}

void TFRebusD::Button6Click()
{
    zant::guarded(this, [&] {
        if (m_busy || m_grid.isEmpty())
            return;
        bool wrong = false;
        for (int j = 0; j < m_grid.ncn; ++j)
            for (int i = 0; i < m_grid.nln; ++i) {
                const GridCell &g = m_grid.at(j, i);
                if (!g.word)
                    continue;
                TeditM *cell = m_cells[qsizetype(j) * m_grid.nln + i];
                const bool right = cell->text() == g.solution;
                setTextColour(cell, right ? kGreen : kRed);
                wrong = wrong || !right;
            }
        if (wrong)
            ++shared().nrez;
        if (shared().nrez >= 3)
            Button7->show();
    });
}

void TFRebusD::Button7Click()
{
    if (m_busy || m_grid.isEmpty())
        return;
    for (qsizetype k = 0; k < m_cells.size(); ++k)
        if (m_cells[k])
            m_cells[k]->setText(m_grid.cells[size_t(k)].solution);
}

void TFRebusD::applyScale()
{
    if (m_zoom)
        m_zoom->setFactor(m_scale);
    Panel2->resize(std::max(10, aImage1->width()), std::max(10, aImage1->height()));
}

void TFRebusD::Button3Click()
{
    shared().zm = zant::kit::clampZoom(shared().zm + 0.2);
    m_scale = shared().zm;
    applyScale();
}

void TFRebusD::Button4Click()
{
    shared().zm = zant::kit::clampZoom(shared().zm - 0.2);
    m_scale = shared().zm;
    applyScale();
}

void TFRebusD::SalvareClick()
{
    zant::guarded(this, [&] {
        zant::FileDialogRequest req;
        req.kind = zant::FileDialogKind::Save;
        req.filter = QStringLiteral("Fișiere PNG(*.png)|*.PNG");
        const QString path = zant::askSaveFileName(this, req, QStringLiteral(".png"));
        if (path.isEmpty())
            return; // cancelled: nothing written
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        const QImage picture = aImage1->width() > 0 && aImage1->height() > 0 ? aImage1->grab().toImage()
                                                                             : QImage(1, 1, QImage::Format_ARGB32);
        picture.save(&buffer, "PNG");
        zant::saveWhole(path, bytes);
    });
}

void TFRebusD::Button5Click()
{
    if (m_busy || m_generating)
        return;
    zant::guarded(this, [&] {
        struct Release {
            bool &flag;
            ~Release() { flag = false; }
        } release{m_generating};
        m_generating = true;
        const int n = SpinBox1->value();
        red10->Clear();
        red20->Clear();
        const double scsc = zant::appContext().scsc;
        auto addPicture = [scsc](zant::RichEditor *editor, const QImage &picture) {
            if (picture.isNull())
                return;
            const QSize size = zant::scaledPasteSize(picture.size(), scsc);
            editor->AddPicture(picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
        };
        const QString nameLine = QStringLiteral("   Nume ___________________ Prenume ___________________");
        for (int v = 1; v <= n; ++v) {
            Label2->setText(QString::number(v));
            Button1Click();
            const QImage pp1 = aImage1->width() > 0 && aImage1->height() > 0 ? aImage1->grab().toImage() : QImage();
            const QImage pp2 = m_image4;
            QCoreApplication::processEvents();
            red10->AddLineBreak();
            red20->AddText(QStringLiteral("Soluii"));
            red20->AddLineBreak();
            for (zant::RichEditor *editor : {red10, red20}) {
                editor->AddText(QStringLiteral("Varianta ") + QString::number(v) + nameLine);
                editor->AddLineBreak();
                zant::MergeRED(red1->doc(), editor->doc());
                editor->AddLineBreak();
            }
            addPicture(red10, pp1);
            addPicture(red20, pp2);
            for (zant::RichEditor *editor : {red10, red20}) {
                editor->AddLineBreak();
                editor->AddLineBreak();
            }
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        zant::MergeRED(red20->doc(), red10->doc());
        TabControl1->setCurrentWidget(TabItem3);
    });
}
