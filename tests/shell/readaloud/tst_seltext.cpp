// The read-aloud window driven through its controls, with fake capture devices and
// a fake speech engine: speaking, the record toggle, device changes, the timer, the
// save buttons, the outside program and the audio player on the saved file.

#include "fakes.h"
#include "shell/mediaplayers/mediaplayers.h"
#include "shell/readaloud/tfseltext.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/programend.h"
#include "shared/media/fakes.h"
#include "shared/media/wav.h"
#include "shared/richedit/richeditor.h"
#include "tests/shared/media/mp3decode.h"
#include "tests/support/testsupport.h"

#include <QComboBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTimer>
#include <QtEndian>
#include <QtTest>

void zantRegisterMediaPlayers(zant::kit::KindRegistry &r);

using namespace zant::readaloud;
using zant::readaloud::test::FakeCapture;
using zant::readaloud::test::FakeSpeech;
using zant::test::findControl;

namespace {
// A window over fakes the test keeps hold of.
struct Rig {
    FakeCapture *dev;
    FakeSpeech *speech;
    std::unique_ptr<TFSelText> w;
    explicit Rig(QStringList devices = {"Mic", "Monitor of speakers"})
    {
        auto d = std::make_unique<FakeCapture>();
        d->names = devices;
        auto s = std::make_unique<FakeSpeech>();
        dev = d.get();
        speech = s.get();
        w = std::make_unique<TFSelText>(nullptr, std::move(d), std::move(s));
    }
    template <typename T> T *c(const char *name) { return findControl<T>(w.get(), name); }
    void click(const char *name) { QTest::mouseClick(c<QPushButton>(name), Qt::LeftButton); }
};
} // namespace

class tst_SelText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { zantRegisterMediaPlayers(zant::kit::KindRegistry::instance()); }
    void creation();
    void creationWithoutDevices();
    void speakUsesRateAndVoice_data();
    void speakUsesRateAndVoice();
    void pauseResumeCancel();
    void voicesCopiedAtActivation();
    void panelToggle();
    void recordTwicePressesAndSave();
    void speakAndRecordPanelButton();
    void saveNames_data();
    void saveNames();
    void saveCancelledWritesNothing();
    void mp3IsRealMp3_data();
    void mp3IsRealMp3();
    void mp3BeforeAnyRecordingWritesNothing();
    void saveFailureIsReported();
    void deviceChangeDuringRecording();
    void deviceChangeRestartFailure();
    void timerStopsAnEndedRecording();
    void closeKeepsTheBuffer();
    void unsavedRecordingIsAskedFor();
    void outsideProgram();
    void checkAudioOpensThePlayer();
    void checkAudioBeforeAnySave();
    void selectedTextShown();
    void looks();
};

void tst_SelText::creation()
{
    Rig r;
    TFSelText *w = r.w.get();
    QCOMPARE(w->windowTitle(), QStringLiteral("FselText"));
    QCOMPARE(w->size(), QSize(1096, 576));
    QVERIFY(r.c<QWidget>("Panel2")->isHidden());
    auto *cb1 = r.c<QComboBox>("Cb1");
    QCOMPARE(cb1->count(), 2);
    QCOMPARE(cb1->currentIndex(), 1); // the last device, made current by the device change
    QCOMPARE(r.dev->initCalls, (QList<int>{-1, 1}));
    QCOMPARE(r.dev->current, 1);
    QCOMPARE(r.c<QComboBox>("CBE")->currentText(), QStringLiteral("Default Voice"));
    QCOMPARE(r.c<QComboBox>("CBE")->maxVisibleItems(), 12);
    auto *spin = r.c<QDoubleSpinBox>("SpinBox1");
    QCOMPARE(spin->value(), 1.0);
    QCOMPARE(spin->minimum(), 0.0);
    QCOMPARE(spin->maximum(), 2.0);
    QCOMPARE(spin->singleStep(), 0.1);
    QCOMPARE(spin->decimals(), 1);
    QCOMPARE(r.c<QPushButton>("bRecord")->text(), QStringLiteral("Stop"));
    QVERIFY(r.c<QPushButton>("bSave")->isEnabled());
    QCOMPARE(r.c<QTimer>("Timer1")->interval(), 200);
    QVERIFY(r.c<QTimer>("Timer1")->isActive());
    QCOMPARE(r.c<zant::RichEditor>("red1")->font().pixelSize(), 14);
}

