#pragma once
// TFDictelCreator: the teacher's editor of dictation packages: two recordings chosen
// and listened to, the reference text written and formatted, the package saved back
// or under a new name.

#include "shared/archive/workfolder.h"
#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSlider;
class QTimer;
class QToolButton;

namespace zant {
class RichEditor;
}
namespace zant::kit {
class FormatToolBar;
}
namespace zant::tables {
class MediaTrack;
}

class TFDictelCreator : public QWidget, public zant::kit::QuizCreator {
    Q_OBJECT
public:
    explicit TFDictelCreator(QWidget *parent = nullptr);
    ~TFDictelCreator() override;

    QLineEdit *pathBox() override { return Edit1; }
    void pathBoxDoubleClicked(QObject *sender) override;
    std::optional<SavedForm> savedForm() override;

    QString ApInDir;
    QString numearh;
    QString fmp3_1, fmp3_2;
    // The window's own folder under "Temp" that its packages are unpacked into and
    // the text of a save is written into.
    zant::PackageFolder workDir;

    QPushButton *Button8 = nullptr;  // Încărcare1 *.mp3
    QPushButton *Button10 = nullptr; // Încărcare2 *.mp3
    QToolButton *PauseButton = nullptr; // Play1
    QToolButton *SpeedButton1 = nullptr; // Play2
    QPushButton *Button2 = nullptr; // Stop
    QPushButton *Button1 = nullptr; // <3s
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QSlider *TrackBar1 = nullptr;
    QSlider *VolumeTrack = nullptr;
    zant::kit::FormatToolBar *ftbar = nullptr;
    zant::RichEditor *red1 = nullptr;
    zant::RichEditor *red2 = nullptr;
    QPushButton *Button7 = nullptr; // Încărcare *.zdtl
    QPushButton *Button6 = nullptr; // Save As
    QPushButton *Button4 = nullptr; // Save ZANT
    QPushButton *Button3 = nullptr; // Help
    QLineEdit *Edit1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPlainTextEdit *Memo2 = nullptr;
    QTimer *Timer1 = nullptr;

    zant::tables::MediaTrack *media() const { return m_media; }

    void chooseRecording(bool first);
    void Button7Click();
    void Button6Click();
    void Button4Click();
    void PlayClick(bool first);
    void Timer1Timer();

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void buildForm();
    void setUpRecording(const QString &file);
    void load(const QString &package);
    // The packing list for a save: the text written into the work folder under the
    // name the first recording gives it.
    QStringList prepareSave();

    zant::tables::MediaTrack *m_media = nullptr;
    QString m_saveName;
};

extern QPointer<TFDictelCreator> FDictelCreator;
