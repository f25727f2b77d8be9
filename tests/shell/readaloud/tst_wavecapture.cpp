// The recording state of the read-aloud window over fake capture devices, the WAV
// check, the save-name rule, the rate mapping and the real capture devices.

#include "fakes.h"
#include "shell/readaloud/readaloudrules.h"
#include "shared/media/wav.h"
#include "tests/support/testsupport.h"

#include <QtEndian>
#include <QtTest>

using namespace zant::readaloud;
using zant::readaloud::test::FakeCapture;

namespace {
// WaveRecording is driven over a FakeCapture whose device names, refusals and lost streams the
// test sets itself, and the checks read the handle rchan and the WAV bytes collected so far. A
// recording runs through start, feed and stop, while changeDevice and tick act on one already in
// progress. u32 reads a little-endian length from the header: offset 4 for the RIFF size, 40 for
// the data size. The table tests call free functions without a recording, and the last test
// repeats start and stop on a real device.
quint32 u32(const QByteArray &b, int at) { return qFromLittleEndian<quint32>(b.constData() + at); }
} // namespace

// Where a test uses both, the device is declared before the recording, so the recording is
// destroyed first, while its device still exists.
class tst_WaveCapture : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void startWithoutDeviceDoesNothing();
    void startStopGivesOneRecording();
    void secondRecordingReplacesTheFirst();
    void failedStartEmptiesTheBuffer();
    void deviceChangeContinuesTheBuffer();
    void deviceChangeRestartFailureLeavesTheMarker();
    void markerThenStartBeginsANewBuffer();
    void deviceChangeInitFailure();
    void deviceChangeWhileIdle();
    void timerStopsARecordingThatEnded();
    void timerIgnoresMarkerAndIdle();
    void playableWav_data();
    void playableWav();
    void savedName_data();
    void savedName();
    void engineRate_data();
    void engineRate();
    void textToSpeechProgramByRole();
    void realCaptureDevices();
};

void tst_WaveCapture::startWithoutDeviceDoesNothing()
{
    FakeCapture dev;
    WaveRecording r(dev);
    QCOMPARE(r.start(false), WaveRecording::Start::NoDevice);
    QCOMPARE(r.rchan(), 0u);
    QVERIFY(r.bytes().isEmpty());
}

void tst_WaveCapture::startStopGivesOneRecording()
{
    FakeCapture dev;
    dev.names = {"Mic"};
    QVERIFY(dev.init(0));
    WaveRecording r(dev);
    QCOMPARE(r.start(true), WaveRecording::Start::Started);
    QVERIFY(r.isActive());
    QCOMPARE(r.bytes(), zant::media::wavHeader(0)); // lengths 36 and 0 while it runs
    dev.feed(QByteArray(400, '\x05'));
    dev.feed(QByteArray(100, '\x06'));
    QVERIFY(r.stop());
    QVERIFY(!r.isActive());
    QCOMPARE(r.rchan(), 0u);
    // After the stop, chan holds a stream over the finished bytes; secondRecordingReplacesTheFirst
    // checks that a new start releases it.
    QVERIFY(r.chan() != 0);
    const QByteArray b = r.bytes();
    QCOMPARE(b.size(), 544);
    // The stop rewrites the header: 44 header bytes plus 400 + 100 sample bytes make 544, so
    // offset 4 holds 536 and offset 40 holds 500.
    QCOMPARE(b.left(44), zant::media::wavHeader(500));
    QCOMPARE(u32(b, 4), quint32(b.size() - 8));
    QCOMPARE(u32(b, 40), quint32(b.size() - 44));
    QCOMPARE(b.mid(44), QByteArray(400, '\x05') + QByteArray(100, '\x06'));
    dev.feed("late"); // nothing arrives after the stop
    QCOMPARE(r.bytes().size(), 544);
}

void tst_WaveCapture::secondRecordingReplacesTheFirst()
{
    FakeCapture dev;
    dev.names = {"Mic"};
    dev.init(0);
    WaveRecording r(dev);
    r.start(true);
    dev.feed(QByteArray(1000, 'a'));
    r.stop();
    QCOMPARE(r.start(true), WaveRecording::Start::Started);
    QCOMPARE(r.chan(), 0u); // the stream on the old buffer was released
    QCOMPARE(r.bytes(), zant::media::wavHeader(0));
    dev.feed(QByteArray(8, 'b'));
    QVERIFY(r.stop());
    // None of the 1000 earlier bytes may remain; the data length counts the 8 new ones alone.
    QCOMPARE(r.bytes(), zant::media::wavHeader(8) + QByteArray(8, 'b'));
}

void tst_WaveCapture::failedStartEmptiesTheBuffer()
{
    FakeCapture dev;
    dev.names = {"Mic"};
    dev.init(0);
    dev.refuseStart = true;
    WaveRecording r(dev);
    QCOMPARE(r.start(true), WaveRecording::Start::Failed);
    QCOMPARE(r.rchan(), 0u);
    // Not even a bare header may stay behind, because isPlayableWav accepts a header with no
    // samples as an empty recording.
    QVERIFY(r.bytes().isEmpty());
}

