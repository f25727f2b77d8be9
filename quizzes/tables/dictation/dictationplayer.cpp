#include "quizzes/tables/dictation/dictationplayer.h"

#include "quizzes/tables/dictation/dictationmarking.h"
#include "quizzes/tables/dictation/dictationformat.h"
#include "quizzes/tables/dictation/dictationwindow.h"
#include "quizzes/tables/dictation/mediatrack.h"
#include "shared/core/appcontext.h"
#include "shared/kit/positionbar.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSlider>
#include <QSplitter>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zant;
using namespace zant::tables;

QPointer<TFDictEL> FDictEL;

namespace {

template <typename T>
T *named(T *w, const char *name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

void writeRuns(RichEditor *editor, const std::vector<ColouredRun> &runs)
{
    for (const ColouredRun &r : runs) {
        if (r.colour)
            editor->AddText(r.text, *r.colour);
        else
            editor->AddText(r.text);
    }
    editor->AddLineBreak();
}

} // namespace

TFDictEL::TFDictEL(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FDictEL"));
    setWindowTitle(QStringLiteral("DictELCreator"));
    resize(1000, 673);
    m_media = new MediaTrack(this);
    buildForm();
    for (QWidget *w : {static_cast<QWidget *>(Mem1), static_cast<QWidget *>(red1), static_cast<QWidget *>(Mem3),
                       static_cast<QWidget *>(Memo2), static_cast<QWidget *>(red2), static_cast<QWidget *>(red3),
                       static_cast<QWidget *>(Button6), static_cast<QWidget *>(Button7),
                       static_cast<QWidget *>(Button4)})
        w->hide();
    redDic->Clear();
    Diff = new TDiff(this);
}

TFDictEL::~TFDictEL() = default;

void TFDictEL::buildForm()
{
    auto *bar = named(new QWidget(this), "ToolBar1");
    bar->setFixedHeight(89);
    auto *grid = new QGridLayout(bar);
    grid->setContentsMargins(4, 4, 4, 4);
    Play1 = named(new QToolButton(bar), "Play1");
    Play1->setText(QStringLiteral("Play1"));
    Play1->setEnabled(false);
    play2 = named(new QToolButton(bar), "play2");
    play2->setText(QStringLiteral("Play2"));
    play2->setEnabled(false);
    Button2 = named(new QPushButton(QStringLiteral("Stop"), bar), "Button2");
    Button1 = named(new QPushButton(QStringLiteral("<3s"), bar), "Button1");
    Button5 = named(new QPushButton(QStringLiteral("RePlay"), bar), "Button5");
    Button3 = named(new QPushButton(QStringLiteral("Verificare"), bar), "Button3");
    Button8 = named(new QPushButton(QStringLiteral("Corectura"), bar), "Button8");
    Button9 = named(new QPushButton(QStringLiteral("é à, è, ù ç æ"), bar), "Button9");
    Button4 = named(new QPushButton(QStringLiteral("Button4"), bar), "Button4");
    Label1 = named(new QLabel(QStringLiteral("Volum"), bar), "Label1");
    VolumeTrack = named(new QSlider(Qt::Horizontal, bar), "VolumeTrack");
    VolumeTrack->setRange(0, 100);
    VolumeTrack->setValue(100);
    Label2 = named(new QLabel(QStringLiteral("0 %"), bar), "Label2");
    TrackBar1 = named(new QSlider(Qt::Horizontal, bar), "TrackBar1");
    LLabel2 = named(new QLabel(QStringLiteral("0"), bar), "LLabel2");
    LLabel2->setMinimumWidth(90);
    Button6 = named(new QPushButton(QStringLiteral("RunFFile"), bar), "Button6");
    Button7 = named(new QPushButton(QStringLiteral("Încărcare *.zdtl"), bar), "Button7");
    int c = 0;
    for (QWidget *w : {static_cast<QWidget *>(Play1), static_cast<QWidget *>(play2), static_cast<QWidget *>(Button2),
                       static_cast<QWidget *>(Button1), static_cast<QWidget *>(Button5)})
        grid->addWidget(w, 0, c++);
    grid->addWidget(Label1, 0, c++);
    grid->addWidget(VolumeTrack, 0, c++);
    grid->addWidget(Label2, 0, c++);
    grid->addWidget(Button3, 0, c++);
    grid->addWidget(Button8, 0, c++);
    grid->addWidget(Button9, 0, c++);
    grid->addWidget(TrackBar1, 1, 0, 1, 7);
    grid->addWidget(LLabel2, 1, 7, 1, 2);
    grid->addWidget(Button6, 1, 9);
    grid->addWidget(Button7, 1, 10);
    grid->addWidget(Button4, 1, 11);
    grid->setColumnStretch(6, 1);

    ftbar = named(new kit::FormatToolBar(this), "ftbar");
    ftbar->setFixedHeight(32);

    auto *panel = named(new QWidget(this), "Panel1");
    panel->setFixedWidth(969);
    auto *pv = new QVBoxLayout(panel);
    pv->setContentsMargins(0, 0, 0, 0);
    auto *split = named(new QSplitter(Qt::Vertical, panel), "Splitter1");
    redDic = named(new RichEditor(split), "redDic");
    redDic->doc().SetFontSize(18);
    QFont f18 = redDic->font();
    f18.setPixelSize(18);
    redDic->setFont(f18);
    redDic->setMinimumHeight(97);
    ScrollBox1 = named(new QScrollArea(split), "ScrollBox1");
    ScrollBox1->setWidgetResizable(true);
    auto *inner = new QWidget;
    auto *iv = new QVBoxLayout(inner);
    red2 = named(new RichEditor(inner), "red2");
    red3 = named(new RichEditor(inner), "red3");
    for (RichEditor *e : {red2, red3}) {
        e->setReadOnly(true);
        e->doc().SetFontSize(18);
        e->setFont(f18);
        iv->addWidget(e);
    }
    iv->addStretch(1);
    ScrollBox1->setWidget(inner);
    split->addWidget(redDic);
    split->addWidget(ScrollBox1);
    split->setSizes({97, 400});
    pv->addWidget(split);
    ftbar->attach(redDic);

    red1 = named(new RichEditor(this), "red1");
    Mem1 = named(new QPlainTextEdit(this), "Mem1");
    Mem3 = named(new QPlainTextEdit(this), "Mem3");
    Memo2 = named(new QPlainTextEdit(this), "Memo2");
    Timer1 = named(new QTimer(this), "Timer1");
    Timer1->setInterval(100);

    auto *vb = new QVBoxLayout(this);
    vb->setContentsMargins(0, 0, 0, 0);
    vb->setSpacing(0);
    vb->addWidget(bar);
    vb->addWidget(ftbar);
    vb->addWidget(panel, 1, Qt::AlignLeft);

    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Play1, &QToolButton::clicked, this, [this] { Play1Click(); });
    connect(play2, &QToolButton::clicked, this, [this] { play2Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(Button9, &QPushButton::clicked, this, [this] {
        if (appContext().showSymbolPicker)
            appContext().showSymbolPicker(this);
        else
            kit::openCharacterMap(this);
    });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(TrackBar1, &QSlider::valueChanged, this,
            [this](int v) { LLabel2->setText(tenthsText(v) + QLatin1Char('/') + tss); });
    connect(VolumeTrack, &QSlider::valueChanged, this, [this](int v) {
        m_media->setVolume(float(v) / float(VolumeTrack->maximum()));
        Label2->setText(QString::number(qRound(100.0 * v / VolumeTrack->maximum())) + QStringLiteral(" %"));
    });
    connect(m_media, &MediaTrack::durationChanged, this, [this](qint64 ms) { kit::setBarDuration(TrackBar1, ms); });
}

void TFDictEL::loadClicked(QObject *)
{
    Button6Click();
}

void TFDictEL::Button6Click()
{
    guarded(this, [&] { load(ffile); });
}

void TFDictEL::Button7Click()
{
    guarded(this, [&] {
        const QString path = askOpenFileName(this, {FileDialogKind::Open, QString(), ApInDir, QString(), kDictationFilter});
        if (path.isEmpty())
            return;
        LLabel2->show();
        load(path);
    });
}

void TFDictEL::load(const QString &package)
{
    numearh = package;
    const DictationFiles files = openDictationPackage(package, workDir, Memo2, red1);
    fmp3_1 = files.firstRecording;
    fmp3_2 = files.secondRecording;
    if (QFileInfo::exists(files.textFile))
        Mem1->setPlainText(plainLines(red1->GetAsText()).join(QLatin1Char('\n')));
    if (QFileInfo::exists(fmp3_1)) {
        Play1->setEnabled(true);
        m_media->open(fmp3_1);
        TrackBar1->setValue(0);
    }
    if (QFileInfo::exists(fmp3_2)) {
        play2->setEnabled(true);
        m_media->open(fmp3_2);
        TrackBar1->setValue(0);
    }
    red2->hide();
    red3->hide();
}

void TFDictEL::playFile(const QString &file)
{
    if (m_media->file() != file)
        m_media->open(file);
    m_media->play();
    Button2->setText(QStringLiteral("Stop"));
    m_media->setPosition(0);
    Timer1->start();
    tss = secondsText(m_media->duration());
}

void TFDictEL::Play1Click()
{
    guarded(this, [&] { playFile(fmp3_1); });
}

void TFDictEL::play2Click()
{
    guarded(this, [&] { playFile(fmp3_2); });
}

void TFDictEL::Button2Click()
{
    if (Timer1->isActive()) {
        Timer1->stop();
        m_media->stop();
        Button2->setText(QStringLiteral("Play"));
    } else {
        Timer1->start();
        m_media->play();
        Button2->setText(QStringLiteral("Stop"));
    }
}

void TFDictEL::Button1Click()
{
    m_media->setPosition(m_media->position() - 3000);
}

void TFDictEL::Button5Click()
{
    guarded(this, [&] {
        m_media->open(fmp3_1);
        TrackBar1->setValue(0);
        playFile(fmp3_1);
    });
}

void TFDictEL::Timer1Timer()
{
    const qint64 pos = m_media->position();
    LLabel2->setText(tenthsText(pos) + QLatin1Char('/') + tss);
    kit::followPosition(pos, m_media->duration(), TrackBar1, Timer1);
}

QString TFDictEL::reference() const
{
    return normaliseDictation(Mem1->toPlainText().isEmpty() ? QStringList()
                                                            : Mem1->toPlainText().split(QLatin1Char('\n')));
}

void TFDictEL::Button3Click()
{
    guarded(this, [&] {
        const QStringList typed = plainLines(redDic->GetAsText());
        Mem3->setPlainText(typed.join(QLatin1Char('\n')));
        const QString s1 = reference();
        const QString s2 = normaliseDictation(typed);
        Diff->Execute(s1, s2); // busy: the records present now are drawn
        red1->Clear();
        red2->Clear();
        red3->Clear();
        writeRuns(red1, dictationRuns(*Diff, DictationSide::Reference));
        writeRuns(red2, dictationRuns(*Diff, DictationSide::Student));
        for (const CountLine &l : dictationCounts(Diff->DiffStats())) {
            red3->AddText(l.label);
            if (l.colour)
                red3->AddText(QString::number(l.value), *l.colour);
            else
                red3->AddText(QString::number(l.value));
            red3->AddLineBreak();
        }
        red2->show();
        red3->show();
        red2->setFixedHeight(kit::fitToContent(red2, red2->width()));
        red3->setFixedHeight(kit::fitToContent(red3, red3->width()));
    });
}

void TFDictEL::Button8Click()
{
    redDic->Clear();
    redDic->AddText(reference());
}

void TFDictEL::closeEvent(QCloseEvent *e)
{
    m_media->stop();
    QWidget::closeEvent(e);
}
