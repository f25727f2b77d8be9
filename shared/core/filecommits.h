#pragma once
// Which files the saving helper (WholeFile) has put in place: a window tells by it
// whether a step of its own saved the very file it saves to. Before it writes a file,
// the saving helper asks the commit check whether it may (a file another window or
// program changed since a window loaded it is written only when the user agrees).

#include "errors.h"

#include <QString>
#include <QStringList>

#include <functional>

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

// A save the user declined before anything was written: the file keeps what it holds
// on disk.
class SaveDeclined : public IoError {
    using IoError::IoError;
};

// Asked with the absolute path of a file the saving helper is about to write; false
// when it must not be written. One check at a time (the window kit installs it); an
// empty function removes it.
using CommitCheck = std::function<bool(const QString &path)>;
void setCommitCheck(CommitCheck check);

// The saving helper's question before it writes path: throws SaveDeclined, naming the
// file, when the commit check refuses.
void checkCommit(const QString &path);

} // namespace zant
