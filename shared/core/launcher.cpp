/*
 * Requests go through the one installed Launcher, which either hands them to the desktop and the
 * process starter or records them. Both kinds share isOpenableUrl, startableProgram and
 * localFileUrl, so an address or program is judged and a path made absolute the same way in each.
 * The installed object lives in a function-local pointer, created on first use and replaced by
 * setLauncher.
 */
#include "launcher.h"

#include "paths.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QUrlQuery>

namespace zant {

bool isOpenableUrl(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        return !url.host().isEmpty();
    if (scheme != QLatin1String("mailto"))
        return false;
    // Other fields (attach, attachment, ...) could make a mail program send local
    // files; only these pass.
    static const QStringList allowed = {QStringLiteral("subject"), QStringLiteral("body"), QStringLiteral("cc"),
                                        QStringLiteral("bcc")};
    // Field names are compared decoded, trimmed and in lower case, so "Subject" passes. One field
    // outside the list refuses the whole address; an address with no query passes.
    const QUrlQuery query(url);
    for (const auto &item : query.queryItems(QUrl::FullyDecoded))
        if (!allowed.contains(item.first.trimmed().toLower()))
            return false;
    return true;
}

QString startableProgram(const QString &program)
{
    if (program.isEmpty())
        return {};
    QString path;
    // A bare name is not looked for in the current folder: "tool" goes to the PATH search, while
    // "./tool" is a file path and gets its case resolved.
    if (program.contains(QLatin1Char('/')) || program.contains(QLatin1Char('\\')))
        path = QFileInfo(resolveCase(program)).absoluteFilePath();
    else
        path = QStandardPaths::findExecutable(program);
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.isAbsolute() || !fi.isFile() || !fi.isExecutable())
        return {};
    return fi.absoluteFilePath();
}

QUrl localFileUrl(const QString &path)
{
    return QUrl::fromLocalFile(QFileInfo(resolveCase(path)).absoluteFilePath());
}

bool SystemLauncher::openDocument(const QString &path)
{
    if (!QFileInfo(resolveCase(path)).isFile())
        return false;
    return QDesktopServices::openUrl(localFileUrl(path));
}

bool SystemLauncher::openUrl(const QUrl &url)
{
    return isOpenableUrl(url) && QDesktopServices::openUrl(url);
}

bool SystemLauncher::startProgram(const QString &program, const QStringList &args)
{
    const QString exe = startableProgram(program);
    return !exe.isEmpty() && QProcess::startDetached(exe, args);
}

bool SystemLauncher::openFolder(const QString &path)
{
    if (!QFileInfo(resolveCase(path)).isDir())
        return false;
    return QDesktopServices::openUrl(localFileUrl(path));
}

bool RecordingLauncher::openDocument(const QString &path)
{
    // Recorded before the file is tested, so a request for a missing document still leaves a call;
    // openUrl and startProgram record only what they accept.
    calls.push_back({QStringLiteral("document"), localFileUrl(path).toLocalFile(), {}});
    return !failDocuments && QFileInfo(resolveCase(path)).isFile();
}

bool RecordingLauncher::openUrl(const QUrl &url)
{
    if (!isOpenableUrl(url))
        return false;
    calls.push_back({QStringLiteral("url"), url.toString(), {}});
    return true;
}

bool RecordingLauncher::startProgram(const QString &program, const QStringList &args)
{
    const QString exe = startableProgram(program);
    if (exe.isEmpty())
        return false;
    calls.push_back({QStringLiteral("program"), exe, args});
    return true;
}

bool RecordingLauncher::openFolder(const QString &path)
{
    calls.push_back({QStringLiteral("folder"), localFileUrl(path).toLocalFile(), {}});
    return QFileInfo(resolveCase(path)).isDir();
}

namespace {
std::unique_ptr<Launcher> &current()
{
    static std::unique_ptr<Launcher> l = std::make_unique<SystemLauncher>();
    return l;
}
} // namespace

// The reference is good only until the next setLauncher, which destroys the launcher it replaces;
// fetch it again for each use.
Launcher &launcher() { return *current(); }

void setLauncher(std::unique_ptr<Launcher> l)
{
    current() = l ? std::move(l) : std::make_unique<SystemLauncher>();
}

} // namespace zant