void tst_SelText::creationWithoutDevices()
{
    Rig r(QStringList{});
    QCOMPARE(r.c<QComboBox>("Cb1")->count(), 0);
    QCOMPARE(r.c<QComboBox>("Cb1")->currentIndex(), -1);
    r.w->show();
    r.click("Button6");
    r.click("bRecord"); // nothing selected: nothing starts
    QCOMPARE(r.w->recording().rchan(), 0u);
    QVERIFY(r.w->recording().bytes().isEmpty());
    QVERIFY(r.c<QPushButton>("bSave")->isEnabled());
}

void tst_SelText::speakUsesRateAndVoice_data()
{
    QTest::addColumn<QString>("voiceText");
    QTest::addColumn<QString>("voice");
    QTest::addRow("default voice") << "Default Voice" << "";
    QTest::addRow("installed voice") << "awb" << "awb";
    QTest::addRow("no such voice") << "Ioana" << "Ioana";
    QTest::addRow("default voice in lower case") << "default voice" << "default voice";
}

void tst_SelText::speakUsesRateAndVoice()
{
    QFETCH(QString, voiceText);
    QFETCH(QString, voice);
    Rig r;
    r.w->show();
    r.c<zant::RichEditor>("red1")->AddMultiLineText(QStringLiteral("Bună ziua\nlume"));
    r.c<QDoubleSpinBox>("SpinBox1")->setValue(1.5);
    QCOMPARE(r.speech->rate(), 1.5); // the change reaches the engine at once
    r.speech->setRate(0.3);
    r.c<QComboBox>("CBE")->setEditText(voiceText);
    r.click("Speak");
    QCOMPARE(r.speech->rate(), 1.5); // read again from the control
    QCOMPARE(r.speech->voice(), voice);
    QCOMPARE(r.speech->spoken, QStringList{QStringLiteral("Bună ziua\nlume")});
    QCOMPARE(r.speech->state(), SpeechEngine::State::Speaking);
}

void tst_SelText::pauseResumeCancel()
{
    Rig r;
    r.w->show();
    r.click("Speak");
    r.speech->calls.clear();
    r.click("Pause");
    QCOMPARE(r.speech->state(), SpeechEngine::State::Paused);
    r.click("Resume");
    QCOMPARE(r.speech->state(), SpeechEngine::State::Speaking);
    r.click("Canscel");
    QCOMPARE(r.speech->state(), SpeechEngine::State::Ready);
    QCOMPARE(r.speech->calls, (QStringList{"pause", "resume", "cancel"}));
}

void tst_SelText::voicesCopiedAtActivation()
{
    Rig r;
    auto *cbe = r.c<QComboBox>("CBE");
    QCOMPARE(cbe->count(), 0);
    r.w->FormActivate();
    QCOMPARE(cbe->count(), 2);
    QCOMPARE(cbe->itemText(1), QStringLiteral("awb"));
    QCOMPARE(cbe->currentText(), QStringLiteral("Default Voice")); // the typed text stays
    r.speech->installed = QStringList{"kal"};
    QApplication::sendEvent(r.w.get(), new QEvent(QEvent::WindowActivate));
    QCOMPARE(cbe->count(), 1);
}

void tst_SelText::panelToggle()
{
    Rig r;
    r.w->show();
    auto *panel = r.c<QWidget>("Panel2");
    r.click("Button6");
    QVERIFY(panel->isVisible());
    r.click("Button6");
    QVERIFY(!panel->isVisible());
}

