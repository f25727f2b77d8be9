/*
 * Each living CommitWatch registers itself in one shared list, and noteCommitted appends a
 * reported path to every watch in it; a separate slot holds the single check that checkCommit
 * consults before a write. Reports and later questions both pass through absolute(), because the
 * match is a plain comparison of strings.
 */
#include "filecommits.h"

#include "paths.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <vector>

namespace zant {
namespace {
std::vector<CommitWatch *> &watches()
{
    static std::vector<CommitWatch *> all;
    return all;
}

CommitCheck &commitCheck()
{
    static CommitCheck check;
    return check;
}

QString absolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(resolveCase(path)).absoluteFilePath());
}
} // namespace

CommitWatch::CommitWatch() { watches().push_back(this); }

CommitWatch::~CommitWatch() { std::erase(watches(), this); }

bool CommitWatch::committed(const QString &path) const
{
    return !path.trimmed().isEmpty() && m_files.contains(absolute(path));
}

void noteCommitted(const QString &path)
{
    if (watches().empty())
        return;
    const QString file = absolute(path);
    for (CommitWatch *w : watches())
        w->m_files << file;
}

void setCommitCheck(CommitCheck check) { commitCheck() = std::move(check); }

void checkCommit(const QString &path)
{
    // An empty std::function tests as false, so with no check installed the save goes ahead
    // without a question.
    if (commitCheck() && !commitCheck()(absolute(path)))
        throw SaveDeclined(QStringLiteral("Fișierul %1 nu a fost salvat: pe disc a rămas ce a scris între timp "
                                          "altă fereastră sau alt program.")
                               .arg(QFileInfo(path).fileName()));
}

} // namespace zant
