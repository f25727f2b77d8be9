// The audio and video player windows: their controls over a fake playback (rates,
// seeks, captions, the time texts, errors, closing), the registry's player protocol,
// and real playback of a WAV file written by the test.

#include "shell/mediaplayers/mediaplayers.h"
#include "shared/kit/kindregistry.h"
#include "shared/media/fakes.h"
#include "shared/media/wav.h"
#include "tests/support/testsupport.h"
#include "mjpegavi.h"

#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QVideoWidget>
#include <QtTest>

// Declared by hand, so the signature has to match the definition this test is linked with.
void zantRegisterMediaPlayers(zant::kit::KindRegistry &r);

using zant::media::FakePlayback;
using zant::media::MediaError;
using zant::test::findControl;

namespace {
// Windows made while it lives get a fake playback; fake() is the newest one.
struct FakeMedia {
    // In order of making. The pointers are not owned: each playback belongs to whoever asked the
    // maker for it, and an entry dangles once that owner frees it.
    QList<FakePlayback *> made;
    FakeMedia()
    {
        // The maker keeps a pointer to this object. Tests therefore declare FakeMedia before their
        // windows: the maker is then in place when a window is built, and the windows are
        // destroyed first.
        zant::media::setPlaybackMaker([this] {
            auto p = std::make_unique<FakePlayback>();
            // Noted before the return hands the ownership over, as p is empty afterwards.
            made << p.get();
            return p;
        });
    }
    // An empty maker drops the lambda that points to this object. The two tests with real playback
    // make no FakeMedia and count on none being left behind.
    ~FakeMedia() { zant::media::setPlaybackMaker({}); }
    FakePlayback *fake() { return made.isEmpty() ? nullptr : made.last(); }
};

const auto click = zant::test::clickButton;
} // namespace

// Qt Test runs the private slots in the order of declaration, and a slot ending in _data feeds
// rows to the one of the same name. Most tests build a window over FakeMedia, call loaded(),
// tick() or fail() on the fake in place of a media engine, and then read the window's public
// controls.
class tst_MediaPlayers : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Runs once before the other tests; registryOpensThePlayers finds nothing to open without it.
    void initTestCase() { zantRegisterMediaPlayers(zant::kit::KindRegistry::instance()); }
    void audioForm();
    void loadConvertsSlashes_data();
    void loadConvertsSlashes();
    void audioRates_data();
    void audioRates();
    void audioSeeksAndReplay();
    void audioPlayButtonFollowsEvents();
    void audioProgress();
    void audioVolumeOnlyWhenMoved();
    void audioCloseOnlyPauses();
    void videoForm();
    void videoRates_data();
    void videoRates();
    void videoSeeksReplayMute();
    void videoCaptionsLowerCase();
    void videoTimeLabel();
    void videoErrors_data();
    void videoErrors();
    void videoCloseFreesThePlayer();
    void closingOneVideoLeavesTheOther();
    void registryOpensThePlayers_data();
    void registryOpensThePlayers();
    void realAudioOfAGeneratedWav();
    void realVideoOfAGeneratedFilm();
    void looks();
};

void tst_MediaPlayers::audioForm()
{
    FakeMedia m;
    TFTMSAPlayer w;
    QCOMPARE(w.windowTitle(), QStringLiteral("TMS Audio Player"));
    QCOMPARE(w.TMSFNCWXAudioPlayer1->height(), 65);
    QCOMPARE(w.rateCb->count(), 8);
    QCOMPARE(w.rateCb->currentText(), QStringLiteral("x1"));
    QCOMPARE(w.volTb->value(), 50);
    QCOMPARE(w.fileBtn->text(), QStringLiteral("Load local file"));
    QCOMPARE(w.playBtn->text(), QStringLiteral("Play"));
    QCOMPARE(m.fake()->volume(), 1.0f); // the slider's start value is not given to the player
}

