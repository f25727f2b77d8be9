// The handlers of the two player windows.

#include "mediaplayers.h"

#include "shared/media/mediatime.h"
#include "shared/ui/messages.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVideoWidget>

using namespace zant::media;

// A QPointer turns null by itself once its window is destroyed, so these globals never dangle.
QPointer<TFTMSAPlayer> FTMSAPlayer;
QPointer<TFTMSVPlayer> FTMSVPlayer;

namespace {
// A progress bar whose maximum is a count of whole seconds (a zero maximum would
// turn the bar into a busy indicator).
void setSecondsRange(QProgressBar *bar, qint64 ms)
{
    // A length of 90000 ms gives the range 0 to 90, and a length of 0 ms gives 0 to 1. The
    // explicit qint64 makes both arguments of std::max one type.
    bar->setRange(0, int(std::max<qint64>(wholeSeconds(ms), 1)));
}
// Moves the bar to the playback position. It relies on setSecondsRange having set the maximum for
// the current media.
void setSecondsValue(QProgressBar *bar, qint64 ms)
{
    // QProgressBar ignores a value outside its range and would stay where it was, so a position
    // past the end is cut to the maximum: with a maximum of 90, 91000 ms shows as 90.
    bar->setValue(int(std::min<qint64>(wholeSeconds(ms), bar->maximum())));
}
} // namespace

// --- audio -----------------------------------------------------------------------

TFTMSAPlayer::TFTMSAPlayer(QWidget *parent) : QWidget(parent, Qt::Window), m_player(makePlayback())
{
    setObjectName(QStringLiteral("FTMSAPlayer"));
    // The form comes before the connections, because the lambdas below write to playBtn, lengthPb
    // and AudioTime, which are null until then.
    buildForm();
    // The button text follows the state the player reports, not the click, so the click handlers
    // leave it alone.
    connect(m_player.get(), &Playback::playingChanged, this, [this](bool playing) {
        playBtn->setText(playing ? QStringLiteral("Pause") : QStringLiteral("Play"));
    });
    connect(m_player.get(), &Playback::durationChanged, this, [this](qint64 ms) {
        setSecondsRange(lengthPb, ms);
        showTime();
    });
    connect(m_player.get(), &Playback::positionChanged, this, [this](qint64 ms) {
        setSecondsValue(lengthPb, ms);
        showTime();
    });
}

TFTMSAPlayer::~TFTMSAPlayer() = default;

void TFTMSAPlayer::showTime()
{
    AudioTime->setText(timeText(m_player->position(), m_player->duration()));
}

// The load step: ffile must be filled in before this runs, as TFSelText::Button2Click does. The
// sender is not used.
void TFTMSAPlayer::fileBtnClick(QObject *)
{
    zant::guarded(this, [&] {
        playBtn->setText(QStringLiteral("Play"));
        m_address = addressFromPath(ffile);
        m_player->setSource(m_address);
        // An empty address still goes to setSource, but nothing is played then.
        if (!m_address.isEmpty())
            m_player->play(); // the component plays a loaded file by itself
    });
}

void TFTMSAPlayer::playBtnClick()
{
    if (m_player->isPlaying())
        m_player->pause();
    else
        m_player->play();
}

void TFTMSAPlayer::replayBtnClick()
{
    // A running playback just jumps to the start; a paused one is also set going.
    m_player->setPosition(0);
    if (!m_player->isPlaying())
        m_player->play();
}

void TFTMSAPlayer::rewBtnClick() { m_player->stepBy(-5000); }
void TFTMSAPlayer::forwBtnClick() { m_player->stepBy(5000); }

void TFTMSAPlayer::rateCbChange(int index)
{
    // A combo box reports -1 when nothing is selected, which would give the rate 0. Index 0 gives
    // 0.25, index 3 gives 1.0 and index 7 gives 2.0.
    if (index >= 0)
        m_player->setRate((index + 1) * 0.25);
}

void TFTMSAPlayer::volTbTracking()
{
    // The slider's actionTriggered signal comes before value() changes, so the new place is read
    // from sliderPosition(). A position of 50 gives the volume 0.5.
    m_player->setVolume(float(volTb->sliderPosition()) / 100.0f);
}

// Closing only pauses, and the player is kept: unless the window is deleted on close, it can be
// shown and played again.
void TFTMSAPlayer::closeEvent(QCloseEvent *e)
{
    m_player->pause();
    hide();
    QWidget::closeEvent(e);
}

// --- video -----------------------------------------------------------------------

