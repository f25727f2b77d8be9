#pragma once
// The formula editor control of the formula editor window: a LaTeX line typed or
// filled from virtual keyboards, a picture of the formula typeset by the local
// MathJax, a scale, and an asynchronous capture of that picture. The formula is
// typeset by an off-screen formula browser, so a capture works whether or not
// the window is on screen.

#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QScrollArea;
class QTabWidget;
class QToolButton;

namespace zant::formula {
class FormulaBrowser;
}

class TMathEditor : public QWidget {
    Q_OBJECT
public:
    explicit TMathEditor(QWidget *parent = nullptr);
    ~TMathEditor() override;

    // The formula (LaTeX).
    QString Math() const;
    void setMath(const QString &latex);

    // The drawing scale; every later picture and capture is drawn at this scale.
    double scale() const { return m_scale; }
    void setScale(double scale);
    static constexpr double kMinScale = 0.25;
    static constexpr double kMaxScale = 5.0;

    // Asks for a picture of the formula as shown; returns at once. The picture
    // arrives later through captureScreenShot.
    void CaptureScreenShot();

    // Shows or hides the virtual keyboards.
    void setKeyboardVisible(bool visible);

    // The text that reports a formula MathJax could not read (empty when none).
    QString errorText() const;
    // The last picture typeset (the preview).
    QImage picture() const { return m_picture; }
    // True while nothing is waiting to be typeset.
    bool isIdle() const { return !m_running && !m_previewWanted && m_captures == 0; }

    QLineEdit *source() const { return m_source; }

Q_SIGNALS:
    // The formula was committed: Enter, a key of a virtual keyboard, or setMath.
    void changed();
    // A capture completed: the picture of the formula as the control draws it.
    void captureScreenShot(const QImage &picture);
    // A typesetting pass finished (preview or capture).
    void typeset();

protected:
    void showEvent(QShowEvent *event) override;

private:
    zant::formula::FormulaBrowser *browser();
    void applyScale();
    void schedulePreview();
    void pump();
    void insertLatex(const QString &latex);
    void checkTexError();

    QLineEdit *m_source = nullptr;
    QToolButton *m_keyboardButton = nullptr;
    QTabWidget *m_keyboards = nullptr;
    QScrollArea *m_scroll = nullptr;
    QLabel *m_preview = nullptr;
    QLabel *m_status = nullptr;
    QTimer *m_previewTimer = nullptr;
    zant::formula::FormulaBrowser *m_browser = nullptr;
    QImage m_picture;
    double m_scale = 1.0;
    bool m_running = false;
    bool m_previewWanted = false;
    int m_captures = 0;
};
