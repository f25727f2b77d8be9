#include "launcher.h"

#include "paths.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace zant {

bool isOpenableUrl(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("mailto");
}

namespace {
bool isStartable(const QString &program)
{
    const QFileInfo fi(resolveCase(program));
    return fi.exists() && fi.isFile() && fi.isExecutable();
}
} // namespace

bool SystemLauncher::openDocument(const QString &path)
{
    const QString p = resolveCase(path);
    if (!QFileInfo(p).isFile())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(p));
}

bool SystemLauncher::openUrl(const QUrl &url)
{
    return isOpenableUrl(url) && QDesktopServices::openUrl(url);
}

bool SystemLauncher::startProgram(const QString &program, const QStringList &args)
{
    if (!isStartable(program))
        return false;
    return QProcess::startDetached(resolveCase(program), args);
}

bool SystemLauncher::openFolder(const QString &path)
{
    const QString p = resolveCase(path);
    if (!QFileInfo(p).isDir())
        return false;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(p));
}

bool RecordingLauncher::openDocument(const QString &path)
{
    calls.push_back({QStringLiteral("document"), path, {}});
    return QFileInfo(resolveCase(path)).isFile();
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
    if (!isStartable(program))
        return false;
    calls.push_back({QStringLiteral("program"), program, args});
    return true;
}

bool RecordingLauncher::openFolder(const QString &path)
{
    calls.push_back({QStringLiteral("folder"), path, {}});
    return QFileInfo(resolveCase(path)).isDir();
}

namespace {
std::unique_ptr<Launcher> &current()
{
    static std::unique_ptr<Launcher> l = std::make_unique<SystemLauncher>();
    return l;
}
} // namespace

Launcher &launcher() { return *current(); }

void setLauncher(std::unique_ptr<Launcher> l)
{
    current() = l ? std::move(l) : std::make_unique<SystemLauncher>();
}

} // namespace zant
