// The media helpers: time texts, addresses, the WAV header, the MP3 encoder (decoded
// back by libmpg123), the recorder (real and fake) and the playback on a generated
// WAV file.

#include "shared/core/errors.h"
#include "shared/core/textfile.h"
#include "shared/media/audiorecorder.h"
#include "shared/media/fakes.h"
#include "shared/media/mediatime.h"
#include "shared/media/mp3.h"
#include "shared/media/playback.h"
#include "shared/media/wav.h"
#include "tests/shared/media/mp3decode.h"
#include "tests/support/testsupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace zant::media;

class tst_Media : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void clock_data();
    void clock();
    void timeTextCutsSeconds();
    void address_data();
    void address();
    void stepped_data();
    void stepped();
    void headerBytes();
    void patchLengths();
    void toneLength();
    void mp3DecodesToTheSamePcm_data();
    void mp3DecodesToTheSamePcm();
    void mp3RefusesOtherSampleSizes();
    void realRecorderWithoutDevice();
    void realRecorderRecords();
    void fakeRecorderThroughMaker();
    void fakeRecorderWithoutDevice();
    void playbackOfGeneratedWav();
    void playbackOfMissingFile();
    void fakePlaybackThroughMaker();
};

void tst_Media::clock_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::addRow("zero") << qint64(0) << "00:00:00";
    QTest::addRow("one hour two minutes three") << qint64(3723) << "01:02:03";
    QTest::addRow("59 seconds") << qint64(59) << "00:00:59";
    QTest::addRow("100 hours") << qint64(360000) << "100:00:00";
    QTest::addRow("negative") << qint64(-5) << "00:00:00";
}

void tst_Media::clock()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(clockText(seconds), text);
}

void tst_Media::timeTextCutsSeconds()
{
    // 1 h 2 min 3.9 s: the seconds are cut, not rounded.
    QCOMPARE(timeText(1999, 3723900), QStringLiteral("00:00:01 / 01:02:03"));
    QCOMPARE(wholeSeconds(999), qint64(0));
    QCOMPARE(wholeSeconds(-1), qint64(0));
}

void tst_Media::address_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("address");
    QTest::addRow("backslashes and blanks")
        << "C:\\Manual ZANT\\a b\\x.mp3" << "C:/Manual ZANT/a b/x.mp3";
    QTest::addRow("unix path") << "/tmp/a b.wav" << "/tmp/a b.wav";
    QTest::addRow("empty") << "" << "";
}

void tst_Media::address()
{
    QFETCH(QString, path);
    QFETCH(QString, address);
    QCOMPARE(addressFromPath(path), address);
    QCOMPARE(urlFromAddress(address).isEmpty(), address.isEmpty());
}

void tst_Media::stepped_data()
{
    QTest::addColumn<qint64>("pos");
    QTest::addColumn<qint64>("delta");
    QTest::addColumn<qint64>("duration");
    QTest::addColumn<qint64>("expected");
    QTest::addRow("forward") << qint64(1000) << qint64(5000) << qint64(10000) << qint64(6000);
    QTest::addRow("past the end") << qint64(8000) << qint64(5000) << qint64(10000) << qint64(10000);
    QTest::addRow("before the start") << qint64(1000) << qint64(-2000) << qint64(10000) << qint64(0);
    QTest::addRow("duration unknown") << qint64(1000) << qint64(5000) << qint64(0) << qint64(6000);
}

void tst_Media::stepped()
{
    QFETCH(qint64, pos);
    QFETCH(qint64, delta);
    QFETCH(qint64, duration);
    QFETCH(qint64, expected);
    QCOMPARE(steppedPosition(pos, delta, duration), expected);
}

void tst_Media::headerBytes()
{
    const QByteArray expected = QByteArray::fromHex(
        "52494646" "24000000" "57415645666d7420" "10000000" "0100" "0200" "44ac0000"
        "10b10200" "0400" "1000" "64617461" "00000000");
    QCOMPARE(wavHeader(0), expected);
    const QByteArray h = wavHeader(400);
    QCOMPARE(qFromLittleEndian<quint32>(h.constData() + 4), quint32(436));
    QCOMPARE(qFromLittleEndian<quint32>(h.constData() + 40), quint32(400));
}

