// The controls of the two player windows and their places.

#include "mediaplayers.h"

#include "shared/ui/named.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVBoxLayout>
#include <QVideoWidget>

using zant::named;

namespace {
// Makes a button at least as wide as the given text plus 16 pixels. A text set later does not
// change this minimum, so a button that switches texts is made with the longer one.
QPushButton *smallButton(const char *name, const QString &text, QWidget *parent)
{
    auto *b = named<QPushButton>(name, text, parent);
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(text) + 16);
    return b;
}
} // namespace

// Fills the control pointers of the audio window, and runs once, from the constructor, before the
// player's signals are connected. The widgets belong to their Qt parents, so the class never
// deletes them itself.
void TFTMSAPlayer::buildForm()
{
    setWindowTitle(QStringLiteral("TMS Audio Player"));
    resize(311, 111);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(2, 2, 2, 2);
    root->setSpacing(2);

    TMSFNCWXAudioPlayer1 = named<QWidget>("TMSFNCWXAudioPlayer1", this);
    TMSFNCWXAudioPlayer1->setFixedHeight(65);
    auto *comp = new QHBoxLayout(TMSFNCWXAudioPlayer1);
    comp->setContentsMargins(4, 0, 4, 0);
    // Zero times stand here until the first duration or position signal runs showTime().
    AudioTime = named<QLabel>("AudioTime", QStringLiteral("00:00:00 / 00:00:00"), TMSFNCWXAudioPlayer1);
    comp->addWidget(AudioTime, 1);
    fileBtn = smallButton("fileBtn", QStringLiteral("Load local file"), TMSFNCWXAudioPlayer1);
    comp->addWidget(fileBtn);
    root->addWidget(TMSFNCWXAudioPlayer1);

    auto *mid = new QHBoxLayout;
    Label1 = named<QLabel>("Label1", QStringLiteral("Volume "), this);
    mid->addWidget(Label1);
    volTb = named<QSlider>("volTb", Qt::Horizontal, this);
    volTb->setRange(0, 100); // 0.0 .. 1.0 in hundredths
    volTb->setValue(50);
    volTb->setFixedWidth(80);
    mid->addWidget(volTb);
    lengthPb = named<QProgressBar>("lengthPb", this);
    lengthPb->setTextVisible(false);
    // A provisional range: the first durationChanged replaces it with the length in seconds.
    lengthPb->setRange(0, 100);
    lengthPb->setValue(0);
    lengthPb->setFixedHeight(12);
    // The stretch of 1 gives the bar all the width that the volume controls leave free.
    mid->addWidget(lengthPb, 1);
    root->addLayout(mid);

    auto *bottom = new QHBoxLayout;
    bottom->setSpacing(2);
    replayBtn = smallButton("replayBtn", QStringLiteral("Replay"), this);
    rewBtn = smallButton("rewBtn", QStringLiteral("<<"), this);
    // Measured with "Pause", then shown as "Play", so the button has room for both when playback
    // switches the text.
    playBtn = smallButton("playBtn", QStringLiteral("Pause"), this);
    playBtn->setText(QStringLiteral("Play"));
    forwBtn = smallButton("forwBtn", QStringLiteral(">>"), this);
    // The order of this list is the order of the buttons from left to right.
    for (QPushButton *b : {replayBtn, rewBtn, playBtn, forwBtn})
        bottom->addWidget(b);
    Label2 = named<QLabel>("Label2", QStringLiteral("Playback rate  "), this);
    bottom->addWidget(Label2);
    rateCb = named<QComboBox>("rateCb", this);
    // The order is tied to rateCbChange, which computes the rate from the index as (index + 1) *
    // 0.25. An entry added, removed or moved here must keep to those steps.
    rateCb->addItems({QStringLiteral("x0.25"), QStringLiteral("x0.5"), QStringLiteral("x0.75"),
                      QStringLiteral("x1"), QStringLiteral("x1.25"), QStringLiteral("x1.5"),
                      QStringLiteral("x1.75"), QStringLiteral("x2")});
    // Index 3 is "x1", the normal speed. It is set before the signal is connected below, so
    // building the form sends no rate to the player.
    rateCb->setCurrentIndex(3);
    bottom->addWidget(rateCb);
    root->addLayout(bottom);

    // A lambda is used because fileBtnClick takes the sender, which the clicked signal does not
    // supply.
    connect(fileBtn, &QPushButton::clicked, this, [this] { fileBtnClick(fileBtn); });
    connect(playBtn, &QPushButton::clicked, this, &TFTMSAPlayer::playBtnClick);
    connect(replayBtn, &QPushButton::clicked, this, &TFTMSAPlayer::replayBtnClick);
    connect(rewBtn, &QPushButton::clicked, this, &TFTMSAPlayer::rewBtnClick);
    connect(forwBtn, &QPushButton::clicked, this, &TFTMSAPlayer::forwBtnClick);
    // This signal also fires when code changes the index, and with -1 when the selection is
    // cleared; rateCbChange drops that value.
    connect(rateCb, &QComboBox::currentIndexChanged, this, &TFTMSAPlayer::rateCbChange);
    // Only a move by the user reaches the player (the start value is not given to it).
    connect(volTb, &QSlider::actionTriggered, this, [this] { volTbTracking(); });
}