void tst_WaveCapture::deviceChangeContinuesTheBuffer()
{
    FakeCapture dev;
    dev.names = {"Mic", "Monitor of speakers"};
    dev.init(0);
    WaveRecording r(dev);
    r.start(true);
    const quint32 first = r.rchan();
    dev.feed(QByteArray(4, 'a'));
    QCOMPARE(r.changeDevice(1), WaveRecording::DeviceChange::Restarted);
    // The new handle must lie above kMarker, since 0 stands for no recording and kMarker for one
    // whose restart failed.
    QVERIFY(r.rchan() != first && r.rchan() > WaveRecording::kMarker);
    QCOMPARE(dev.current, 1);
    dev.feed(QByteArray(4, 'b'));
    QVERIFY(r.stop());
    // Samples from both devices follow one header, in the order they came: 4 + 4 bytes give a data
    // length of 8.
    QCOMPARE(r.bytes(), zant::media::wavHeader(8) + "aaaabbbb");
}

void tst_WaveCapture::deviceChangeRestartFailureLeavesTheMarker()
{
    FakeCapture dev;
    dev.names = {"Mic", "Line"};
    dev.init(0);
    WaveRecording r(dev);
    r.start(true);
    dev.feed("abcd");
    dev.refuseStart = true;
    QCOMPARE(r.changeDevice(1), WaveRecording::DeviceChange::RestartFailed);
    QCOMPARE(r.rchan(), WaveRecording::kMarker);
    QVERIFY(!r.isActive());
    QVERIFY(!r.tick().has_value()); // the timer leaves the marker alone
    // The samples taken before the failed restart are kept, although no stream is left to add
    // more.
    QCOMPARE(r.bytes().mid(44), QByteArray("abcd"));
}

void tst_WaveCapture::markerThenStartBeginsANewBuffer()
{
    FakeCapture dev;
    dev.names = {"Mic", "Line"};
    dev.init(0);
    WaveRecording r(dev);
    r.start(true);
    dev.feed("abcd");
    dev.refuseStart = true;
    r.changeDevice(1);
    dev.refuseStart = false;
    QVERIFY(!r.isActive()); // so the record toggle starts
    QCOMPARE(r.start(true), WaveRecording::Start::Started);
    // A bare header shows that "abcd" was dropped: a start after the marker does not continue the
    // old buffer, unlike a successful device change.
    QCOMPARE(r.bytes(), zant::media::wavHeader(0));
}

void tst_WaveCapture::deviceChangeInitFailure()
{
    FakeCapture dev;
    dev.names = {"Mic", "Broken"};
    // The list holds the indexes that init refuses, so device 0 opens and device 1 does not.
    dev.refuseInit = {1};
    dev.init(0);
    WaveRecording r(dev);
    r.start(true);
    QCOMPARE(r.changeDevice(1), WaveRecording::DeviceChange::InitFailed);
    QCOMPARE(r.rchan(), WaveRecording::kMarker); // the recording was released with the device
}

void tst_WaveCapture::deviceChangeWhileIdle()
{
    FakeCapture dev;
    dev.names = {"Mic", "Line"};
    WaveRecording r(dev);
    // No init came before this, so changeDevice selects the device itself, and with nothing to
    // continue it starts no stream.
    QCOMPARE(r.changeDevice(1), WaveRecording::DeviceChange::Switched);
    QCOMPARE(r.rchan(), 0u);
    QCOMPARE(dev.current, 1);
    QCOMPARE(dev.running, 0u);
}

void tst_WaveCapture::timerStopsARecordingThatEnded()
{
    FakeCapture dev;
    dev.names = {"Mic"};
    dev.init(0);
    WaveRecording r(dev);
    r.start(true);
    dev.feed("abcd");
    QVERIFY(!r.tick().has_value()); // still running
    // The stream ends from the device's side, without a call to stop, and the next tick has to
    // notice it.
    dev.lose();
    const auto stopped = r.tick();
    QVERIFY(stopped.has_value());
    // The optional says whether tick stopped anything and the bool inside says whether that stop
    // succeeded, so both need a check.
    QVERIFY(*stopped);
    QCOMPARE(r.rchan(), 0u);
    // A stop made by tick fills in the header as stop does: 4 bytes for "abcd".
    QCOMPARE(u32(r.bytes(), 40), 4u);
}

void tst_WaveCapture::timerIgnoresMarkerAndIdle()
{
    FakeCapture dev;
    WaveRecording r(dev);
    // A recording that never started gives tick nothing to stop; the marker case is checked in
    // deviceChangeRestartFailureLeavesTheMarker.
    QVERIFY(!r.tick().has_value());
}

