/*
 * Shows a picture beside a text editor and turns the picture into text. A file or the clipboard
 * supplies the image, which stays at full size in m_picture while the label gets a copy reduced to
 * fit. Starting a recognition encodes m_picture as PNG and hands the bytes to the OcrComponent,
 * which returns at once; progress, text or an error come back later through its signals.
 */
#include "tfocr.h"

#include "ocrengine.h"

#include "shared/core/errors.h"
#include "shared/kit/kindregistry.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QDir>
#include <QEvent>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

using zant::named;

// A QPointer turns null by itself when the window is destroyed, so test it before use.
QPointer<TFOCR> FOCR;

TFOCR::TFOCR(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TFOCR"));
    buildForm();
}

void TFOCR::buildForm()
{
    setWindowTitle(QStringLiteral("TMS FNC WX OCR Demo"));
    resize(1056, 714);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    Panel1 = named<QWidget>("Panel1", this);
    Panel1->setFixedHeight(69);
    auto *panel = new QVBoxLayout(Panel1);
    panel->setContentsMargins(8, 6, 8, 4);
    auto *row = new QHBoxLayout;
    LoadImage = named<QPushButton>("LoadImage", QStringLiteral("Load Image"), Panel1);
    StartOCR = named<QPushButton>("StartOCR", QStringLiteral("Start OCR"), Panel1);
    ResultLabel = named<QLabel>("ResultLabel", QStringLiteral(" "), Panel1);
    ProgressLabel = named<QLabel>("ProgressLabel", QStringLiteral("xxx"), Panel1);
    row->addWidget(LoadImage);
    row->addWidget(StartOCR);
    row->addSpacing(16);
    row->addWidget(ResultLabel, 1);
    row->addWidget(ProgressLabel, 1);
    panel->addLayout(row);
    ProgressBar1 = named<QProgressBar>("ProgressBar1", Panel1);
    // The range matches the progress handler, which turns a fraction of 0 to 1 into 0 to 100.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);
    ProgressBar1->setFixedHeight(12);
    panel->addWidget(ProgressBar1);
    outer->addWidget(Panel1);

    Splitter1 = named<QSplitter>("Splitter1", Qt::Horizontal, this);
    ImageControl1 = named<QLabel>("ImageControl1");
    ImageControl1->setAlignment(Qt::AlignCenter);
    // An explicit minimum overrides the size hint a QLabel takes from its pixmap; without it the
    // splitter could not make this pane smaller than the picture shown.
    ImageControl1->setMinimumSize(1, 1);
    ImageControl1->setBackgroundRole(QPalette::Base);
    ImageControl1->setAutoFillBackground(true);
    Memo1 = named<QPlainTextEdit>("Memo1");
    QFont memoFont = Memo1->font();
    memoFont.setPixelSize(14);
    Memo1->setFont(memoFont);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Splitter1->addWidget(ImageControl1);
    Splitter1->addWidget(Memo1);
    // The panes start at 517 and 1056 - 517 = 539; QSplitter treats these as proportions of the
    // width it really has.
    Splitter1->setSizes({517, 1056 - 517});
    outer->addWidget(Splitter1, 1);

    // As a child of the window the component is destroyed with it, which cancels running
    // recognitions and waits for them.
    TMSFNCWXOCR1 = named<zant::shell::OcrComponent>("TMSFNCWXOCR1", this);

    connect(LoadImage, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { LoadImageClick(); }); });
    connect(StartOCR, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { StartOCRClick(); }); });
    connect(TMSFNCWXOCR1, &zant::shell::OcrComponent::progressOCR, this,
            [this](const QString &s, double f) { zant::guarded(this, [&] { TMSFNCWXOCR1ProgressOCR(s, f); }); });
    connect(TMSFNCWXOCR1, &zant::shell::OcrComponent::finishOCR, this,
            [this](const QString &t, double c) { zant::guarded(this, [&] { TMSFNCWXOCR1FinishOCR(t, c); }); });
    connect(TMSFNCWXOCR1, &zant::shell::OcrComponent::errorOCR, this,
            [this](const QString &e) { zant::guarded(this, [&] { TMSFNCWXOCR1OCRError(e); }); });
    // A QLabel has no double click signal, so eventFilter() catches that event, and the resize
    // that calls for a new fit.
    ImageControl1->installEventFilter(this);
}