TFTMSVPlayer::TFTMSVPlayer(QWidget *parent) : QWidget(parent, Qt::Window), m_player(makePlayback())
{
    setObjectName(QStringLiteral("FTMSVPlayer"));
    buildForm();
    m_player->setVideoOutput(vPlayer);
    m_player->setLooping(true);
    // The slider takes its start from the player, and before the connection below, so this setting
    // is not sent back as a volume change. A volume of 0.5 gives 50; rounding keeps a product just
    // under a whole number from losing one.
    TrackBar1->setValue(int(std::lround(m_player->volume() * 100)));
    connect(TrackBar1, &QSlider::valueChanged, this, &TFTMSVPlayer::TrackBar1Change);
    connect(m_player.get(), &Playback::playingChanged, this, [this](bool playing) {
        btnPlay->setText(playing ? QStringLiteral("pause") : QStringLiteral("play"));
    });
    connect(m_player.get(), &Playback::durationChanged, this, [this](qint64 ms) {
        setSecondsRange(aProgressBar1, ms);
        showTime();
    });
    connect(m_player.get(), &Playback::positionChanged, this, [this](qint64 ms) {
        setSecondsValue(aProgressBar1, ms);
        showTime();
    });
    // An error reaches only the debug output; the window shows nothing, and the text that comes
    // with the signal is dropped.
    connect(m_player.get(), &Playback::errorOccurred, this,
            [](MediaError kind, const QString &) { qDebug().noquote() << errorMessage(kind); });
    m_player->play(); // without an address this plays nothing
}

TFTMSVPlayer::~TFTMSVPlayer() = default;

QString TFTMSVPlayer::errorMessage(MediaError kind)
{
    switch (kind) {
    case MediaError::Aborted: return QStringLiteral("The user canceled the video");
    case MediaError::Network: return QStringLiteral("A network error occurred while fetching the video.");
    case MediaError::Decode: return QStringLiteral("An error occurred while decoding the video.");
    case MediaError::SourceNotSupported:
        return QStringLiteral("the video is missing or is in a format not supported by your browser.");
    }
    // Reached only by a value outside the cases above.
    return {};
}

void TFTMSVPlayer::showTime()
{
    Label1->setText(timeText(m_player->position(), m_player->duration()));
}

void TFTMSVPlayer::Button1Click(QObject *)
{
    // closeEvent gives the player up while the window may live on, so the handlers of the controls
    // check for it first.
    if (!m_player)
        return;
    zant::guarded(this, [&] {
        m_address = addressFromPath(ffile);
        m_player->setSource(m_address);
        if (!m_address.isEmpty())
            m_player->play();
    });
}

void TFTMSVPlayer::btnPlayClick()
{
    if (!m_player)
        return;
    if (m_player->isPlaying())
        m_player->pause();
    else
        m_player->play();
}

void TFTMSVPlayer::btnBackToStartClick()
{
    // Only the position changes: unlike the audio player's replay, a paused video stays paused.
    if (m_player)
        m_player->setPosition(0);
}

void TFTMSVPlayer::btnRewindClick()
{
    if (m_player)
        m_player->stepBy(-2000);
}

void TFTMSVPlayer::btnForwardClick()
{
    if (m_player)
        m_player->stepBy(5000);
}

void TFTMSVPlayer::btnMuteClick()
{
    // The mute state is kept in the player alone; the button's text does not show it.
    if (m_player)
        m_player->setMuted(!m_player->isMuted());
}

void TFTMSVPlayer::ComboBox1Change(int index)
{
    // The bounds match the eight entries of the combo box: index 7 gives 2.0, the highest rate.
    if (m_player && index >= 0 && index <= 7)
        m_player->setRate((index + 1) * 0.25);
}

void TFTMSVPlayer::TrackBar1Change(int value)
{
    if (m_player)
        m_player->setVolume(float(value) / 100.0f);
}

void TFTMSVPlayer::closeEvent(QCloseEvent *e)
{
    hide();
    // The player goes with the closing: playback ends and the window cannot play again.
    if (m_player) {
        // The order matters: the player stops while m_player is still set, since its signals lead
        // to showTime(), which reads it. The output is detached before the video widget goes.
        m_player->stop();
        m_player->setVideoOutput(nullptr);
        m_player.reset();
    }
    if (vPlayer) {
        // The deletion waits for the event loop, as the window is still handling its close. The
        // null pointer makes a second close skip this step.
        vPlayer->deleteLater();
        vPlayer = nullptr;
    }
    QWidget::closeEvent(e);
}
