#pragma once
// Page pictures rendered on a worker thread and kept for reuse. The worker opens
// its own copy of the document from the same bytes, so it never shares poppler
// objects with the user-interface thread. The newest request replaces the queued
// ones: the spread wanted now comes first, the neighbours after it.

#include <QByteArray>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QSize>
#include <QWaitCondition>
#include <deque>
#include <memory>
#include <thread>

namespace zant::viewer {

class RenderCache : public QObject {
    Q_OBJECT
public:
    struct Job {
        int page = 0; // 1-based
        QSize size;
    };

    explicit RenderCache(QObject *parent = nullptr);
    ~RenderCache() override;

    // Opens the worker's copy of the document; empty bytes stop rendering. Drops
    // every cached picture and every queued job. False when the bytes do not open.
    bool setSource(const QByteArray &pdf);
    bool hasSource() const;

    // The picture of `page` at exactly `size`, or a null image.
    QImage cached(int page, QSize size) const;
    // Any picture of `page` (the largest one), for showing while the right size renders.
    QImage anySize(int page) const;
    // Replaces the queue with `jobs`; pictures already cached are skipped.
    void request(const QList<Job> &jobs);
    // Waits until the queue is empty (benchmarks and tests).
    void waitIdle();

    // Upper bound of the bytes held by cached pictures.
    void setBudget(qint64 bytes);

Q_SIGNALS:
    // A picture arrived (emitted from the worker; receivers get it queued).
    void rendered(int page, QSize size);

private:
    struct Entry {
        int page;
        QSize size;
        QImage image;
        quint64 used;
    };
    void run();
    void insert(int page, QSize size, const QImage &img, quint64 generation);

    mutable QMutex m_mutex;
    QWaitCondition m_wake;
    QWaitCondition m_idle;
    std::deque<Job> m_queue;
    std::vector<Entry> m_entries;
    QByteArray m_source;
    quint64 m_generation = 0;
    mutable quint64 m_clock = 0;
    qint64 m_budget = 256LL * 1024 * 1024;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

} // namespace zant::viewer