// Only the backslashes change: blanks stay blanks and are not encoded, slashes already there are
// kept, and an empty name stays empty.
void tst_MediaPlayers::loadConvertsSlashes_data()
{
    QTest::addColumn<QString>("ffile");
    QTest::addColumn<QString>("address");
    QTest::addRow("backslashes and blanks") << "C:\\Manual ZANT\\sunete\\a b.mp3" << "C:/Manual ZANT/sunete/a b.mp3";
    QTest::addRow("mixed") << "/w/DUVuzi\\res_PM\\x.wav" << "/w/DUVuzi/res_PM/x.wav";
    QTest::addRow("empty") << "" << "";
}

// Both windows get the same rows. ffile has to be set before loadClicked, which takes the file
// from it.
void tst_MediaPlayers::loadConvertsSlashes()
{
    QFETCH(QString, ffile);
    QFETCH(QString, address);
    FakeMedia m;
    TFTMSAPlayer a;
    a.ffile = ffile;
    a.loadClicked(nullptr);
    QCOMPARE(a.address(), address);
    QCOMPARE(m.fake()->source(), address);
    // An empty address must not start the playback, so the "empty" row expects false here.
    QCOMPARE(m.fake()->isPlaying(), !address.isEmpty());
    // From here on m.fake() is the video window's playback, so the checks on the audio one have to
    // come before this line.
    TFTMSVPlayer v;
    v.ffile = ffile;
    v.loadClicked(nullptr);
    QCOMPARE(v.address(), address);
    QCOMPARE(m.fake()->source(), address);
}

// Index i stands for (i + 1) * 0.25: 0 is x0.25, 3 is x1 and 7 is x2. The number is written
// without trailing zeros, so 1.0 gives "x1".
void tst_MediaPlayers::audioRates_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("rate");
    for (int i = 0; i < 8; ++i)
        QTest::addRow("%s", qPrintable(QStringLiteral("x%1").arg((i + 1) * 0.25))) << i << (i + 1) * 0.25;
}

void tst_MediaPlayers::audioRates()
{
    QFETCH(int, index);
    QFETCH(double, rate);
    FakeMedia m;
    TFTMSAPlayer w;
    // A combo box reports a change only when the index really changes, and it starts at index 3
    // (x1). Row 3 therefore goes to 0 first, so that the next line is a change in every row.
    w.rateCb->setCurrentIndex(index == 3 ? 0 : 3);
    w.rateCb->setCurrentIndex(index);
    QCOMPARE(w.rateCb->currentText(), QStringLiteral("x%1").arg(rate));
    QCOMPARE(m.fake()->rate(), rate);
}

// Both buttons move by 5000 ms: 10000 goes back to 5000, two steps forward give 15000, and a third
// lands exactly on the length of 20000.
void tst_MediaPlayers::audioSeeksAndReplay()
{
    FakeMedia m;
    TFTMSAPlayer w;
    w.show();
    w.ffile = QStringLiteral("/a.wav");
    w.loadClicked(nullptr);
    FakePlayback *p = m.fake();
    p->loaded(20000);
    p->tick(10000);
    click(&w, "rewBtn");
    QCOMPARE(p->position(), qint64(5000));
    click(&w, "forwBtn");
    click(&w, "forwBtn");
    QCOMPARE(p->position(), qint64(15000));
    click(&w, "forwBtn");
    QCOMPARE(p->position(), qint64(20000));
    // Paused first, so that playing afterwards can only come from the replay button.
    p->pause();
    click(&w, "replayBtn"); // back to the start, and playing again
    QCOMPARE(p->position(), qint64(0));
    QVERIFY(p->isPlaying());
}

// The caption is compared with the state of the fake after each click: "Pause" while it plays,
// "Play" while it stands still.
void tst_MediaPlayers::audioPlayButtonFollowsEvents()
{
    FakeMedia m;
    TFTMSAPlayer w;
    w.show();
    w.ffile = QStringLiteral("/a.wav");
    w.loadClicked(nullptr);
    QCOMPARE(w.playBtn->text(), QStringLiteral("Pause"));
    click(&w, "playBtn");
    QVERIFY(!m.fake()->isPlaying());
    QCOMPARE(w.playBtn->text(), QStringLiteral("Play"));
    click(&w, "playBtn");
    QVERIFY(m.fake()->isPlaying());
    QCOMPARE(w.playBtn->text(), QStringLiteral("Pause"));
    // The fake is still playing at this second load, and the caption ends at "Play", where the
    // first load ended at "Pause".
    w.loadClicked(nullptr); // a new load first says "Play" again
    QCOMPARE(w.playBtn->text(), QStringLiteral("Play"));
}

