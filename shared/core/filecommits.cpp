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

} // namespace zant
