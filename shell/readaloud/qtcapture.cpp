// The capture devices of Qt Multimedia: one QAudioSource at a time on the chosen
// input, writing 44100 Hz stereo 16-bit PCM into a device that hands each block to
// the recording's sink.

#include "wavecapture.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QIODevice>
#include <QMediaDevices>

namespace zant::readaloud {

namespace {

// Receives what the audio source writes and passes it to the sink.
class SinkDevice final : public QIODevice {
public:
    explicit SinkDevice(CaptureDevices::Sink sink) : m_sink(std::move(sink)) {}
    // Cuts the link to the recording; blocks written after this are swallowed.
    void drop() { m_sink = nullptr; }

protected:
    // The device is write-only, so a read reports an error.
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 length) override
    {
        if (m_sink)
            m_sink(data, length);
        // The whole length is reported as taken even without a sink, so the audio source never
        // sees a short write.
        return length;
    }

private:
    CaptureDevices::Sink m_sink;
};

// Call init() to choose an input, then start(); stop() ends a recording but keeps the input for
// the next start(), while release() forgets it too.
class QtCaptureDevices final : public CaptureDevices {
public:
    ~QtCaptureDevices() override { release(); }

    // A name's place in this list is the index that init() takes.
    QStringList deviceNames() override
    {
        QStringList names;
        for (const QAudioDevice &d : QMediaDevices::audioInputs())
            names << d.description();
        return names;
    }

    bool init(int index) override
    {
        // The old input goes first, so after a failed init() there is none and start() returns 0.
        release();
        const QList<QAudioDevice> inputs = QMediaDevices::audioInputs();
        // A negative index means the system's default input. An index past the end gives a null
        // device: with two inputs, index 2 fails.
        QAudioDevice d = index < 0 ? QMediaDevices::defaultAudioInput()
                                   : (index < inputs.size() ? inputs.at(index) : QAudioDevice());
        if (d.isNull())
            return false;
        m_device = d;
        return true;
    }

    void release() override
    {
        endRecording();
        m_device = QAudioDevice();
    }

    quint32 start(Sink sink) override
    {
        endRecording();
        if (m_device.isNull())
            return 0;
        QAudioFormat f;
        f.setSampleRate(44100);
        f.setChannelCount(2);
        f.setSampleFormat(QAudioFormat::Int16);
        if (!m_device.isFormatSupported(f))
            return 0;
        m_source = std::make_unique<QAudioSource>(m_device, f);
        m_sink = std::make_unique<SinkDevice>(std::move(sink));
        // The device must be open before the source starts, or its writes would be refused.
        m_sink->open(QIODevice::WriteOnly);
        m_source->start(m_sink.get());
        if (m_source->error() != QAudio::NoError) {
            endRecording();
            return 0;
        }
        // Each recording gets a new number, the first being 2, so an old handle does not match a
        // later recording.
        m_handle = ++m_lastHandle;
        return m_handle;
    }

    bool isActive(quint32 handle) override
    {
        if (handle == 0 || handle != m_handle || !m_source)
            return false;
        // An idle or suspended source still counts as active; only a stopped or failed one does
        // not.
        return m_source->error() == QAudio::NoError && m_source->state() != QAudio::StoppedState;
    }

    void stop(quint32 handle) override
    {
        // A handle from an earlier recording is ignored and cannot end the current one.
        if (handle != 0 && handle == m_handle)
            endRecording();
    }

private:
    void endRecording()
    {
        // The source stops first and is destroyed before the sink, because it holds a plain
        // pointer to it.
        if (m_source)
            m_source->stop();
        if (m_sink)
            m_sink->drop();
        m_source.reset();
        m_sink.reset();
        m_handle = 0;
    }

    QAudioDevice m_device;
    std::unique_ptr<QAudioSource> m_source;
    std::unique_ptr<SinkDevice> m_sink;
    quint32 m_handle = 0;
    quint32 m_lastHandle = 1; // 1 is the marker of the window, never a handle
};

} // namespace

std::unique_ptr<CaptureDevices> makeQtCaptureDevices()
{
    return std::make_unique<QtCaptureDevices>();
}

} // namespace zant::readaloud
