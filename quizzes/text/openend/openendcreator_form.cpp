// The controls of the open-ended task creator and their layout.
#include "quizzes/text/openend/openendwidgets.h"
#include "quizzes/text/openend/openendcreator.h"
#include "shared/kit/quizkit.h"
#include "shared/kit/windowkit.h"
#include "shared/media/playback.h"
#include "shared/richedit/richeditor.h"
#include "shared/richedit/richfragments.h"
#include "shared/ui/flowlayout.h"
#include "shared/ui/named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using zant::named;

// Creates the controls from top to bottom and connects the signals last, so values set while
// building, such as the volume slider's 100, set off none of those handlers. It has to run before
// any method that uses the control pointers, which are null until then.
void TFOpenEndQuizCreator::buildForm()
{
    QVBoxLayout *pv = zant::openend::tabbedFrame(this, TabControl1, QStringLiteral("EseuCreator"), false);
    // The layout must already be installed on a widget: parentWidget() returns that widget, and
    // the controls become its children, so Qt deletes them with it.
    QWidget *page = pv->parentWidget();

    // The toolbar wraps into a second row on a narrow window, so none of its controls
    // goes out of sight.
    auto *row = named<QWidget>("ToolBar1", page);
    auto *rh = new zant::FlowLayout(row);
    rh->setContentsMargins(0, 0, 0, 0);
    QFont f15 = row->font();
    f15.setPixelSize(15);
    row->setFont(f15);
    Button8 = named<QPushButton>("Button8", QStringLiteral("Încărcare *.mp3"), row);
    Button5 = named<QPushButton>("Button5", QStringLiteral("Încărcare *.rtf"), row);
    PauseButton = named<QPushButton>("PauseButton", QStringLiteral("Play"), row);
    PauseButton->setEnabled(false);
    Button2 = named<QPushButton>("Button2", QStringLiteral("Stop"), row);
    Button1 = named<QPushButton>("Button1", QStringLiteral("<3s"), row);
    Button7 = named<QPushButton>("Button7", QStringLiteral("Load Test( *.oeqz)"), row);
    Button6 = named<QPushButton>("Button6", QStringLiteral("Save As (*.oeqz)"), row);
    Button10 = named<QPushButton>("Button10", QStringLiteral("Save ZANT"), row);
    Button9 = named<QPushButton>("Button9", QStringLiteral("Help"), row);
    for (QPushButton *b : {Button8, Button5, PauseButton, Button2, Button1, Button7, Button6, Button10, Button9})
        rh->addWidget(b);
    rh->addStretch();
    Label1 = named<QLabel>("Label1", QString(), row);
    Label1->setMinimumWidth(60);
    VolumeTrack = named<QSlider>("VolumeTrack", Qt::Horizontal, row);
    // QSlider holds whole numbers only, so the volume is kept in percent and scaled to 0 ... 1 in
    // the handler below.
    VolumeTrack->setRange(0, 100);
    VolumeTrack->setValue(100);
    VolumeTrack->setFixedWidth(110);
    rh->addWidget(Label1);
    rh->addWidget(VolumeTrack);
    pv->addWidget(row);

    FTB = named<zant::kit::FormatToolBar>("FTB", page);
    pv->addWidget(FTB);

    auto *posRow = new QHBoxLayout;
    Label2 = named<QLabel>("Label2", QStringLiteral("0"), page);
    Label2->setMinimumWidth(70);
    TrackBar1 = named<QSlider>("TrackBar1", Qt::Horizontal, page);
    // QSlider clamps its value to the range, so with 0 ... 0 it stays at 0 until a duration is
    // known: setting 5000 before the range is widened would give 0.
    TrackBar1->setRange(0, 0);
    posRow->addWidget(Label2);
    posRow->addWidget(TrackBar1, 1);
    pv->addLayout(posRow);

    red1 = named<zant::RichEditor>("red1", page);
    red1->doc().SetFontSize(14);
    QFont f14 = red1->font();
    f14.setPixelSize(14);
    red1->setFont(f14);
    pv->addWidget(red1, 1);
    FTB->attach(red1);
    FTB->bindOnDoubleClick(red1);
    zant::attachPasteHandler(red1, zant::PasteScaling::None);
    zant::openend::openLinksOnClick(red1);

    // The hidden parts: the packing and unpacking lists and the path box.
    red2 = named<zant::RichEditor>("red2", page);
    // As children of red2 these stay invisible while red2 is hidden, even if one of them is shown
    // by itself; they still hold text that code can read and set.
    Memo1 = named<QPlainTextEdit>("Memo1", red2);
    Memo2 = named<QPlainTextEdit>("Memo2", red2);
    Edit1 = named<QLineEdit>("Edit1", red2);
    Panel1 = named<QWidget>("Panel1", page);
    // The casts give the list one element type, which the range-based for needs.
    for (QWidget *w : {static_cast<QWidget *>(Edit1), static_cast<QWidget *>(Memo1), static_cast<QWidget *>(Memo2),
                       static_cast<QWidget *>(red2), Panel1})
        w->hide();

    Timer1 = named<QTimer>("Timer1", this);
    // Ten ticks a second; the timer is set up here but not started.
    Timer1->setInterval(100);

    connect(Button7, &QPushButton::clicked, this, [this] { Button7Click(); });
    connect(Button5, &QPushButton::clicked, this, [this] { Button5Click(); });
    connect(Button8, &QPushButton::clicked, this, [this] { Button8Click(); });
    connect(PauseButton, &QPushButton::clicked, this, [this] { PauseButtonClick(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button6, &QPushButton::clicked, this, [this] { Button6Click(); });
    connect(Button10, &QPushButton::clicked, this, [this] { Button10Click(); });
    connect(Button9, &QPushButton::clicked, this, [this] { Button9Click(); });
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    // valueChanged comes both from the user's dragging and from setValue() in code, so the seconds
    // follow the bar either way.
    connect(TrackBar1, &QSlider::valueChanged, this, [this](int ms) { Label2->setText(zant::openend::secondsText(ms)); });
    // The player is looked up at each change because it gets replaced, and the slider can be moved
    // while there is none. The cast to float comes before the division: 75 gives 0.75, where
    // whole-number division would give 0.
    connect(VolumeTrack, &QSlider::valueChanged, this, [this](int v) {
        if (mediaplayer())
            mediaplayer()->setVolume(float(v) / 100.0f);
    });
    zant::kit::onDoubleClick(Edit1, [this] { pathBoxDoubleClicked(Edit1); });
}
