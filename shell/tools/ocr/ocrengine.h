#pragma once
// Text recognition with Tesseract (English and Romanian language data). The
// engine works on PNG or other picture bytes; OcrComponent runs recognitions on
// worker threads and reports progress, results and errors on its own thread.

#include <QByteArray>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace zant::shell {

// The languages the text recognition window asks for.
inline constexpr char kOcrLanguages[] = "eng+ron";

struct OcrResult {
    QString text;
    double confidence = 0; // the mean word confidence, 0 to 100
};

// Progress: a status text and the fraction done (0 to 1). Returning false from
// the callback is not a cancel; cancelling goes through the flag.
using OcrProgress = std::function<void(const QString &status, double fraction)>;

// Recognises the text of the picture in `bytes` (PNG, JPEG, BMP, ...) with the
// given languages. Throws AppError with a short text when the bytes are empty or
// no picture, when the language data is missing, when the recognition fails or
// when `cancel` became true.
OcrResult recognizePicture(const QByteArray &bytes, const QString &languages, const OcrProgress &progress = {},
                           const std::atomic_bool *cancel = nullptr);

// "Confidence: 91 (Accuracy of OCR)".
QString confidenceLabel(double confidence);

// The text recognition component: RecognizeBytes starts a recognition on a worker
// thread and returns at once; the signals arrive later on the component's thread.
// Several recognitions may run at once. Destroying the component cancels the
// running ones and waits for them to stop.
class OcrComponent : public QObject {
    Q_OBJECT
public:
    explicit OcrComponent(QObject *parent = nullptr);
    ~OcrComponent() override;

    QString language = QString::fromLatin1(kOcrLanguages);

    // `identifier` names the source of the bytes; it is handed back with no
    // other meaning.
    void RecognizeBytes(const QByteArray &bytes, const QString &identifier);
    // Recognitions started and not yet finished.
    int running() const;

Q_SIGNALS:
    void progressOCR(const QString &status, double fraction);
    void finishOCR(const QString &text, double confidence);
    void errorOCR(const QString &error);

private:
    struct Job;
    std::vector<std::shared_ptr<Job>> m_jobs;
};

} // namespace zant::shell
