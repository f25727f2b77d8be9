#include "ocrengine.h"

#include "shared/core/errors.h"
#include "shared/core/numtext.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QMetaObject>
#include <QPointer>
#include <mutex>
#include <thread>

#include <omp.h>

#include <tesseract/baseapi.h>
#include <tesseract/ocrclass.h>

namespace zant::shell {

namespace {

// The monitor Tesseract calls while it recognises words.
struct Monitor : tesseract::ETEXT_DESC {
    const OcrProgress *progress = nullptr;
    int lastReported = -1;
};

bool onProgress(tesseract::ETEXT_DESC *desc, int, int, int, int)
{
    auto *m = static_cast<Monitor *>(desc);
    if (m->progress && *m->progress && desc->progress != m->lastReported) {
        m->lastReported = desc->progress;
        (*m->progress)(QStringLiteral("recognizing text"), desc->progress / 100.0);
    }
    return true;
}

bool onCancel(void *data, int)
{
    const auto *flag = static_cast<const std::atomic_bool *>(data);
    return flag && flag->load();
}

void report(const OcrProgress &progress, const QString &status, double fraction)
{
    if (progress)
        progress(status, fraction);
}

// Tesseract's OpenMP threads spin while they wait, and a busy processor (other
// recognitions, other programs) makes them many times slower than one thread:
// every parallel region of the engine runs on the calling thread.
void oneThreadPerRecognition()
{
    static std::once_flag once;
    std::call_once(once, [] { omp_set_max_active_levels(0); });
}

} // namespace

OcrResult recognizePicture(const QByteArray &bytes, const QString &languages, const OcrProgress &progress,
                           const std::atomic_bool *cancel)
{
    if (bytes.isEmpty())
        throw AppError(QStringLiteral("No image to recognize"));
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    QImage image = reader.read();
    if (image.isNull())
        throw AppError(QStringLiteral("The image cannot be read: %1").arg(reader.errorString()));
    // Transparent parts count as white paper.
    if (image.hasAlphaChannel()) {
        QImage flat(image.size(), QImage::Format_RGB32);
        flat.fill(Qt::white);
        flat.setDotsPerMeterX(image.dotsPerMeterX());
        flat.setDotsPerMeterY(image.dotsPerMeterY());
        QImage argb = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < argb.height(); ++y) {
            const auto *src = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
            auto *dst = reinterpret_cast<QRgb *>(flat.scanLine(y));
            for (int x = 0; x < argb.width(); ++x) {
                const QRgb p = src[x];
                const int a = 255 - qAlpha(p);
                dst[x] = qRgb(qRed(p) + a, qGreen(p) + a, qBlue(p) + a);
            }
        }
        image = flat;
    }
    image = image.convertToFormat(QImage::Format_RGB888);

    oneThreadPerRecognition();
    report(progress, QStringLiteral("initializing api"), 0);
    tesseract::TessBaseAPI api;
    if (api.Init(nullptr, languages.toUtf8().constData(), tesseract::OEM_DEFAULT) != 0)
        throw AppError(QStringLiteral("The language data \"%1\" cannot be loaded").arg(languages));
    // The page is laid out as the tesseract command does (automatic segmentation),
    // at the resolution the picture states.
    api.SetPageSegMode(tesseract::PSM_AUTO);
    api.SetImage(image.constBits(), image.width(), image.height(), 3, int(image.bytesPerLine()));
    const int dpi = qRound(image.dotsPerMeterX() * 0.0254);
    if (dpi >= 70)
        api.SetSourceResolution(dpi);

    Monitor monitor;
    monitor.progress = &progress;
    monitor.progress_callback2 = &onProgress;
    monitor.cancel = &onCancel;
    monitor.cancel_this = const_cast<std::atomic_bool *>(cancel);
    report(progress, QStringLiteral("recognizing text"), 0);
    const int rc = api.Recognize(&monitor);
    if (cancel && cancel->load())
        throw AppError(QStringLiteral("The recognition was stopped"));
    if (rc != 0)
        throw AppError(QStringLiteral("The text cannot be recognized"));
    OcrResult result;
    std::unique_ptr<char[]> text(api.GetUTF8Text());
    result.text = text ? QString::fromUtf8(text.get()) : QString();
    result.confidence = api.MeanTextConf();
    api.End();
    report(progress, QStringLiteral("recognizing text"), 1);
    return result;
}

QString confidenceLabel(double confidence)
{
    return QStringLiteral("Confidence: ") + FloatToStr(confidence) + QStringLiteral(" (Accuracy of OCR)");
}

struct OcrComponent::Job {
    std::atomic_bool cancel{false};
    std::atomic_bool done{false};
    std::thread thread;
};

OcrComponent::OcrComponent(QObject *parent) : QObject(parent) {}

OcrComponent::~OcrComponent()
{
    for (const auto &job : m_jobs)
        job->cancel = true;
    for (const auto &job : m_jobs)
        if (job->thread.joinable())
            job->thread.join();
}

int OcrComponent::running() const
{
    int n = 0;
    for (const auto &job : m_jobs)
        n += !job->done;
    return n;
}

void OcrComponent::RecognizeBytes(const QByteArray &bytes, const QString &identifier)
{
    Q_UNUSED(identifier);
    // Finished jobs leave the list.
    for (auto it = m_jobs.begin(); it != m_jobs.end();) {
        if ((*it)->done) {
            if ((*it)->thread.joinable())
                (*it)->thread.join();
            it = m_jobs.erase(it);
        } else {
            ++it;
        }
    }
    auto job = std::make_shared<Job>();
    m_jobs.push_back(job);
    const QString languages = language;
    // The component outlives its workers (its destructor joins them), so the
    // queued calls below always reach a live object or are dropped with it.
    job->thread = std::thread([this, job, bytes, languages] {
        auto post = [this](auto f) { QMetaObject::invokeMethod(this, f, Qt::QueuedConnection); };
        const OcrProgress progress = [&](const QString &status, double fraction) {
            post([this, status, fraction] { Q_EMIT progressOCR(status, fraction); });
        };
        try {
            const OcrResult r = recognizePicture(bytes, languages, progress, &job->cancel);
            post([this, job, r] {
                job->done = true;
                Q_EMIT finishOCR(r.text, r.confidence);
            });
        } catch (const AppError &e) {
            const QString message = e.message();
            post([this, job, message] {
                job->done = true;
                Q_EMIT errorOCR(message);
            });
        } catch (const std::exception &e) {
            const QString message = QString::fromUtf8(e.what());
            post([this, job, message] {
                job->done = true;
                Q_EMIT errorOCR(message);
            });
        }
    });
}

} // namespace zant::shell
