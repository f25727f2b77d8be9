#pragma once
// Recording sound from an audio input into a file. Windows ask makeAudioRecorder()
// for a recorder; tests install a maker that returns a FakeAudioRecorder (fakes.h),
// so nothing needs a microphone.

#include <QObject>
#include <QString>
#include <functional>
#include <memory>

namespace zant::media {

// The error text of start() when the machine has no audio input.
inline constexpr const char *kNoInputDevice = "No default audio input device";

// One recording at a time into a file. The file is written whole: the sound goes
// into a temporary file beside it, which replaces the target only when the
// recording completes; a failed or refused recording leaves the target as it was.
class AudioRecorder : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Starts recording into file. Returns false, with errorString() set and
    // nothing written, when no input device exists (kNoInputDevice), a recording
    // already runs, or the recorder refuses. Never blocks.
    virtual bool start(const QString &file) = 0;
    // Ends a running recording; finished(file) or failed(message) follows, possibly
    // before stop() returns. Without a running recording it does nothing.
    virtual void stop() = 0;
    virtual bool isRecording() const = 0;
    // Milliseconds recorded so far by the running (or last) recording.
    virtual qint64 durationMs() const = 0;

    QString errorString() const { return m_error; }

Q_SIGNALS:
    // The target file now holds the complete recording.
    void finished(const QString &file);
    // The recording ended without a file; the target was not touched.
    void failed(const QString &message);

protected:
    void setErrorString(const QString &e) { m_error = e; }

private:
    QString m_error;
};

// Whether the machine has a default audio input.
bool hasAudioInput();

// A new recorder: the real one on the default input, or what the installed maker
// returns.
std::unique_ptr<AudioRecorder> makeAudioRecorder();
// Tests replace the maker; an empty function restores the real recorder.
void setAudioRecorderMaker(std::function<std::unique_ptr<AudioRecorder>()> maker);

} // namespace zant::media