// Builds the video window: the picture on top, the progress bar below it and one row of controls
// at the bottom. The constructor needs vPlayer and TrackBar1 from here right afterwards.
void TFTMSVPlayer::buildForm()
{
    setWindowTitle(QStringLiteral("TMS VideoPlayer"));
    resize(829, 448);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 2);
    root->setSpacing(2);

    vPlayer = named<QVideoWidget>("vPlayer", this);
    // The only stretch in the column, so a taller window gives its extra height to the picture.
    root->addWidget(vPlayer, 1);

    aProgressBar1 = named<QProgressBar>("aProgressBar1", this);
    aProgressBar1->setFixedHeight(13);
    aProgressBar1->setTextVisible(false);
    // Stands only until durationChanged sets the real length.
    aProgressBar1->setRange(0, 100);
    aProgressBar1->setValue(0);
    root->addWidget(aProgressBar1);

    auto *row = new QHBoxLayout;
    row->setContentsMargins(4, 0, 4, 0);
    btnBackToStart = smallButton("btnBackToStart", QStringLiteral("Replay"), this);
    btnRewind = smallButton("btnRewind", QStringLiteral("<<"), this);
    // Made with the longer text "pause" to reserve its width; the playingChanged handler switches
    // the text later.
    btnPlay = smallButton("btnPlay", QStringLiteral("pause"), this);
    btnPlay->setText(QStringLiteral("Play"));
    btnMute = smallButton("btnMute", QStringLiteral("Mute"), this);
    btnForward = smallButton("btnForward", QStringLiteral(">>"), this);
    for (QPushButton *b : {btnBackToStart, btnRewind, btnPlay, btnMute, btnForward})
        row->addWidget(b);
    Label2 = named<QLabel>("Label2", QStringLiteral("Volume:"), this);
    row->addWidget(Label2);
    TrackBar1 = named<QSlider>("TrackBar1", Qt::Horizontal, this);
    // The volume in hundredths. No start value is set and no signal connected here: the
    // constructor first reads the player's volume, then connects the slider.
    TrackBar1->setRange(0, 100);
    TrackBar1->setFixedWidth(110);
    row->addWidget(TrackBar1);
    Label3 = named<QLabel>("Label3", QStringLiteral("Playback Rate:"), this);
    row->addWidget(Label3);
    ComboBox1 = named<QComboBox>("ComboBox1", this);
    // Eight entries in steps of 0.25. ComboBox1Change refuses an index above 7, so a longer list
    // also needs a higher bound there.
    ComboBox1->addItems({QStringLiteral("x 0.25"), QStringLiteral("x 0.5"), QStringLiteral("x 0.75"),
                         QStringLiteral("x 1"), QStringLiteral("x 1.25"), QStringLiteral("x 1.5"),
                         QStringLiteral("x 1.75"), QStringLiteral("x 2")});
    // Selects "x 1" before the connection below, so no rate change is sent while the form is
    // built.
    ComboBox1->setCurrentIndex(3);
    row->addWidget(ComboBox1);
    Button1 = smallButton("Button1", QStringLiteral("Load video"), this);
    row->addWidget(Button1);
    // Empty until the player first reports a duration or a position.
    Label1 = named<QLabel>("Label1", QString(), this);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Room for the full time text is kept from the start, so the controls beside it do not shift
    // when the first time appears.
    Label1->setMinimumWidth(Label1->fontMetrics().horizontalAdvance(QStringLiteral("00:00:00 / 00:00:00")) + 8);
    row->addWidget(Label1, 1);
    root->addLayout(row);

    // The load button passes itself as the sender, which the plain clicked signal cannot do.
    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(Button1); });
    connect(btnPlay, &QPushButton::clicked, this, &TFTMSVPlayer::btnPlayClick);
    connect(btnBackToStart, &QPushButton::clicked, this, &TFTMSVPlayer::btnBackToStartClick);
    connect(btnRewind, &QPushButton::clicked, this, &TFTMSVPlayer::btnRewindClick);
    connect(btnForward, &QPushButton::clicked, this, &TFTMSVPlayer::btnForwardClick);
    connect(btnMute, &QPushButton::clicked, this, &TFTMSVPlayer::btnMuteClick);
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, &TFTMSVPlayer::ComboBox1Change);
}
