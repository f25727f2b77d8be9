#pragma once
// The texts of a textbook's pages, extracted once in the background after the
// textbook opens, so that a search reads them instead of asking the PDF page by
// page. The worker reads its own copy of the document (a poppler document is not
// shared between threads) at low priority, page after page from the first.

#include <QByteArray>
#include <QString>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

class QThread;

namespace zant::viewer {

class PageTextIndex {
public:
    PageTextIndex();
    ~PageTextIndex();
    PageTextIndex(const PageTextIndex &) = delete;
    PageTextIndex &operator=(const PageTextIndex &) = delete;

    // Forgets the index and starts extracting the texts of `pdf` (nothing for an
    // empty one). Returns at once.
    void start(const QByteArray &pdf);
    // Stops the worker and forgets the index.
    void clear();
    // The text of 1-based `page`, as pageText() gives it, once extracted.
    std::optional<QString> text(int page) const;
    // True once every page is extracted.
    bool ready() const { return m_ready.load(); }
    // Waits until the index is ready or the worker ended (tests, benchmarks).
    void waitReady();

private:
    void stop();

    struct Shared {
        std::mutex mutex;
        std::vector<std::optional<QString>> texts;
    };
    std::shared_ptr<Shared> m_shared;
    std::shared_ptr<std::atomic<bool>> m_cancel;
    std::atomic<bool> m_ready{false};
    QThread *m_thread = nullptr;
};

} // namespace zant::viewer