QString TFOCR::openFilter()
{
    return QStringLiteral("Image|*.png;*.jpg;*.jpeg|All files|*.*");
}

void TFOCR::setPicture(const QImage &picture)
{
    m_picture = picture;
    showPicture();
}

// Scales from m_picture each time, never from the pixmap on show, so repeated resizing does not
// add up losses.
void TFOCR::showPicture()
{
    if (m_picture.isNull()) {
        ImageControl1->clear();
        return;
    }
    // The whole picture, fitted into the control.
    const QSize box = ImageControl1->size();
    QImage shown = m_picture;
    // Only shrinks: in a box of 500 x 600 a picture of 1000 x 800 becomes 500 x 400, while one of
    // 200 x 100 keeps its size and is centred.
    if (shown.width() > box.width() || shown.height() > box.height())
        shown = shown.scaled(box, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    ImageControl1->setPixmap(QPixmap::fromImage(shown));
}

void TFOCR::LoadImageClick()
{
    zant::FileDialogRequest request;
    request.kind = zant::FileDialogKind::Open;
    request.directory = QDir::currentPath();
    request.filter = openFilter();
    const QString file = zant::askOpenFileName(this, request);
    if (file.isEmpty())
        return;
    QImageReader reader(file);
    const QImage image = reader.read();
    // Throwing before setPicture() leaves the earlier picture in place when the file cannot be
    // read.
    if (image.isNull())
        throw zant::IoError(QStringLiteral("Cannot load the picture %1: %2").arg(QDir::toNativeSeparators(file),
                                                                              reader.errorString()));
    setPicture(image);
}

void TFOCR::ImageControl1DblClick()
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    if (!data || !data->hasImage())
        return;
    const QImage image = qvariant_cast<QImage>(data->imageData());
    // copy() gives the window pixels of its own, not shared with the clipboard's image.
    if (!image.isNull())
        setPicture(image.copy());
}

void TFOCR::StartOCRClick()
{
    // Empties the memo first, so text of an earlier picture does not stand there during the run or
    // after an error.
    Memo1->clear();
    QByteArray bytes;
    // Without a picture `bytes` stays empty and is passed on all the same; no message is raised
    // here for that case.
    if (!m_picture.isNull()) {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        m_picture.save(&buffer, "PNG");
    }
    TMSFNCWXOCR1->RecognizeBytes(bytes, QStringLiteral("ImageControl"));
}

void TFOCR::TMSFNCWXOCR1ProgressOCR(const QString &status, double fraction)
{
    ProgressLabel->setText(status + QStringLiteral(": "));
    // Rounds because a product can fall just short: 0.29 * 100 is 28.999... in floating point,
    // which truncation would show as 28.
    ProgressBar1->setValue(qRound(fraction * 100));
}

void TFOCR::TMSFNCWXOCR1FinishOCR(const QString &text, double confidence)
{
    Memo1->setPlainText(text);
    ResultLabel->setText(zant::shell::confidenceLabel(confidence));
}

void TFOCR::TMSFNCWXOCR1OCRError(const QString &error)
{
    ProgressLabel->setText(error);
    ProgressBar1->setValue(0);
}

bool TFOCR::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ImageControl1) {
        if (event->type() == QEvent::MouseButtonDblClick) {
            zant::guarded(this, [&] { ImageControl1DblClick(); });
            return true;
        }
        // The label already has its new size when this event arrives, so showPicture() can read
        // it; the event then goes on to the normal handling.
        if (event->type() == QEvent::Resize)
            showPicture();
    }
    return QWidget::eventFilter(watched, event);
}

void zantRegisterOcr(zant::kit::KindRegistry &r)
{
    r.setWindow(QStringLiteral("Button13"), zant::kit::newWindowInto(FOCR), [](QWidget *w) {
        // The window lives until the program ends: closing it only hides it.
        w->setAttribute(Qt::WA_DeleteOnClose, false);
    });
}