void tst_SelText::recordTwicePressesAndSave()
{
    zant::test::Workspace ws;
    Rig r;
    r.w->show();
    r.click("Button6");
    auto *save = r.c<QPushButton>("bSave");
    r.click("bRecord");
    QVERIFY(r.w->recording().isActive());
    QVERIFY(!save->isEnabled());
    QCOMPARE(r.c<QPushButton>("bRecord")->text(), QStringLiteral("Stop"));
    r.dev->feed(QByteArray(4000, '\x11'));
    r.click("bRecord");
    QVERIFY(!r.w->recording().isActive());
    QVERIFY(save->isEnabled());
    ws.dialogAnswers.push_back(ws.path("rec"));
    r.click("bSave");
    QCOMPARE(ws.dialogRequests.size(), 1);
    QCOMPARE(ws.dialogRequests.first().filter, QStringLiteral("Audio files (*.wav)|*.WAV|Any file (*.*)|*.*"));
    QCOMPARE(r.w->fn, ws.path("rec.wav"));
    const QByteArray file = zant::test::readBytes(ws.path("rec.wav"));
    QCOMPARE(file.size(), 4044);
    QCOMPARE(file.left(44), zant::media::wavHeader(4000));
    QCOMPARE(qFromLittleEndian<quint32>(file.constData() + 4), quint32(file.size() - 8));
    QCOMPARE(qFromLittleEndian<quint32>(file.constData() + 40), quint32(file.size() - 44));
    QVERIFY(ws.messages.isEmpty());
}

void tst_SelText::speakAndRecordPanelButton()
{
    Rig r;
    r.w->show();
    r.click("Button6");
    r.c<zant::RichEditor>("red1")->AddText(QStringLiteral("Text"));
    r.c<QDoubleSpinBox>("SpinBox1")->setValue(0.5);
    r.speech->setRate(1.7); // rate as last set on the engine, not read from the control
    r.click("Button5");
    QCOMPARE(r.speech->spoken, QStringList{"Text"});
    QCOMPARE(r.speech->rate(), 1.7);
    QVERIFY(r.w->recording().isActive());
    r.click("Button5"); // speaks again and stops the recording
    QCOMPARE(r.speech->spoken.size(), 2);
    QVERIFY(!r.w->recording().isActive());
    QVERIFY(r.c<QPushButton>("bSave")->isEnabled());
}

void tst_SelText::saveNames_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("saved");
    QTest::addRow("wav appended") << "bSave" << "a" << "a.wav";
    QTest::addRow("upper-case WAV keeps it and appends") << "bSave" << "a.WAV" << "a.WAV.wav";
    QTest::addRow("wave saved as chosen") << "bSave" << "a.wave" << "a.wave";
    QTest::addRow("mp3 appended") << "Button1" << "b" << "b.mp3";
    QTest::addRow("mp3 kept") << "Button1" << "b.mp3" << "b.mp3";
}

void tst_SelText::saveNames()
{
    QFETCH(QString, button);
    QFETCH(QString, chosen);
    QFETCH(QString, saved);
    zant::test::Workspace ws;
    Rig r;
    r.w->show();
    r.click("Button6");
    r.click("bRecord");
    r.dev->feed("abcd");
    r.click("bRecord");
    ws.dialogAnswers.push_back(ws.path(chosen));
    r.click(button.toLatin1().constData());
    QCOMPARE(r.w->fn, ws.path(saved));
    const QByteArray bytes = zant::test::readBytes(ws.path(saved));
    if (button == QStringLiteral("bSave"))
        QCOMPARE(bytes, zant::media::wavHeader(4) + "abcd");
    else
        QVERIFY(bytes.startsWith("\xFF\xFB")); // an MP3 frame (the content: mp3IsRealMp3)
}

void tst_SelText::saveCancelledWritesNothing()
{
    zant::test::Workspace ws;
    Rig r;
    r.w->show();
    r.click("Button6");
    r.click("bSave"); // no answer queued: cancelled
    QVERIFY(r.w->fn.isEmpty());
    QCOMPARE(zant::test::listNames(ws.path("x")).size(), 0);
    QVERIFY(ws.messages.isEmpty());
}

