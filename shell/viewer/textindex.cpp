#include "textindex.h"

#include "viewercore.h"

#include <poppler-qt6.h>

#include <QThread>

namespace zant::viewer {

PageTextIndex::PageTextIndex() = default;

PageTextIndex::~PageTextIndex() { stop(); }

void PageTextIndex::stop()
{
    if (m_cancel)
        m_cancel->store(true);
    if (m_thread) {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
    }
    m_cancel.reset();
}

void PageTextIndex::clear()
{
    stop();
    m_shared.reset();
    m_ready = false;
}

void PageTextIndex::start(const QByteArray &pdf)
{
    clear();
    if (pdf.isEmpty())
        return;
    auto shared = std::make_shared<Shared>();
    auto cancel = std::make_shared<std::atomic<bool>>(false);
    m_shared = shared;
    m_cancel = cancel;
    std::atomic<bool> *ready = &m_ready;
    // The thread is joined before this object goes, so `ready` stays valid.
    m_thread = QThread::create([pdf, shared, cancel, ready] {
        std::unique_ptr<Poppler::Document> doc(Poppler::Document::loadFromData(pdf));
        if (!doc || doc->isLocked())
            return;
        const int count = doc->numPages();
        {
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->texts.resize(size_t(std::max(count, 0)));
        }
        for (int p = 0; p < count; ++p) {
            if (cancel->load())
                return;
            std::unique_ptr<Poppler::Page> page(doc->page(p));
            QString text = pageText(page.get()).text;
            std::lock_guard<std::mutex> lock(shared->mutex);
            shared->texts[size_t(p)] = std::move(text);
        }
        ready->store(true);
    });
    m_thread->start(QThread::LowPriority);
}

std::optional<QString> PageTextIndex::text(int page) const
{
    if (!m_shared)
        return std::nullopt;
    std::lock_guard<std::mutex> lock(m_shared->mutex);
    if (page < 1 || size_t(page) > m_shared->texts.size())
        return std::nullopt;
    return m_shared->texts[size_t(page - 1)];
}

void PageTextIndex::waitReady()
{
    if (m_thread)
        m_thread->wait();
}

} // namespace zant::viewer
