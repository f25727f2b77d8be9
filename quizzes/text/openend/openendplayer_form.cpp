// The controls of the open-ended task player and their layout.
#include "quizzes/text/openend/openendwidgets.h"
#include "quizzes/text/openend/openendplayer.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using zant::named;

namespace {
QFont pixelFont(const QWidget *w, int px)
{
    QFont f = w->font();
    f.setPixelSize(px);
    return f;
}
} // namespace

void TFOpenEndQuiz::buildForm()
{
    QVBoxLayout *pv = zant::openend::tabbedFrame(this, TabControl1, QStringLiteral("Eseu Test"), true);
    QWidget *page = pv->parentWidget();

    Rectangle1 = named<QWidget>("Rectangle1", page);
    auto *th = new QHBoxLayout(Rectangle1);
    th->setContentsMargins(0, 0, 0, 0);
    Label1 = named<QLabel>("Label1", QStringLiteral("xxx"), Rectangle1);
    Button5 = named<QPushButton>("Button5", QStringLiteral("Load *.oeqz"), Rectangle1);
    Button7 = named<QPushButton>("Button7", QStringLiteral("Run *.oeqz"), Rectangle1);
    Button6 = named<QPushButton>("Button6", QStringLiteral("Save *.oeqz"), Rectangle1);
    th->addWidget(Label1);
    th->addWidget(Button5);
    th->addWidget(Button7);
    th->addWidget(Button6);
    th->addStretch(1);
    pv->addWidget(Rectangle1);

    auto *tools = new QHBoxLayout;
    Image2 = named<QToolButton>("Image2", page);
    Image2->setText(QStringLiteral("Ω"));
    Image2->setToolTip(QStringLiteral("Harta caracterelor"));
    Image1 = named<QToolButton>("Image1", page);
    Image1->setText(QStringLiteral("∑ƒ"));
    Image1->setToolTip(QStringLiteral("Editor de formule"));
    FTB = named<zant::kit::FormatToolBar>("FTB", page);
    Button10 = named<QPushButton>("Button10", QStringLiteral("é à, è, ù ç æ"), page);
    tools->addWidget(Image2);
    tools->addWidget(Image1);
    tools->addWidget(FTB);
    tools->addWidget(Button10);
    tools->addStretch(1);
    pv->addLayout(tools);

    auto *split = named<QSplitter>("Splitter1", Qt::Horizontal, page);
    pv->addWidget(split, 1);

    // The task column.
    auto *left = named<QWidget>("Panel1", split);
    auto *lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    const QFont f18 = pixelFont(this, 18);
    auto *titleRow = new QHBoxLayout;
    Label2 = named<QLabel>("Label2", QStringLiteral("Assessment task"), left);
    Label2->setFont(f18);
    Label2->setWordWrap(true);
    SpeedButton3 = named<QPushButton>("SpeedButton3", QStringLiteral("Z +"), left);
    SpeedButton4 = named<QPushButton>("SpeedButton4", QStringLiteral("Z -"), left);
    titleRow->addWidget(Label2, 1);
    titleRow->addWidget(SpeedButton3);
    titleRow->addWidget(SpeedButton4);
    lv->addLayout(titleRow);
    Panel11 = named<QWidget>("Panel11", left);
    Panel11->setFont(f18);
    auto *ah = new QHBoxLayout(Panel11);
    ah->setContentsMargins(0, 0, 0, 0);
    PauseButton = named<QPushButton>("PauseButton", QStringLiteral("Audio Play"), Panel11);
    PauseButton->setEnabled(false);
    SpeedButton1 = named<QPushButton>("SpeedButton1", QStringLiteral("Stop"), Panel11);
    SpeedButton2 = named<QPushButton>("SpeedButton2", QStringLiteral("< 3s"), Panel11);
    TrackBar1 = named<QSlider>("TrackBar1", Qt::Horizontal, Panel11);
    TrackBar1->setRange(0, 0);
    ah->addWidget(PauseButton);
    ah->addWidget(SpeedButton1);
    ah->addWidget(SpeedButton2);
    ah->addWidget(TrackBar1, 1);
    lv->addWidget(Panel11);
    red1 = named<zant::RichEditor>("red1", left);
    red1->doc().SetFontSize(14);
    red1->setFont(pixelFont(red1, 14));
    lv->addWidget(red1, 1);

    // The answer area.
    Panel4 = named<QWidget>("Panel4", split);
    auto *av = new QVBoxLayout(Panel4);
    av->setContentsMargins(0, 0, 0, 0);
    Label5 = named<QLabel>("Label5", QStringLiteral("Student's solution"), Panel4);
    Label5->setFont(f18);
    Label5->setAlignment(Qt::AlignCenter);
    av->addWidget(Label5);
    auto *row1 = named<QWidget>("Rectangle2", Panel4);
    row1->setFont(f18);
    auto *r1 = new QHBoxLayout(row1);
    r1->setContentsMargins(0, 0, 0, 0);
    RecButton = named<QPushButton>("RecButton", QStringLiteral("StartRec"), row1);
    auto *circle = named<zant::openend::Circle>("Circle1", row1);
    Circle1 = circle;
    StopButton = named<QPushButton>("StopButton", QStringLiteral("StopRec"), row1);
    Button3 = named<QPushButton>("Button3", QStringLiteral("Play"), row1);
    Button4 = named<QPushButton>("Button4", QStringLiteral("Stop"), row1);
    TrackBar2 = named<QSlider>("TrackBar2", Qt::Horizontal, row1);
    TrackBar2->setRange(0, 0);
    Button1 = named<QPushButton>("Button1", QStringLiteral("SavingSolvedQuiz"), row1);
    r1->addWidget(RecButton);
    r1->addWidget(Circle1);
    r1->addWidget(StopButton);
    r1->addWidget(Button3);
    r1->addWidget(Button4);
    r1->addWidget(TrackBar2, 1);
    r1->addWidget(Button1);
    av->addWidget(row1);
    auto *row2 = named<QWidget>("Rectangle3", Panel4);
    row2->setFont(f18);
    auto *r2 = new QHBoxLayout(row2);
    r2->setContentsMargins(0, 0, 0, 0);
    Button8 = named<QPushButton>("Button8", QStringLiteral("Play"), row2);
    zant::kit::setTextColour(Button8, 0xFFDC143C); // crimson
    Button9 = named<QPushButton>("Button9", QStringLiteral("Stop"), row2);
    Button2 = named<QPushButton>("Button2", QStringLiteral("LoadSolvedQuiz"), row2);
    r2->addWidget(Button8);
    r2->addWidget(Button9);
    r2->addStretch(1);
    r2->addWidget(Button2);
    av->addWidget(row2);
    red2 = named<zant::RichEditor>("red2", Panel4);
    red2->doc().SetFontSize(14);
    red2->setFont(pixelFont(red2, 14));
    av->addWidget(red2, 1);

    split->addWidget(left);
    split->addWidget(Panel4);
    split->setStretchFactor(1, 1);
    split->setSizes({409, 879});

    Label3 = named<QLabel>("Label3", QStringLiteral("Label3"), page);
    Label4 = named<QLabel>("Label4", QStringLiteral("Label4"), page);
    Memo1 = named<QPlainTextEdit>("Memo1", page);
    Memo2 = named<QPlainTextEdit>("Memo2", page);
    Memo3 = named<QPlainTextEdit>("Memo3", page);
    Memo4 = named<QPlainTextEdit>("Memo4", page);
    Memo5 = named<QPlainTextEdit>("Memo5", page);
    Timer1 = named<QTimer>("Timer1", this);
    Timer1->setInterval(100);
    Timer2 = named<QTimer>("Timer2", this);
    Timer2->setInterval(100);

    FTB->attach(red1);
    FTB->bindOnDoubleClick(red1);
    FTB->bindOnDoubleClick(red2);
    zant::attachPasteHandler(red1);
    zant::attachPasteHandler(red2);
    zant::openend::openLinksOnClick(red1);

    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(PauseButton, &QPushButton::clicked, this, [this] { PauseButtonClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { SpeedButton1Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, [this] { SpeedButton2Click(); });
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton4, &QPushButton::clicked, this, [this] { SpeedButton4Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    connect(Timer2, &QTimer::timeout, this, [this] { Timer2Timer(); });
    connect(RecButton, &QPushButton::clicked, this, [this] { RecButtonClick(); });
    connect(StopButton, &QPushButton::clicked, this, [this] { StopButtonClick(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button4Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Image1, &QToolButton::clicked, this, [this] { Image1Click(); });
    connect(Image2, &QToolButton::clicked, this, [this] { Image2Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { zant::kit::openCharacterMap(this); });
}
