#include "rendercache.h"

#include <poppler-qt6.h>

#include <QMutexLocker>
#include <cmath>

namespace zant::viewer {

namespace {
std::unique_ptr<Poppler::Document> openCopy(const QByteArray &pdf)
{
    if (pdf.isEmpty())
        return nullptr;
    auto doc = Poppler::Document::loadFromData(pdf);
    if (!doc || doc->isLocked())
        return nullptr;
    doc->setRenderHint(Poppler::Document::Antialiasing);
    doc->setRenderHint(Poppler::Document::TextAntialiasing);
    doc->setRenderHint(Poppler::Document::TextHinting);
    doc->setRenderHint(Poppler::Document::TextSlightHinting);
    return doc;
}
} // namespace

RenderCache::RenderCache(QObject *parent) : QObject(parent)
{
    m_thread = std::thread([this] { run(); });
}

RenderCache::~RenderCache()
{
    {
        QMutexLocker lock(&m_mutex);
        m_stop = true;
        m_queue.clear();
    }
    m_wake.wakeAll();
    m_thread.join();
}

bool RenderCache::setSource(const QByteArray &pdf)
{
    // Check the bytes here so that a failure is reported to the caller.
    const bool ok = pdf.isEmpty() || openCopy(pdf) != nullptr;
    QMutexLocker lock(&m_mutex);
    m_source = ok ? pdf : QByteArray();
    ++m_generation;
    m_queue.clear();
    m_entries.clear();
    m_wake.wakeAll();
    return ok;
}

bool RenderCache::hasSource() const
{
    QMutexLocker lock(&m_mutex);
    return !m_source.isEmpty();
}

QImage RenderCache::cached(int page, QSize size) const
{
    QMutexLocker lock(&m_mutex);
    for (const Entry &e : m_entries)
        if (e.page == page && e.size == size) {
            const_cast<Entry &>(e).used = ++m_clock;
            return e.image;
        }
    return {};
}

QImage RenderCache::anySize(int page) const
{
    QMutexLocker lock(&m_mutex);
    const Entry *best = nullptr;
    for (const Entry &e : m_entries)
        if (e.page == page && (!best || e.size.width() > best->size.width()))
            best = &e;
    return best ? best->image : QImage();
}

void RenderCache::request(const QList<Job> &jobs)
{
    QMutexLocker lock(&m_mutex);
    m_queue.clear();
    for (const Job &j : jobs) {
        if (j.page < 1 || j.size.isEmpty())
            continue;
        bool have = false;
        for (Entry &e : m_entries)
            if (e.page == j.page && e.size == j.size) {
                e.used = ++m_clock; // keep it: it is wanted again
                have = true;
            }
        if (!have)
            m_queue.push_back(j);
    }
    if (!m_queue.empty())
        m_wake.wakeAll();
}

void RenderCache::waitIdle()
{
    QMutexLocker lock(&m_mutex);
    while (m_busy || (!m_queue.empty() && !m_source.isEmpty()))
        m_idle.wait(&m_mutex);
}

void RenderCache::setBudget(qint64 bytes)
{
    QMutexLocker lock(&m_mutex);
    m_budget = bytes;
}

void RenderCache::insert(int page, QSize size, const QImage &img, quint64 generation)
{
    QMutexLocker lock(&m_mutex);
    if (generation != m_generation)
        return;
    m_entries.push_back({page, size, img, ++m_clock});
    // Drop the least recently used pictures over the budget, never the newest.
    auto bytes = [this] {
        qint64 n = 0;
        for (const Entry &e : m_entries)
            n += e.image.sizeInBytes();
        return n;
    };
    while (m_entries.size() > 1 && bytes() > m_budget) {
        auto oldest = m_entries.begin();
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (it->used < oldest->used)
                oldest = it;
        m_entries.erase(oldest);
    }
}

void RenderCache::run()
{
    std::unique_ptr<Poppler::Document> doc;
    quint64 docGeneration = ~quint64(0);
    for (;;) {
        Job job;
        quint64 generation;
        QByteArray source;
        {
            QMutexLocker lock(&m_mutex);
            m_busy = false;
            m_idle.wakeAll();
            while (!m_stop && (m_queue.empty() || m_source.isEmpty()))
                m_wake.wait(&m_mutex);
            if (m_stop)
                return;
            job = m_queue.front();
            m_queue.pop_front();
            generation = m_generation;
            if (generation != docGeneration)
                source = m_source;
            m_busy = true;
        }
        if (generation != docGeneration) {
            doc = openCopy(source);
            docGeneration = generation;
        }
        if (!doc || job.page > doc->numPages())
            continue;
        std::unique_ptr<Poppler::Page> page(doc->page(job.page - 1));
        if (!page)
            continue;
        const QSizeF pts = page->pageSizeF();
        if (pts.isEmpty())
            continue;
        const double xres = job.size.width() * 72.0 / pts.width();
        const double yres = job.size.height() * 72.0 / pts.height();
        // Rendering into exactly the view's size: poppler rounds its own size up.
        QImage img = page->renderToImage(xres, yres, 0, 0, job.size.width(), job.size.height());
        if (img.isNull())
            continue;
        if (img.size() != job.size)
            img = img.copy(0, 0, job.size.width(), job.size.height());
        insert(job.page, job.size, img, generation);
        Q_EMIT rendered(job.page, job.size);
    }
}

} // namespace zant::viewer