// The bar counts whole seconds and the rest is cut, not rounded: 3723900 ms gives 3723, shown as
// 01:02:03, and 61999 ms gives 61, shown as 00:01:01. The source is set on the fake directly,
// without loadClicked.
void tst_MediaPlayers::audioProgress()
{
    FakeMedia m;
    TFTMSAPlayer w;
    m.fake()->setSource(QStringLiteral("/a.mp3"));
    m.fake()->loaded(3723900);
    QCOMPARE(w.lengthPb->maximum(), 3723);
    m.fake()->tick(61999);
    QCOMPARE(w.lengthPb->value(), 61);
    QCOMPARE(w.AudioTime->text(), QStringLiteral("00:01:01 / 01:02:03"));
}

void tst_MediaPlayers::audioVolumeOnlyWhenMoved()
{
    FakeMedia m;
    TFTMSAPlayer w;
    w.show();
    w.volTb->setValue(70); // set by the program: not the user's move
    QCOMPARE(m.fake()->volume(), 1.0f);
    w.volTb->setFocus();
    // A key press counts as the user's move. One step left takes 70 to 69, and the player gets 69
    // / 100.
    QTest::keyClick(w.volTb, Qt::Key_Left);
    QCOMPARE(w.volTb->value(), 69);
    QCOMPARE(m.fake()->volume(), 0.69f);
}

// Closing hides the window and pauses, but the playback and its source stay, so m.fake() may still
// be read after close(). The video window differs, see videoCloseFreesThePlayer.
void tst_MediaPlayers::audioCloseOnlyPauses()
{
    FakeMedia m;
    TFTMSAPlayer w;
    w.show();
    w.ffile = QStringLiteral("/a.wav");
    w.loadClicked(nullptr);
    w.close();
    QVERIFY(!w.isVisible());
    QVERIFY(!m.fake()->isPlaying());
    QCOMPARE(m.fake()->source(), QStringLiteral("/a.wav"));
}

void tst_MediaPlayers::videoForm()
{
    FakeMedia m;
    m.made.clear();
    TFTMSVPlayer w;
    QCOMPARE(w.windowTitle(), QStringLiteral("TMS VideoPlayer"));
    QCOMPARE(w.aProgressBar1->height(), 13);
    QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("x 1"));
    QCOMPARE(w.TrackBar1->maximum(), 100);
    QCOMPARE(w.TrackBar1->value(), 100); // the player's volume x 100
    QCOMPARE(w.Button1->text(), QStringLiteral("Load video"));
    QCOMPARE(w.btnPlay->text(), QStringLiteral("Play"));
    QVERIFY(m.fake()->isLooping());
    QCOMPARE(m.fake()->videoOutput(), w.vPlayer);
    QVERIFY(!m.fake()->isPlaying()); // told to play with no address: nothing plays
    // Unlike the audio slider, this one passes on a value set by the program too: 40 / 100 is 0.4.
    w.TrackBar1->setValue(40);
    QCOMPARE(m.fake()->volume(), 0.4f);
}

// The same eight rates as in the audio window, but the captions have a blank after the x.
void tst_MediaPlayers::videoRates_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<double>("rate");
    for (int i = 0; i < 8; ++i)
        QTest::addRow("%s", qPrintable(QStringLiteral("x %1").arg((i + 1) * 0.25))) << i << (i + 1) * 0.25;
}

