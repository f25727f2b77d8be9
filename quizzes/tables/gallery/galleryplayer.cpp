/*
 * Shows pictures in a window, either one picture file or a gallery package walked with two arrows.
 * Loading a package keeps the encoded bytes of its pictures in m_encoded beside an equally long
 * list BC of empty images; picture() fills an entry of BC when it is first needed and drops its
 * bytes. A newly shown picture, a zoom change and a resize all go through layoutPicture, which
 * places the controls and scales m_shown. The zoom factor is held in the run state, not in the
 * window.
 */
#include "quizzes/tables/gallery/galleryplayer.h"

#include "shared/archive/workfolder.h"
#include "quizzes/tables/gallery/galleryformat.h"
#include "shared/core/errors.h"
#include "shared/kit/kitcore.h"
#include "shared/kit/windowkit.h"
#include "shared/ui/messages.h"
#include "shared/ui/screen.h"

#include <QDir>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>

using namespace zant;
using namespace zant::tables;

QPointer<TFGLImage> FGLImage;

namespace {

constexpr int kBarHeight = 25;
constexpr QSize kImageSize(590, 332);

// Marked as never returning, so callers can use the image or file straight after their check.
[[noreturn]] void unreadable(const QString &name)
{
    throw IoError(QStringLiteral("Imaginea %1 nu poate fi citită.").arg(name));
}

QImage decodePicture(const QByteArray &bytes, const QString &name)
{
    // The buffer is not opened here: QImageReader opens a closed device itself. The format hint
    // comes from the name's suffix, as the bytes carry no name.
    QBuffer buf;
    buf.setData(bytes);
    QImageReader reader(&buf, QFileInfo(name).suffix().toLatin1());
    const QImage img = reader.read();
    if (img.isNull())
        unreadable(name);
    return img;
}

QImage readPicture(const QString &path)
{
    QImage img(path);
    if (img.isNull())
        unreadable(QFileInfo(path).fileName());
    return img;
}

// The bytes of a picture of the package, checked to be a picture (its header read,
// nothing decoded): a gallery decodes each picture when it is first shown.
QByteArray encodedPicture(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        unreadable(QFileInfo(path).fileName());
    QByteArray bytes = f.readAll();
    QBuffer buf(&bytes);
    QImageReader reader(&buf, QFileInfo(path).suffix().toLatin1());
    // A format that cannot tell its size without decoding is refused here as well.
    if (!reader.canRead() || !reader.size().isValid())
        unreadable(QFileInfo(path).fileName());
    return bytes;
}

} // namespace

TFGLImage::TFGLImage(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FGLImage"));
    setWindowTitle(QStringLiteral("Image Viewer"));
    // Qt holds back the resize event of a window not yet shown, so layoutPicture does not run here
    // while the child pointers are still null.
    resize(1014, 480);
    setAutoFillBackground(true);
    ScrollBar1 = new QScrollBar(Qt::Horizontal, this);
    ScrollBar1->setObjectName(QStringLiteral("ScrollBar1"));
    ScrollBar1->setRange(0, 100);
    ScrollBar1->setValue(50);
    ScrollBar1->setToolTip(QStringLiteral("Zoom"));
    Label1 = new QLabel(QStringLiteral("<  <  <   Z o o m                    B a r   >  >  >  "), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont f = Label1->font();
    f.setPixelSize(22);
    Label1->setFont(f);
    Label1->setStyleSheet(QStringLiteral("color: #0000FF;"));
    Label1->setAlignment(Qt::AlignCenter);
    // The label has the same geometry as the scroll bar and lies above it, being created later;
    // without this attribute it would take the clicks and drags meant for the bar.
    Label1->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto *fade = new QGraphicsOpacityEffect(Label1);
    fade->setOpacity(0.45);
    Label1->setGraphicsEffect(fade);
    Image1 = new QToolButton(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setArrowType(Qt::LeftArrow);
    Image2 = new QToolButton(this);
    Image2->setObjectName(QStringLiteral("Image2"));
    Image2->setArrowType(Qt::RightArrow);
    Image = new QLabel(this);
    Image->setObjectName(QStringLiteral("Image"));
    Image->setAlignment(Qt::AlignCenter);
    Memo2 = new QPlainTextEdit(this);
    Memo2->setObjectName(QStringLiteral("Memo2"));
    Button3 = new QPushButton(QStringLiteral("ÎncărcareGalerie"), this);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button2 = new QPushButton(QStringLiteral("Button2"), this);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button2->hide();
    Button3->hide();
    // Memo2 stays hidden but is still needed: next() counts its lines to find the last picture.
    Memo2->hide();
    // Agrees with the bar's start value, as 50 / 50 squared is 1.0. The bar was set before its
    // signal is connected below, so zoomTo has not run.
    kit::runState<GalleryRunState>().z = 1.0;

    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Image1, &QToolButton::clicked, this, [this] { previous(); });
    connect(Image2, &QToolButton::clicked, this, [this] { next(); });
    connect(ScrollBar1, &QScrollBar::valueChanged, this, [this](int v) { zoomTo(v); });
    layoutPicture();
}

TFGLImage::~TFGLImage() = default;

double TFGLImage::zoom() const
{
    return kit::runState<GalleryRunState>().z;
}

void TFGLImage::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    layoutPicture();
}