void tst_Media::patchLengths()
{
    QByteArray b = wavHeader(0) + QByteArray(1000, '\x01');
    patchWavLengths(b);
    QCOMPARE(b.size(), 1044);
    QCOMPARE(qFromLittleEndian<quint32>(b.constData() + 4), quint32(1036));
    QCOMPARE(qFromLittleEndian<quint32>(b.constData() + 40), quint32(1000));
    QByteArray shortOne("RIFF");
    patchWavLengths(shortOne);
    QCOMPARE(shortOne, QByteArray("RIFF"));
}

void tst_Media::toneLength()
{
    const QByteArray w = toneWav(1000);
    QCOMPARE(w.size(), 44 + 176400);
    QCOMPARE(w.left(4), QByteArray("RIFF"));
}

namespace {
// The root mean square of 16-bit samples.
double rms(const QByteArray &pcm)
{
    const auto *s = reinterpret_cast<const qint16 *>(pcm.constData());
    const qsizetype n = pcm.size() / 2;
    double sum = 0;
    for (qsizetype i = 0; i < n; ++i)
        sum += double(s[i]) * s[i];
    return n ? std::sqrt(sum / double(n)) : 0.0;
}
} // namespace

void tst_Media::mp3DecodesToTheSamePcm_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("ms");
    QTest::addRow("stereo, 1.5 s") << 2 << 1500;
    QTest::addRow("mono, 0.7 s") << 1 << 700;
    QTest::addRow("stereo, under one frame") << 2 << 10;
}

void tst_Media::mp3DecodesToTheSamePcm()
{
    QFETCH(int, channels);
    QFETCH(int, ms);
    PcmFormat format;
    format.channels = quint16(channels);
    const QByteArray pcm = toneWav(ms, 440, format).mid(kWavHeaderSize);
    const QByteArray mp3 = encodeMp3(pcm, format);
    // MPEG-1 Layer III without CRC, 128 kbit/s, 44100 Hz; the first frame is the
    // information frame ("Info" for a constant bit rate) after the side information.
    QCOMPARE(quint8(mp3[0]), quint8(0xFF));
    QCOMPARE(quint8(mp3[1]), quint8(0xFB));
    QCOMPARE(quint8(mp3[2]) >> 4, 9);         // bit-rate index 9: 128 kbit/s
    QCOMPARE((quint8(mp3[2]) >> 2) & 3, 0);   // sampling index 0: 44100 Hz
    const int sideInfo = channels == 1 ? 17 : 32;
    QCOMPARE(mp3.mid(4 + sideInfo, 4), QByteArray("Info"));

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("t.mp3"));
    zant::saveWhole(path, mp3);
    const zant::test::DecodedMp3 d = zant::test::decodeMp3File(path);
    QVERIFY2(d.error.isEmpty(), qPrintable(d.error));
    QCOMPARE(d.version, 1);
    QCOMPARE(d.layer, 3);
    QCOMPARE(d.rate, 44100L);
    QCOMPARE(d.channels, channels);
    QCOMPARE(d.bitrate, 128);
    QVERIFY(!d.vbr);
    // The information frame takes the encoder's delay and padding off: exactly the
    // samples encoded come back, and they carry the tone.
    QCOMPARE(d.frames, qint64(pcm.size() / (2 * channels)));
    QVERIFY2(qAbs(rms(d.pcm) - rms(pcm)) < 0.15 * rms(pcm),
             qPrintable(QStringLiteral("%1 vs %2").arg(rms(d.pcm)).arg(rms(pcm))));
}

void tst_Media::mp3RefusesOtherSampleSizes()
{
    PcmFormat format;
    format.bitsPerSample = 8;
    QVERIFY_THROWS_EXCEPTION(zant::FormatError, encodeMp3(QByteArray(100, '\0'), format));
    format.bitsPerSample = 16;
    format.channels = 6;
    QVERIFY_THROWS_EXCEPTION(zant::FormatError, encodeMp3(QByteArray(120, '\0'), format));
}

void tst_Media::realRecorderWithoutDevice()
{
    if (hasAudioInput())
        QSKIP("this machine has an audio input; the refusal needs a machine without one");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("temp.mp3"));
    auto rec = makeAudioRecorder();
    QSignalSpy done(rec.get(), &AudioRecorder::finished);
    QVERIFY(!rec->start(file));
    QCOMPARE(rec->errorString(), QString::fromLatin1(kNoInputDevice));
    QVERIFY(!rec->isRecording());
    rec->stop(); // nothing runs: nothing happens
    QCOMPARE(done.count(), 0);
    QVERIFY(!QFile::exists(file));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

