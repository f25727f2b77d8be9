#pragma once
// The formula editor control of the formula editor window: the formula edited as it
// looks in the formula-input field (MathLive, with its virtual keyboards), a scale,
// and an asynchronous capture of the formula as the field draws it. A capture is
// drawn by an off-screen browser with MathLive's static renderer, so it works
// whether or not the window is on screen.

#include <QImage>
#include <QWidget>

class QLabel;

namespace zant::formula {
class FormulaBrowser;
}
namespace zant::mathinput {
class MathFieldView;
}

class TMathEditor : public QWidget {
    Q_OBJECT
public:
    explicit TMathEditor(QWidget *parent = nullptr);
    ~TMathEditor() override;

    // The formula (LaTeX).
    QString Math() const;
    void setMath(const QString &latex);

    // The drawing scale of the field and of every later capture.
    double scale() const;
    void setScale(double scale);
    static constexpr double kMinScale = 0.25;
    static constexpr double kMaxScale = 5.0;
    // The bound on drawing one capture.
    static constexpr int kCaptureMs = 30000;

    // Asks for a picture of the formula as drawn; returns at once. The picture
    // arrives later through captureScreenShot (or captureFailed). Returns the
    // request's number: the first capture with servedRequest() at or above it
    // draws the formula as it stood when it was asked for, or later.
    quint64 CaptureScreenShot();
    // The newest request that the capture just delivered (or failed) served.
    quint64 servedRequest() const { return m_served; }

    // Shows or hides the virtual keyboards.
    void setKeyboardVisible(bool visible);

    // Why the formula cannot be read or drawn (empty when it can).
    QString errorText() const;
    // True while no capture waits.
    bool isIdle() const { return !m_running && m_served == m_requested; }

    zant::mathinput::MathFieldView *field() const { return m_field; }

Q_SIGNALS:
    // The formula was committed: Enter or leaving the field after a change, or setMath.
    void changed();
    // A capture completed: the picture of the formula as the control draws it.
    void captureScreenShot(const QImage &picture);
    // A capture could not be drawn in time; why.
    void captureFailed(const QString &reason);

private:
    zant::formula::FormulaBrowser *browser();
    void pump();
    void showStatus();

    zant::mathinput::MathFieldView *m_field = nullptr;
    QLabel *m_status = nullptr;
    zant::formula::FormulaBrowser *m_browser = nullptr;
    QString m_captureError;
    bool m_running = false;
    quint64 m_requested = 0; // the newest request
    quint64 m_served = 0;    // the newest request a finished capture served
};