void TFGLImage::layoutPicture()
{
    // The window's area, or its scrolled content on a screen too small for it.
    const QSize area = zant::layoutArea(this);
    ScrollBar1->setGeometry(0, 0, area.width(), kBarHeight);
    Label1->setGeometry(0, 0, area.width(), kBarHeight);
    const int h = area.height() - kBarHeight;
    Image1->setGeometry(0, kBarHeight, 20, h);
    Image2->setGeometry(area.width() - 20, kBarHeight, 20, h);
    const double z = zoom();
    // The box grows with the zoom and is centred below the bar. In an area of 1014 x 480 at zoom
    // 1.0 it is 590 x 332 and stands at x = 212, y = 25 + 61 = 86.
    const QSize box(qRound(kImageSize.width() * z), qRound(kImageSize.height() * z));
    Image->setGeometry((area.width() - box.width()) / 2, kBarHeight + (h - box.height()) / 2, box.width(), box.height());
    if (m_shown.isNull() || box.isEmpty()) {
        Image->clear();
        return;
    }
    // Placed: at its own size times the zoom, made smaller to fit the box when needed.
    QSize size = m_shown.size() * z;
    // At zoom 1.0 a 400 x 300 picture keeps its size, while one of 1180 x 400 is brought down to
    // 590 x 200.
    if (size.width() > box.width() || size.height() > box.height())
        size = m_shown.size().scaled(box, Qt::KeepAspectRatio);
    // A very flat picture can scale to a height of 0, which would give a null image; at least one
    // pixel is kept each way.
    Image->setPixmap(QPixmap::fromImage(m_shown.scaled(size.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio,
                                                         Qt::SmoothTransformation)));
}

void TFGLImage::showPicture(const QImage &image)
{
    m_shown = image;
    layoutPicture();
}

void TFGLImage::loadClicked(QObject *)
{
    Button3Click();
}

void TFGLImage::Button3Click()
{
    guarded(this, [&] {
        const QFileInfo info(ffile);
        const QString ext = info.isFile() ? info.suffix() : QString();
        if (ext == QLatin1String("gim")) {
            // The gallery is read whole before it replaces the one shown: a package that
            // cannot be read leaves the window as it was.
            QStringList names;
            std::vector<QByteArray> encoded;
            openPackage(workDir, [&] {
                readGallery(ffile, workDir, names);
                for (const QString &n : names)
                    encoded.push_back(encodedPicture(workDir.unpacked() + n));
                // This check also guarantees that BC has an entry for picture(0) below.
                if (encoded.empty())
                    throw FormatError(QStringLiteral("Galeria nu conține imagini."));
            });
            Image1->setVisible(true);
            Image2->setVisible(true);
            Memo2->setPlainText(names.join(QLatin1Char('\n')));
            m_encoded = std::move(encoded);
            m_names = names;
            // Cleared before resizing: resize alone would keep the earlier gallery's decoded
            // images at the same indices, and picture() would return those instead of decoding the
            // new ones.
            BC.clear();
            BC.resize(m_encoded.size());
            nim = 0;
            showPicture(picture(0));
        } else {
            Memo2->clear();
            if (!ext.isEmpty() && kPictureExtensions.contains(ext)) {
                Image1->setVisible(false);
                Image2->setVisible(false);
                showPicture(readPicture(ffile));
            }
        }
    });
}

// A null entry in BC means not decoded yet. The index must be below BC.size(), and the returned
// reference holds only until BC is resized.
const QImage &TFGLImage::picture(size_t i)
{
    if (BC[i].isNull() && i < m_encoded.size()) {
        BC[i] = decodePicture(m_encoded[i], m_names.value(int(i)));
        // The bytes are released only after decoding succeeded; a failed decode throws on the line
        // before and keeps them for another try.
        m_encoded[i] = QByteArray();
    }
    return BC[i];
}

void TFGLImage::previous()
{
    guarded(this, [&] {
        if (BC.empty())
            return;
        // Stops at the first picture, without wrapping round. nim moves before the picture is
        // decoded, so one that fails does not hold the arrows back.
        nim = std::max(0, nim - 1);
        showPicture(picture(size_t(std::min<int>(nim, int(BC.size()) - 1))));
    });
}

void TFGLImage::next()
{
    guarded(this, [&] {
        if (BC.empty())
            return;
        // Stops at the last name: with three lines in Memo2 the highest index is 2, so 2 + 1 is
        // brought back to 2.
        nim = std::min(nim + 1, std::max(0, int(Memo2->toPlainText().split(QLatin1Char('\n')).size()) - 1));
        // Bounded by BC too, since the limit above comes from the memo's text and not from the
        // pictures.
        showPicture(picture(size_t(std::min<int>(nim, int(BC.size()) - 1))));
    });
}

void TFGLImage::zoomTo(int value)
{
    // Squaring gives finer steps at the low end: before clamping, 25 gives 0.25, 50 gives 1.0 and
    // 100 gives 4.0.
    const double r = value / 50.0;
    kit::runState<GalleryRunState>().z = kit::clampZoom(r * r);
    layoutPicture();
}