void tst_Media::realRecorderRecords()
{
    if (!hasAudioInput())
        QSKIP("no audio input device on this machine: real recording is not tested here");
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("answer.wav"));
    auto rec = makeAudioRecorder();
    QSignalSpy done(rec.get(), &AudioRecorder::finished);
    QSignalSpy failed(rec.get(), &AudioRecorder::failed);
    QVERIFY2(rec->start(file), qPrintable(rec->errorString()));
    QVERIFY(rec->isRecording());
    QTest::qWait(700);
    rec->stop();
    QTRY_VERIFY_WITH_TIMEOUT(done.count() + failed.count() > 0, 10000);
    QCOMPARE(done.count(), 1);
    QCOMPARE(zant::test::readBytes(file).left(4), QByteArray("RIFF"));
}

void tst_Media::fakeRecorderThroughMaker()
{
    FakeAudioRecorder *fake = nullptr;
    setAudioRecorderMaker([&] {
        auto r = std::make_unique<FakeAudioRecorder>();
        fake = r.get();
        return r;
    });
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("temp.mp3"));
    auto rec = makeAudioRecorder();
    setAudioRecorderMaker({});
    QVERIFY(fake);
    QSignalSpy done(rec.get(), &AudioRecorder::finished);
    QVERIFY(rec->start(file));
    QVERIFY(!rec->start(file)); // one at a time
    rec->stop();
    QCOMPARE(done.count(), 1);
    QCOMPARE(done.at(0).at(0).toString(), file);
    QCOMPARE(zant::test::readBytes(file), toneWav(500));
}

void tst_Media::fakeRecorderWithoutDevice()
{
    FakeAudioRecorder rec;
    rec.deviceAvailable = false;
    QVERIFY(!rec.start(QStringLiteral("/nonexistent/x.wav")));
    QCOMPARE(rec.errorString(), QString::fromLatin1(kNoInputDevice));
    QCOMPARE(rec.starts, 0);
}

void tst_Media::playbackOfGeneratedWav()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("tone 1.wav"));
    zant::test::touch(file, toneWav(2500));
    auto p = makePlayback();
    QSignalSpy dur(p.get(), &Playback::durationChanged);
    QSignalSpy err(p.get(), &Playback::errorOccurred);
    QSignalSpy playing(p.get(), &Playback::playingChanged);
    p->setSource(file);
    p->setVolume(0.0f);
    p->play();
    QTRY_VERIFY_WITH_TIMEOUT(p->duration() > 0 || err.count() > 0, 10000);
    if (err.count() > 0)
        QSKIP("the media backend cannot play a WAV file on this machine (no audio output)");
    QCOMPARE(p->duration(), qint64(2500));
    QTRY_VERIFY(p->isPlaying());
    QCOMPARE(playing.first().at(0).toBool(), true);
    p->setRate(1.5);
    QCOMPARE(p->rate(), 1.5);
    QTRY_VERIFY_WITH_TIMEOUT(p->position() > 0, 5000);
    p->pause();
    QTRY_VERIFY(!p->isPlaying());
    p->setPosition(1000);
    QTRY_COMPARE(p->position(), qint64(1000));
    p->stepBy(5000);
    QTRY_COMPARE(p->position(), qint64(2500));
    p->stepBy(-2000);
    QTRY_COMPARE(p->position(), qint64(500));
}

void tst_Media::playbackOfMissingFile()
{
    QTemporaryDir dir;
    auto p = makePlayback();
    QSignalSpy err(p.get(), &Playback::errorOccurred);
    p->setSource(dir.filePath(QStringLiteral("missing.wav")));
    p->play();
    QTRY_VERIFY_WITH_TIMEOUT(err.count() > 0, 10000);
    QCOMPARE(err.first().at(0).value<MediaError>(), MediaError::SourceNotSupported);
    QTRY_VERIFY(!p->isPlaying());
}

void tst_Media::fakePlaybackThroughMaker()
{
    setPlaybackMaker([] { return std::make_unique<FakePlayback>(); });
    auto p = makePlayback();
    setPlaybackMaker({});
    auto *fake = qobject_cast<FakePlayback *>(p.get());
    QVERIFY(fake);
    QSignalSpy dur(p.get(), &Playback::durationChanged);
    fake->setSource(QStringLiteral("/x.wav"));
    fake->loaded(10000);
    QCOMPARE(dur.count(), 1);
    fake->tick(9000);
    fake->stepBy(5000);
    QCOMPARE(fake->position(), qint64(10000));
}

QTEST_MAIN(tst_Media)
#include "tst_media.moc"