void tst_MediaPlayers::videoRates()
{
    QFETCH(int, index);
    QFETCH(double, rate);
    FakeMedia m;
    TFTMSVPlayer w;
    // Moves away first for the same reason as in audioRates: choosing the current index again
    // would report no change.
    w.ComboBox1->setCurrentIndex(index == 3 ? 0 : 3);
    w.ComboBox1->setCurrentIndex(index);
    QCOMPARE(w.ComboBox1->currentText(), QStringLiteral("x %1").arg(rate));
    QCOMPARE(m.fake()->rate(), rate);
    w.ComboBox1->setCurrentIndex(-1); // no item: the rate stays
    QCOMPARE(m.fake()->rate(), rate);
}

// The steps are uneven here: rewind takes 2000 ms (10000 to 8000) and forward adds 5000 ms (8000
// to 13000). The mute button is a toggle, so two clicks restore the sound.
void tst_MediaPlayers::videoSeeksReplayMute()
{
    FakeMedia m;
    TFTMSVPlayer w;
    w.show();
    w.ffile = QStringLiteral("/f.mp4");
    w.loadClicked(nullptr);
    FakePlayback *p = m.fake();
    p->loaded(30000);
    p->tick(10000);
    click(&w, "btnRewind");
    QCOMPARE(p->position(), qint64(8000));
    click(&w, "btnForward");
    QCOMPARE(p->position(), qint64(13000));
    p->pause();
    click(&w, "btnBackToStart"); // only rewinds
    QCOMPARE(p->position(), qint64(0));
    QVERIFY(!p->isPlaying());
    click(&w, "btnMute");
    QVERIFY(p->isMuted());
    click(&w, "btnMute");
    QVERIFY(!p->isMuted());
}

// A new window says "Play" (see videoForm), but once a film is loaded the captions are "pause" and
// "play". The comparison is case-sensitive, so the small letters are part of what is checked.
void tst_MediaPlayers::videoCaptionsLowerCase()
{
    FakeMedia m;
    TFTMSVPlayer w;
    w.show();
    w.ffile = QStringLiteral("/f.mp4");
    w.loadClicked(nullptr);
    QCOMPARE(w.btnPlay->text(), QStringLiteral("pause"));
    click(&w, "btnPlay");
    QCOMPARE(w.btnPlay->text(), QStringLiteral("play"));
    QVERIFY(!m.fake()->isPlaying());
    click(&w, "btnPlay");
    QVERIFY(m.fake()->isPlaying());
}

void tst_MediaPlayers::videoTimeLabel()
{
    FakeMedia m;
    TFTMSVPlayer w;
    w.show();
    w.ffile = QStringLiteral("/f.mp4");
    w.loadClicked(nullptr);
    m.fake()->loaded(3723900); // 1 h 2 min 3.9 s: the seconds are cut
    QCOMPARE(w.Label1->text(), QStringLiteral("00:00:00 / 01:02:03"));
    QCOMPARE(w.aProgressBar1->maximum(), 3723);
    m.fake()->tick(59999);
    QCOMPARE(w.Label1->text(), QStringLiteral("00:00:59 / 01:02:03"));
    QCOMPARE(w.aProgressBar1->value(), 59);
    // The alignment is a set of flags; testing the one bit leaves the vertical alignment free.
    QVERIFY(w.Label1->alignment() & Qt::AlignRight);
}

// The texts are matched letter for letter, so the small first letter of the last one and the
// missing full stop of the first must stay.
void tst_MediaPlayers::videoErrors_data()
{
    QTest::addColumn<MediaError>("kind");
    QTest::addColumn<QString>("message");
    QTest::addRow("aborted") << MediaError::Aborted << "The user canceled the video";
    QTest::addRow("network") << MediaError::Network << "A network error occurred while fetching the video.";
    QTest::addRow("decode") << MediaError::Decode << "An error occurred while decoding the video.";
    QTest::addRow("not supported") << MediaError::SourceNotSupported
                                   << "the video is missing or is in a format not supported by your browser.";
}