void tst_SelText::mp3IsRealMp3_data()
{
    QTest::addColumn<bool>("stopFirst");
    QTest::addRow("after the recording") << true;
    QTest::addRow("while recording: what came so far") << false;
}

void tst_SelText::mp3IsRealMp3()
{
    QFETCH(bool, stopFirst);
    zant::test::Workspace ws;
    Rig r;
    r.w->show();
    r.click("Button6");
    r.click("bRecord");
    // 1.2 s of a tone in the recording's format, in blocks as a device delivers them.
    const QByteArray samples = zant::media::toneWav(1200, 440).mid(zant::media::kWavHeaderSize);
    for (qsizetype at = 0; at < samples.size(); at += 17640)
        r.dev->feed(samples.mid(at, 17640));
    if (stopFirst)
        r.click("bRecord");
    ws.dialogAnswers.push_back(ws.path("reading"));
    r.click("Button1");
    QVERIFY2(ws.messages.isEmpty(), qPrintable(ws.messages.join('\n')));
    QCOMPARE(r.w->fn, ws.path("reading.mp3"));
    QCOMPARE(ws.dialogRequests.last().filter, QStringLiteral("Audio files (*.mp3)|*.MP3|Any file (*.*)|*.*"));
    const QByteArray bytes = zant::test::readBytes(ws.path("reading.mp3"));
    QVERIFY(!bytes.startsWith("RIFF"));
    // The frame header: sync, MPEG-1, Layer III, no CRC; 128 kbit/s at 44100 Hz.
    QCOMPARE(quint8(bytes[0]), quint8(0xFF));
    QCOMPARE(quint8(bytes[1]), quint8(0xFB));
    QCOMPARE(quint8(bytes[2]) & 0xFC, 0x90);
    const zant::test::DecodedMp3 d = zant::test::decodeMp3File(ws.path("reading.mp3"));
    QVERIFY2(d.error.isEmpty(), qPrintable(d.error));
    QCOMPARE(d.layer, 3);
    QCOMPARE(d.rate, 44100L);
    QCOMPARE(d.channels, 2);
    // As long as the recording: every sample recorded comes back, no more.
    QCOMPARE(d.frames, qint64(samples.size() / 4));
    QCOMPARE(qRound(d.seconds() * 1000), 1200);
    // Only the finished file is there: nothing temporary left beside it.
    QCOMPARE(QDir(ws.path(QStringLiteral("."))).entryList({QStringLiteral("*reading*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("reading.mp3")});
}

void tst_SelText::mp3BeforeAnyRecordingWritesNothing()
{
    zant::test::Workspace ws;
    Rig r;
    r.w->show();
    r.click("Button6");
    ws.dialogAnswers.push_back(ws.path("before"));
    r.click("Button1");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("Nothing has been recorded yet.")});
    QVERIFY(!QFile::exists(ws.path("before.mp3")));
    QVERIFY(r.w->fn.isEmpty());
}

void tst_SelText::saveFailureIsReported()
{
    zant::test::Workspace ws;
    Rig r;
    r.w->show();
    r.click("Button6");
    r.click("bRecord");
    r.click("bRecord");
    ws.dialogAnswers.push_back(ws.path("no such folder/rec.wav"));
    r.click("bSave");
    QCOMPARE(ws.messages.size(), 1);
    QVERIFY2(ws.messages.first().contains("rec.wav"), qPrintable(ws.messages.first()));
    QCOMPARE(r.w->fn, ws.path("no such folder/rec.wav"));
}

void tst_SelText::deviceChangeDuringRecording()
{
    zant::test::Workspace ws;
    Rig r;
    r.w->show();
    r.click("Button6");
    auto *cb1 = r.c<QComboBox>("Cb1");
    r.click("bRecord");
    r.dev->feed("1111");
    cb1->setCurrentIndex(0);
    QCOMPARE(r.dev->current, 0);
    QVERIFY(r.w->recording().isActive());
    r.dev->feed("2222");
    r.click("bRecord");
    ws.dialogAnswers.push_back(ws.path("both.wav"));
    r.click("bSave");
    QCOMPARE(zant::test::readBytes(ws.path("both.wav")), zant::media::wavHeader(8) + "11112222");
    QVERIFY(ws.messages.isEmpty());
}

void tst_SelText::deviceChangeRestartFailure()
{
    zant::test::Workspace ws;
    Rig r;
    r.w->show();
    r.click("Button6");
    r.click("bRecord");
    r.dev->refuseStart = true;
    r.c<QComboBox>("Cb1")->setCurrentIndex(0);
    QCOMPARE(ws.messages, QStringList{QStringLiteral(" Couldn\"t start recording")});
    QCOMPARE(r.w->recording().rchan(), WaveRecording::kMarker);
    r.dev->refuseStart = false;
    r.click("bRecord"); // the marker is not active: a new recording begins
    QVERIFY(r.w->recording().isActive());
    QCOMPARE(r.w->recording().bytes(), zant::media::wavHeader(0));
}

void tst_SelText::timerStopsAnEndedRecording()
{
    Rig r;
    r.w->show();
    r.click("Button6");
    r.click("bRecord");
    r.dev->feed("abcd");
    r.dev->lose();
    QTRY_COMPARE(r.w->recording().rchan(), 0u);
    QVERIFY(r.c<QPushButton>("bSave")->isEnabled());
    QCOMPARE(qFromLittleEndian<quint32>(r.w->recording().bytes().constData() + 40), 4u);
}

void tst_SelText::closeKeepsTheBuffer()
{
    zant::test::Workspace ws;
    Rig r;
    r.w->show();
    r.click("Button6");
    r.click("bRecord");
    r.dev->feed("abcd");
    r.click("bRecord");
    r.click("Speak");
    QVERIFY(r.w->close() == false || !r.w->isVisible());
    QVERIFY(!r.w->isVisible());
    QCOMPARE(r.speech->state(), SpeechEngine::State::Ready); // the speech was cancelled
    r.w->show();
    ws.dialogAnswers.push_back(ws.path("kept"));
    r.click("bSave");
    QCOMPARE(zant::test::readBytes(ws.path("kept.wav")), zant::media::wavHeader(4) + "abcd");
}

// A recording no save wrote: the close hides the window and keeps it, unasked; a new
// recording and the program's end (the window shown again) ask for it, and Cancel keeps
// it. Once saved, neither asks.
void tst_SelText::unsavedRecordingIsAskedFor()
{
    zant::test::Workspace ws;
    Rig r;
    r.w->show();
    r.click("Button6");
    zant::test::QuestionAnswerer answer(QMessageBox::Cancel);
    r.click("bRecord");
    r.dev->feed("abcd");
    r.click("bRecord");
    QVERIFY(r.w->close() == false || !r.w->isVisible());
    QVERIFY(!r.w->isVisible());
    QCOMPARE(answer.asked.size(), 0);
    QVERIFY(!zant::kit::mayEndProgram());
    QCOMPARE(answer.asked.size(), 1);
    QVERIFY(answer.asked[0].contains(QStringLiteral("Înregistrarea nu a fost salvată")));
    QVERIFY(r.w->isVisible());
    r.click("bRecord"); // a new recording would replace it
    QCOMPARE(answer.asked.size(), 2);
    QVERIFY(!r.w->recording().isActive());
    QCOMPARE(r.w->recording().bytes(), zant::media::wavHeader(4) + "abcd");
    // "Save" in the question writes it, then the new recording starts.
    answer.answer = QMessageBox::Save;
    ws.dialogAnswers.push_back(ws.path("prima"));
    r.click("bRecord");
    QCOMPARE(answer.asked.size(), 3);
    QCOMPARE(zant::test::readBytes(ws.path("prima.wav")), zant::media::wavHeader(4) + "abcd");
    QVERIFY(r.w->recording().isActive());
    r.click("bRecord");
    QVERIFY(zant::kit::mayEndProgram()); // nothing recorded since: nothing to ask
    QCOMPARE(answer.asked.size(), 3);
}

void tst_SelText::outsideProgram()
{
    zant::test::Workspace ws;
    Rig r;
    r.w->show();
    r.click("Button3");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("TextToSpeech not found")});
    // A program that is there is started, without waiting.
    const QString exe = ws.path("DUVuzi/DUVuzi/RsZT_E/ExeS/TextToSpeech.exe");
    zant::test::touch(exe, "#!/bin/sh\n");
    QFile::setPermissions(exe, QFile::permissions(exe) | QFileDevice::ExeOwner);
    ws.clearMessages();
    r.click("Button3");
    QVERIFY(ws.messages.isEmpty());
    QCOMPARE(ws.launched().calls.size(), size_t(1));
    QCOMPARE(ws.launched().calls.front().target, exe);
    // The student's program is in the student's folder.
    ws.setStudent();
    ws.launched().calls.clear();
    r.click("Button3");
    QCOMPARE(ws.messages, QStringList{QStringLiteral("TextToSpeech not found")});
}

