#pragma once
// Which files the saving helper (WholeFile) has put in place: a window tells by it
// whether a step of its own saved the very file it saves to.

#include <QString>
#include <QStringList>

namespace zant {

// Watches the saving helper while it lives.
class CommitWatch {
public:
    CommitWatch();
    ~CommitWatch();
    CommitWatch(const CommitWatch &) = delete;
    CommitWatch &operator=(const CommitWatch &) = delete;

    // True when the file at path was put in place while the watch lived (the path
    // found as the saving helper finds it: without regard to case where it exists).
    bool committed(const QString &path) const;

private:
    friend void noteCommitted(const QString &path);
    QStringList m_files; // absolute paths
};

// The saving helper's report: the file at path was put in place.
void noteCommitted(const QString &path);

} // namespace zant