void tst_MediaPlayers::videoErrors()
{
    QFETCH(MediaError, kind);
    QFETCH(QString, message);
    zant::test::Workspace ws;
    FakeMedia m;
    TFTMSVPlayer w;
    w.show();
    // Has to come before fail(). Besides hiding the message, it makes the test fail if exactly
    // this text is not logged, so it is the check that the row's message is written and not the
    // engine's.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    m.fake()->fail(kind, QStringLiteral("engine text"));
    QVERIFY(ws.messages.isEmpty()); // nothing is shown
}

// close() lets go of both the playback and the video widget. The list in FakeMedia still holds the
// old pointer, so m.fake() must not be used after it.
void tst_MediaPlayers::videoCloseFreesThePlayer()
{
    FakeMedia m;
    TFTMSVPlayer w;
    w.show();
    w.ffile = QStringLiteral("/f.mp4");
    w.loadClicked(nullptr);
    w.close();
    QVERIFY(!w.isVisible());
    QVERIFY(!w.player());
    QVERIFY(!w.vPlayer);
    w.show(); // it cannot play again
    // These calls run with no player and must do nothing; the load must not make a new one either.
    click(&w, "btnPlay");
    click(&w, "btnForward");
    w.loadClicked(nullptr);
    QVERIFY(!w.player());
}

void tst_MediaPlayers::closingOneVideoLeavesTheOther()
{
    FakeMedia m;
    TFTMSVPlayer a, b;
    for (TFTMSVPlayer *w : {&a, &b}) {
        w->ffile = QStringLiteral("/f.mp4");
        w->show();
        w->loadClicked(nullptr);
    }
    // b is built after a, so the newest fake is b's. It is kept to show that closing a does not
    // pause it.
    FakePlayback *second = m.made.last();
    a.close();
    QVERIFY(second->isPlaying());
    QVERIFY(b.player());
}

void tst_MediaPlayers::registryOpensThePlayers_data()
{
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("loadButton");
    QTest::addColumn<bool>("video");
    QTest::addRow("mp3") << ".mp3" << "fileBtn" << false;
    QTest::addRow("wav") << ".wav" << "fileBtn" << false;
    QTest::addRow("mp4") << ".mp4" << "Button1" << true;
    QTest::addRow("avi") << ".avi" << "Button1" << true;
}

// Opens a file through the registry as the program would: the path gets its slashes converted,
// playing starts without a click, and the window's own load button is hidden.
void tst_MediaPlayers::registryOpensThePlayers()
{
    QFETCH(QString, ext);
    QFETCH(QString, loadButton);
    QFETCH(bool, video);
    FakeMedia m;
    QWidget main;
    main.show();
    auto &reg = zant::kit::KindRegistry::instance();
    QVERIFY(reg.player(ext)->built);
    const QString file = QStringLiteral("/w/res\\sunet") + ext;
    QWidget *w = reg.openPlayer(ext, file, &main, false, &main);
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QVERIFY(findControl<QWidget>(w, loadButton)->isHidden());
    QCOMPARE(m.fake()->source(), QStringLiteral("/w/res/sunet") + ext);
    QVERIFY(m.fake()->isPlaying());
    // Each kind of window has its own global pointer, which must point to the window just opened.
    // The casts give both sides of the comparison the same type.
    if (video)
        QCOMPARE(static_cast<QWidget *>(FTMSVPlayer.data()), w);
    else
        QCOMPARE(static_cast<QWidget *>(FTMSAPlayer.data()), w);
    // Deleted while the fake maker and main are still alive. If main is its parent, Qt takes it
    // off main's list, so it is not deleted twice.
    delete w;
}

