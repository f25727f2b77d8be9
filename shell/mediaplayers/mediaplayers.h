#pragma once
// The built-in audio and video players that the main window opens for sound and
// film resources, and the read-aloud window for its last saved recording. Each
// opening makes a new window; the file enters only through the load step.

#include "shared/kit/protocols.h"
#include "shared/media/playback.h"

#include <QPointer>
#include <QWidget>
#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSlider;
class QVideoWidget;

// The audio player.
class TFTMSAPlayer : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    explicit TFTMSAPlayer(QWidget *parent = nullptr);
    ~TFTMSAPlayer() override;

    void loadClicked(QObject *sender) override { fileBtnClick(sender); }

    // The player component's stand-in: the time of the media along the top.
    QWidget *TMSFNCWXAudioPlayer1 = nullptr;
    QLabel *AudioTime = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr;
    QSlider *volTb = nullptr;
    QProgressBar *lengthPb = nullptr;
    QPushButton *replayBtn = nullptr, *rewBtn = nullptr, *playBtn = nullptr, *forwBtn = nullptr,
                *fileBtn = nullptr;
    QComboBox *rateCb = nullptr;

    zant::media::Playback &player() { return *m_player; }
    // The address the component was given by the last load.
    QString address() const { return m_address; }

    void fileBtnClick(QObject *sender);
    void playBtnClick();
    void replayBtnClick();
    void rewBtnClick();
    void forwBtnClick();
    void rateCbChange(int index);
    void volTbTracking();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildForm();
    void showTime();
    std::unique_ptr<zant::media::Playback> m_player;
    QString m_address;
};
extern QPointer<TFTMSAPlayer> FTMSAPlayer;

// The video player.
class TFTMSVPlayer : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    explicit TFTMSVPlayer(QWidget *parent = nullptr);
    ~TFTMSVPlayer() override;

    void loadClicked(QObject *sender) override { Button1Click(sender); }

    QVideoWidget *vPlayer = nullptr;
    QProgressBar *aProgressBar1 = nullptr;
    QPushButton *btnBackToStart = nullptr, *btnRewind = nullptr, *btnPlay = nullptr,
                *btnMute = nullptr, *btnForward = nullptr, *Button1 = nullptr;
    QLabel *Label1 = nullptr, *Label2 = nullptr, *Label3 = nullptr;
    QSlider *TrackBar1 = nullptr;
    QComboBox *ComboBox1 = nullptr;

    // The player; nullptr once the window was closed.
    zant::media::Playback *player() { return m_player.get(); }
    QString address() const { return m_address; }

    void Button1Click(QObject *sender);
    void btnPlayClick();
    void btnBackToStartClick();
    void btnRewindClick();
    void btnForwardClick();
    void btnMuteClick();
    void ComboBox1Change(int index);
    void TrackBar1Change(int value);

    // The debug message of a media error.
    static QString errorMessage(zant::media::MediaError kind);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildForm();
    void showTime();
    std::unique_ptr<zant::media::Playback> m_player;
    QString m_address;
};
extern QPointer<TFTMSVPlayer> FTMSVPlayer;
