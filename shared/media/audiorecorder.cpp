#include "audiorecorder.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>
#include <QUuid>
#include <cstdio>

namespace zant::media {

namespace {

// The recorder on Qt Multimedia: a capture session with the default audio input
// and a media recorder that writes PCM WAVE.
class QtAudioRecorder final : public AudioRecorder {
public:
    QtAudioRecorder()
    {
        m_session.setRecorder(&m_recorder);
        connect(&m_recorder, &QMediaRecorder::recorderStateChanged, this,
                [this](QMediaRecorder::RecorderState s) {
                    if (s == QMediaRecorder::StoppedState)
                        complete();
                });
        connect(&m_recorder, &QMediaRecorder::errorOccurred, this,
                [this](QMediaRecorder::Error, const QString &text) {
                    setErrorString(text.isEmpty() ? QStringLiteral("Recording failed") : text);
                    m_failedText = errorString();
                });
    }
    ~QtAudioRecorder() override
    {
        if (m_running) {
            m_running = false;
            m_recorder.stop();
        }
        if (!m_temp.isEmpty())
            QFile::remove(m_temp);
    }

    bool start(const QString &file) override
    {
        setErrorString({});
        if (m_running) {
            setErrorString(QStringLiteral("A recording is already running"));
            return false;
        }
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull()) {
            setErrorString(QString::fromLatin1(kNoInputDevice));
            return false;
        }
        const QFileInfo target(file);
        if (!target.absoluteDir().exists()) {
            setErrorString(QStringLiteral("The folder of %1 does not exist").arg(file));
            return false;
        }
        m_input = std::make_unique<QAudioInput>(device);
        m_session.setAudioInput(m_input.get());
        QMediaFormat format(QMediaFormat::Wave);
        format.setAudioCodec(QMediaFormat::AudioCodec::Wave);
        m_recorder.setMediaFormat(format);
        m_target = target.absoluteFilePath();
        m_temp = target.absoluteDir().filePath(
            QStringLiteral(".%1.%2.wav")
                .arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
        m_recorder.setOutputLocation(QUrl::fromLocalFile(m_temp));
        m_failedText.clear();
        m_running = true;
        m_recorder.record();
        if (m_recorder.error() != QMediaRecorder::NoError) {
            m_running = false;
            setErrorString(m_recorder.errorString());
            QFile::remove(m_temp);
            m_temp.clear();
            return false;
        }
        return true;
    }

    void stop() override
    {
        if (!m_running)
            return;
        m_recorder.stop();
        if (m_recorder.recorderState() == QMediaRecorder::StoppedState)
            complete();
    }

    bool isRecording() const override { return m_running; }
    qint64 durationMs() const override { return m_recorder.duration(); }

private:
    // The recorder stopped (asked or not): move the temporary file into place.
    void complete()
    {
        if (!m_running)
            return;
        m_running = false;
        const QString temp = m_recorder.actualLocation().isLocalFile()
            ? m_recorder.actualLocation().toLocalFile()
            : m_temp;
        const QString target = m_target;
        m_temp.clear();
        if (!m_failedText.isEmpty() || !QFileInfo(temp).isFile() || QFileInfo(temp).size() == 0) {
            QFile::remove(temp);
            Q_EMIT failed(m_failedText.isEmpty() ? QStringLiteral("Nothing was recorded")
                                                 : m_failedText);
            return;
        }
        // rename() replaces the target in one step on the same file system.
        if (std::rename(QFile::encodeName(temp).constData(),
                        QFile::encodeName(target).constData()) != 0) {
            QFile::remove(temp);
            setErrorString(QStringLiteral("Cannot write %1").arg(target));
            Q_EMIT failed(errorString());
            return;
        }
        Q_EMIT finished(target);
    }

    QMediaCaptureSession m_session;
    QMediaRecorder m_recorder;
    std::unique_ptr<QAudioInput> m_input;
    QString m_target, m_temp, m_failedText;
    bool m_running = false;
};

std::function<std::unique_ptr<AudioRecorder>()> &maker()
{
    static std::function<std::unique_ptr<AudioRecorder>()> m;
    return m;
}

} // namespace

bool hasAudioInput()
{
    return !QMediaDevices::defaultAudioInput().isNull();
}

std::unique_ptr<AudioRecorder> makeAudioRecorder()
{
    if (maker())
        return maker()();
    return std::make_unique<QtAudioRecorder>();
}

void setAudioRecorderMaker(std::function<std::unique_ptr<AudioRecorder>()> m)
{
    maker() = std::move(m);
}

} // namespace zant::media
