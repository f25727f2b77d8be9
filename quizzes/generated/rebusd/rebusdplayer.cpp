#include "rebusdplayer.h"
#include "variantsheet.h"

#include "crosswordlayout.h"

#include "shared/core/appcontext.h"
#include "shared/core/errors.h"
#include "shared/core/textfile.h"
#include "shared/crosscell/cellnavigation.h"
#include "shared/crosscell/teditm.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/quizkit.h"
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


RebusDPlayerState &TFRebusD::shared()
{
    return zant::kit::runState<RebusDPlayerState>();
}

TFRebusD::TFRebusD(QWidget *parent) : QWidget(parent), m_data(std::make_unique<RebusDData>())
{
    createForm();
    m_board = new CrosswordBoard(this, aImage1, WH, 18);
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
    m_board->clear();
    m_zoom.reset();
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
        const CrosswordGrid grid = buildGrid(m_lines, m_data->words);
        Memo5->setPlainText(grid.memo5.join(QLatin1Char('\n')));
        m_board->build(grid, [this](int row) {
            return row >= 0 && size_t(row) < m_data->descriptions.size() ? m_data->descriptions[size_t(row)]->GetAsText()
                                                                          : QString();
        });
        Panel2->resize(std::max(10, aImage1->width()), std::max(10, aImage1->height()));
        m_image4 = aImage1->width() > 0 && aImage1->height() > 0 ? aImage1->grab().toImage() : QImage();
        Image4->setPixmap(QPixmap::fromImage(m_image4));

        buildLegend(red1->doc(), EntRb->doc(), grid.memo5, descriptionPointers());
        m_board->emptyCells();

        m_zoom = std::make_unique<zant::kit::ZoomHost>(aImage1);
        applyScale();
    });
}

void TFRebusD::Button6Click()
{
    zant::guarded(this, [&] {
        if (m_busy || grid().isEmpty())
            return;
        const bool wrong = !m_board->check();
        if (wrong)
            ++shared().nrez;
        if (shared().nrez >= 3)
            Button7->show();
    });
}

void TFRebusD::Button7Click()
{
    if (m_busy || grid().isEmpty())
        return;
    m_board->reveal();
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
        const int variants = SpinBox1->value();
        const bool built = zant::kit::buildSheetWithProgress(this, variants, {red10, red20}, [&](const auto &starts) {
            buildVariantSheet(*red10, *red20, red1->doc(), variants, 2,
                              {[&](int v) {
                                   starts(v);
                                   Label2->setText(QString::number(v));
                                   Button1Click();
                               },
                               [this] { return snapshot(aImage1); }, [this] { return m_image4; }});
        });
        if (built)
            TabControl1->setCurrentWidget(TabItem3);
    });
}