void tst_MediaPlayers::realAudioOfAGeneratedWav()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("ton scurt.wav"));
    zant::test::touch(file, zant::media::toneWav(2600));
    TFTMSAPlayer w;
    w.player().setVolume(0.0f);
    w.show();
    w.ffile = file;
    // The spy is set up before the load, so that an early error is not missed.
    QSignalSpy err(&w.player(), &zant::media::Playback::errorOccurred);
    w.loadClicked(nullptr);
    // Waits for either outcome. A machine that cannot play the file ends in a skip below instead
    // of a failure.
    QTRY_VERIFY_WITH_TIMEOUT(w.player().duration() > 0 || err.count() > 0, 10000);
    if (err.count() > 0)
        QSKIP("the media backend cannot play a WAV file on this machine");
    // 2600 ms is cut to 2 whole seconds.
    QCOMPARE(w.lengthPb->maximum(), 2);
    QTRY_COMPARE(w.playBtn->text(), QStringLiteral("Pause"));
    QTRY_VERIFY_WITH_TIMEOUT(w.AudioTime->text().endsWith(QStringLiteral(" / 00:00:02")), 5000);
    click(&w, "playBtn");
    QTRY_COMPARE(w.playBtn->text(), QStringLiteral("Play"));
    // Paused by now, so the position does not run on. Going back 5000 ms from 2000 must stop at 0
    // and not go below.
    w.player().setPosition(2000);
    click(&w, "rewBtn");
    QTRY_COMPARE(w.player().position(), qint64(0));
    w.rateCb->setCurrentIndex(7);
    QCOMPARE(w.player().rate(), 2.0);
}

void tst_MediaPlayers::realVideoOfAGeneratedFilm()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("film scurt.avi"));
    // 25 frames at 10 per second last 2500 ms, which the duration check below expects exactly.
    zant::test::touch(file, zant::test::mjpegAvi(25, 10)); // 2.5 s
    TFTMSVPlayer w;
    w.show();
    w.ffile = file;
    QSignalSpy err(w.player(), &zant::media::Playback::errorOccurred);
    w.loadClicked(nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(w.player()->duration() > 0 || err.count() > 0, 10000);
    if (err.count() > 0)
        QSKIP("the media backend cannot play an MJPEG AVI film on this machine (GStreamer good plugins missing)");
    QCOMPARE(w.player()->duration(), qint64(2500));
    QCOMPARE(w.aProgressBar1->maximum(), 2);
    QTRY_COMPARE(w.btnPlay->text(), QStringLiteral("pause"));
    QTRY_VERIFY_WITH_TIMEOUT(w.player()->position() > 0, 5000);
    QVERIFY(w.Label1->text().endsWith(QStringLiteral(" / 00:00:02")));
    click(&w, "btnPlay");
    QTRY_COMPARE(w.btnPlay->text(), QStringLiteral("play"));
    // Both ends are tried while paused: 1500 - 2000 stops at 0, and 0 + 5000 stops at the length,
    // 2500.
    w.player()->setPosition(1500);
    click(&w, "btnRewind");
    QTRY_COMPARE(w.player()->position(), qint64(0));
    click(&w, "btnForward");
    QTRY_COMPARE(w.player()->position(), qint64(2500));
    w.close();
    QVERIFY(!w.player());
}

// Saves pictures of both windows at normal size and at one and a half times; nothing is compared.
// The audio fake gets its times before the video window is built, because m.fake() changes to the
// newer one then.
void tst_MediaPlayers::looks()
{
    FakeMedia m;
    TFTMSAPlayer a;
    a.show();
    m.fake()->loaded(83000);
    m.fake()->tick(21000);
    zant::test::grabToFile(&a, QStringLiteral("audioplayer_1"));
    TFTMSVPlayer v;
    v.show();
    m.fake()->loaded(3723900);
    zant::test::grabToFile(&v, QStringLiteral("videoplayer_1"));
    for (QWidget *w : {static_cast<QWidget *>(&a), static_cast<QWidget *>(&v)}) {
        QFont f = w->font();
        // Needs a font sized in points: for one sized in pixels pointSizeF() returns -1.
        f.setPointSizeF(f.pointSizeF() * 1.5);
        w->setFont(f);
        w->resize(w->size() * 1.5);
    }
    zant::test::grabToFile(&a, QStringLiteral("audioplayer_15"));
    zant::test::grabToFile(&v, QStringLiteral("videoplayer_15"));
}

// Makes the QApplication that widgets need. The moc file is included below because the Q_OBJECT
// class is defined in this source file.
QTEST_MAIN(tst_MediaPlayers)
#include "tst_mediaplayers.moc"
