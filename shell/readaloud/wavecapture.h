#pragma once
// The recording of the read-aloud window: a capture device list with one running
// recording at a time (CaptureDevices), and the WAV buffer that the recording
// fills behind its 44-byte header (WaveRecording). No widgets.

#include <QByteArray>
#include <QMutex>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace zant::readaloud {

// Where the samples come from: 44100 Hz, 2 channels, 16-bit signed little-endian
// PCM, interleaved, delivered in blocks to the sink of start().
class CaptureDevices {
public:
    using Sink = std::function<void(const char *data, qint64 length)>;
    virtual ~CaptureDevices() = default;
    // The names of the recording devices, index 0 first.
    virtual QStringList deviceNames() = 0;
    // Releases the current device (ending a recording on it), then makes device
    // index (-1: the default) current. False when that device cannot be used.
    virtual bool init(int index) = 0;
    // Releases the current device and any recording running on it.
    virtual void release() = 0;
    // Starts recording on the current device; the handle (never 0 or 1), or 0 on
    // failure.
    virtual quint32 start(Sink sink) = 0;
    // False when the recording is stopped or the handle is not valid.
    virtual bool isActive(quint32 handle) = 0;
    // Stops that recording; no block is delivered for it afterwards.
    virtual void stop(quint32 handle) = 0;
};

// The devices of Qt Multimedia (QMediaDevices::audioInputs, QAudioSource).
std::unique_ptr<CaptureDevices> makeQtCaptureDevices();

// The recording state: the WAV buffer, the running recording (rchan; 1 is the
// marker of a recording that a device change could not restart) and the check that
// the finished buffer is a playable file (chan). Samples may arrive on another
// thread: every access to the buffer holds its mutex.
class WaveRecording {
public:
    static constexpr quint32 kMarker = 1;
    explicit WaveRecording(CaptureDevices &devices) : m_devices(devices) {}

    enum class Start { NoDevice, Started, Failed };
    // A new buffer with a fresh header, then a recording on the current device.
    // deviceSelected: an item of the device list is selected. Failed empties the
    // buffer again.
    Start start(bool deviceSelected);
    // Stops the recording and sets the header's lengths; true when the finished
    // buffer is accepted as a playable WAV file.
    bool stop();
    // Whether the recording (rchan) is running.
    bool isActive() const;

    enum class DeviceChange { Switched, InitFailed, Restarted, RestartFailed };
    // Makes device index current; a running recording goes on on it, appending to
    // the same buffer (RestartFailed leaves the marker).
    DeviceChange changeDevice(int index);
    // The 200 ms check: a recording that ended by itself is stopped. Returns the
    // result of stop() when it ran, nothing otherwise.
    std::optional<bool> tick();

    quint32 rchan() const { return m_rchan; }
    quint32 chan() const { return m_chan; }
    // A copy of the buffer, taken under the lock.
    QByteArray bytes() const;
    // Appends a block of samples (the capture sink).
    void append(const char *data, qint64 length);

private:
    CaptureDevices &m_devices;
    mutable QMutex m_mutex;
    QByteArray m_wave;
    quint32 m_rchan = 0;
    quint32 m_chan = 0;
};

// Whether bytes are a WAV file a player accepts: RIFF/WAVE, a PCM "fmt " chunk and
// a "data" chunk whose length fits the bytes.
bool isPlayableWav(const QByteArray &bytes);

} // namespace zant::readaloud
