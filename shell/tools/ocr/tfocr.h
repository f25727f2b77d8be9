#pragma once
// The text recognition window: a picture loaded from a file or pasted from the
// clipboard is recognised (English and Romanian) on a worker thread while the
// window follows the progress; the text lands in the memo.

#include <QImage>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSplitter;

namespace zant::shell {
class OcrComponent;
}

class TFOCR : public QWidget {
    Q_OBJECT
public:
    explicit TFOCR(QWidget *parent = nullptr);

    QWidget *Panel1 = nullptr;
    QPushButton *LoadImage = nullptr;
    QPushButton *StartOCR = nullptr;
    QLabel *ResultLabel = nullptr;
    QLabel *ProgressLabel = nullptr;
    QProgressBar *ProgressBar1 = nullptr;
    QSplitter *Splitter1 = nullptr;
    QLabel *ImageControl1 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    zant::shell::OcrComponent *TMSFNCWXOCR1 = nullptr;

    // The picture of ImageControl1.
    QImage picture() const { return m_picture; }
    void setPicture(const QImage &picture);

    void LoadImageClick();
    void ImageControl1DblClick();
    void StartOCRClick();
    void TMSFNCWXOCR1ProgressOCR(const QString &status, double fraction);
    void TMSFNCWXOCR1FinishOCR(const QString &text, double confidence);
    void TMSFNCWXOCR1OCRError(const QString &error);

    static QString openFilter();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void showPicture();
    QImage m_picture;
};

extern QPointer<TFOCR> FOCR;

namespace zant::kit {
class KindRegistry;
}
// Installs the text recognition window for the "OCR" button's registry entry.
void zantRegisterOcr(zant::kit::KindRegistry &r);