void tst_SelText::checkAudioOpensThePlayer()
{
    zant::test::Workspace ws;
    zant::media::FakePlayback *fake = nullptr;
    zant::media::setPlaybackMaker([&] {
        auto p = std::make_unique<zant::media::FakePlayback>();
        fake = p.get();
        return p;
    });
    Rig r;
    r.w->show();
    r.click("Button6");
    r.click("bRecord");
    r.dev->feed("abcd");
    r.click("bRecord");
    ws.dialogAnswers.push_back(ws.path("rec one"));
    r.click("bSave");
    r.click("Button2");
    zant::media::setPlaybackMaker({});
    QVERIFY(FTMSAPlayer);
    TFTMSAPlayer *p = FTMSAPlayer;
    QCOMPARE(p->ffile, ws.path("rec one.wav"));
    QCOMPARE(p->windowTitle(), QStringLiteral("rec one.wav"));
    QVERIFY(p->isVisible());
    QVERIFY(p->windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(p->fileBtn->isHidden());
    QVERIFY(fake);
    QCOMPARE(fake->source(), ws.path("rec one.wav"));
    QVERIFY(fake->isPlaying());
    delete p;
}

void tst_SelText::checkAudioBeforeAnySave()
{
    zant::media::setPlaybackMaker([] { return std::make_unique<zant::media::FakePlayback>(); });
    Rig r;
    r.w->show();
    r.click("Button6");
    r.click("Button2");
    zant::media::setPlaybackMaker({});
    QVERIFY(FTMSAPlayer);
    QCOMPARE(FTMSAPlayer->ffile, QString());
    QCOMPARE(FTMSAPlayer->address(), QString());
    QVERIFY(!FTMSAPlayer->player().isPlaying());
    delete FTMSAPlayer.data();
}

void tst_SelText::selectedTextShown()
{
    Rig r;
    QWidget main;
    main.resize(300, 200);
    main.show();
    auto *red1 = r.c<zant::RichEditor>("red1");
    red1->AddText(QStringLiteral("old text"));
    r.w->showSelectedText(QStringLiteral("Lecția 1\nȘtiință și artă"), &main);
    QCOMPARE(red1->GetAsText(), QStringLiteral("Lecția 1\r\nȘtiință și artă"));
    QVERIFY(r.w->isVisible());
    QCOMPARE(r.w->parentWidget(), &main);
    QVERIFY(r.w->isWindow());
    r.w->setParent(nullptr); // the rig owns the window
}

void tst_SelText::looks()
{
    Rig r;
    r.w->show();
    r.click("Button6");
    r.c<zant::RichEditor>("red1")->AddMultiLineText(QStringLiteral("Lecția 1: Știință și artă\nțară, îngheț, mâine"));
    zant::test::grabToFile(r.w.get(), QStringLiteral("readaloud_1"));
    QFont f = r.w->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    r.w->setFont(f);
    r.w->resize(1096 * 3 / 2, 576 * 3 / 2);
    zant::test::grabToFile(r.w.get(), QStringLiteral("readaloud_15"));
}

QTEST_MAIN(tst_SelText)
#include "tst_seltext.moc"