void tst_WaveCapture::playableWav_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("playable");
    QByteArray ok = zant::media::wavHeader(4) + "abcd";
    QTest::addRow("finished recording") << ok << true;
    QTest::addRow("empty recording") << zant::media::wavHeader(0) << true;
    QTest::addRow("empty buffer") << QByteArray() << false;
    QByteArray longData = ok;
    // Offset 40 holds the data length; it now claims 100 bytes where only 4 follow.
    qToLittleEndian<quint32>(100, longData.data() + 40);
    QTest::addRow("data length past the end") << longData << false;
    QByteArray notPcm = ok;
    // Offset 20 holds the low byte of the WAV format tag, which is 1 for PCM.
    notPcm[20] = 3;
    QTest::addRow("not PCM") << notPcm << false;
    QTest::addRow("not RIFF") << QByteArray("RIFX") + ok.mid(4) << false;
}

void tst_WaveCapture::playableWav()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, playable);
    QCOMPARE(isPlayableWav(bytes), playable);
}

void tst_WaveCapture::savedName_data()
{
    // The rows describe a case-sensitive search for ext anywhere in the path, with ext appended
    // when it is not found. "/t/a.wave" contains ".wav" and stays as it is, while "/t/rec.WAV"
    // does not and becomes "/t/rec.WAV.wav".
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("ext");
    QTest::addColumn<QString>("saved");
    QTest::addRow("no extension") << "/t/rec" << ".wav" << "/t/rec.wav";
    QTest::addRow("lower-case .wav") << "/t/rec.wav" << ".wav" << "/t/rec.wav";
    QTest::addRow("upper-case .WAV") << "/t/rec.WAV" << ".wav" << "/t/rec.WAV.wav";
    QTest::addRow(".wave anywhere") << "/t/a.wave" << ".wav" << "/t/a.wave";
    QTest::addRow(".wav in a folder name") << "/t/x.wav/rec" << ".wav" << "/t/x.wav/rec";
    QTest::addRow("mp3") << "/t/rec" << ".mp3" << "/t/rec.mp3";
    QTest::addRow("wav named for mp3") << "/t/rec.wav" << ".mp3" << "/t/rec.wav.mp3";
}

void tst_WaveCapture::savedName()
{
    QFETCH(QString, chosen);
    QFETCH(QString, ext);
    QFETCH(QString, saved);
    QCOMPARE(zant::readaloud::savedName(chosen, ext), saved);
}

void tst_WaveCapture::engineRate_data()
{
    // The mapping takes 1 off the rate, so 0.5 becomes -0.5 and the range 0 to 2 becomes -1 to 1.
    QTest::addColumn<double>("rate");
    QTest::addColumn<double>("engine");
    QTest::addRow("normal") << 1.0 << 0.0;
    QTest::addRow("slowest") << 0.0 << -1.0;
    QTest::addRow("fastest") << 2.0 << 1.0;
    QTest::addRow("slower") << 0.5 << -0.5;
}

void tst_WaveCapture::engineRate()
{
    QFETCH(double, rate);
    QFETCH(double, engine);
    QCOMPARE(zant::readaloud::engineRate(rate), engine);
}

void tst_WaveCapture::textToSpeechProgramByRole()
{
    zant::test::Workspace ws;
    // Both candidate programs exist, so the answer depends on the role alone and not on which file
    // is found. None gets the same path as Teacher.
    zant::test::touch(ws.path("DUVuzi/RsZT_E/ExeS/TextToSpeech.exe"));
    zant::test::touch(ws.path("DUVuzi/DUVuzi/RsZT_E/ExeS/TextToSpeech.exe"));
    QCOMPARE(textToSpeechProgram(zant::Role::Student),
             ws.path("DUVuzi/RsZT_E/ExeS/TextToSpeech.exe"));
    QCOMPARE(textToSpeechProgram(zant::Role::Teacher),
             ws.path("DUVuzi/DUVuzi/RsZT_E/ExeS/TextToSpeech.exe"));
    QCOMPARE(textToSpeechProgram(zant::Role::None),
             ws.path("DUVuzi/DUVuzi/RsZT_E/ExeS/TextToSpeech.exe"));
}

void tst_WaveCapture::realCaptureDevices()
{
    auto dev = makeQtCaptureDevices();
    const QStringList names = dev->deviceNames();
    if (names.isEmpty()) {
        QVERIFY(!dev->init(-1));
        // Without a device, start must return 0, the handle value that means no stream.
        QCOMPARE(dev->start([](const char *, qint64) {}), 0u);
        QSKIP("no audio input device on this machine: recording real samples is not tested here");
    }
    QVERIFY(dev->init(int(names.size()) - 1));
    WaveRecording r(*dev);
    QCOMPARE(r.start(true), WaveRecording::Start::Started);
    // Real samples arrive through the event loop, which this macro keeps running; more than 44
    // bytes means something followed the header.
    QTRY_VERIFY_WITH_TIMEOUT(r.bytes().size() > 44, 5000);
    QVERIFY(r.stop());
    const QByteArray b = r.bytes();
    // How much was recorded is not known beforehand, so the two lengths are checked against the
    // buffer's real size.
    QCOMPARE(u32(b, 4), quint32(b.size() - 8));
    QCOMPARE(u32(b, 40), quint32(b.size() - 44));
}

QTEST_MAIN(tst_WaveCapture)
#include "tst_wavecapture.moc"
