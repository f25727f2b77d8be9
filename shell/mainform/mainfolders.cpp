#include "mainfolders.h"

#include "shared/core/paths.h"

#include <QDir>
#include <QFileInfo>

namespace zant::shell {

namespace {
QString folder(const QString &relative)
{
    return zant::resolveCase(zant::appPath(relative));
}
} // namespace

QString textbookFolder(const QString &role)
{
    if (role == QLatin1String("rivovore"))
        return folder(QStringLiteral("\\DUVuzi\\DUVuzi\\RsZT_E\\"));
    if (role == QLatin1String("zeri"))
        return folder(QStringLiteral("\\DUVuzi\\RsZT_E\\"));
    return {};
}

QString teacherTextbookFile()
{
    return folder(QStringLiteral("\\DUVuzi\\DUVuzi\\RsZT_E\\zpdfzt.pdf"));
}

bool setDirZANTs(MainFolders &f, const QString &role, const QString &nsdir)
{
    if (role == QLatin1String("rivovore")) {
        f.DirResPgZT = folder(QStringLiteral("\\DUVuzi\\DUVuzi\\RsZT_E\\res_PM\\"));
        f.DirResCmZTE = folder(QStringLiteral("\\DUVuzi\\DUVuzi\\RsZT_E\\res_CME\\"));
        f.DirResCmZTP = folder(QStringLiteral("\\RODave\\res_CMP\\"));
        f.Dirzpdf = folder(QStringLiteral("\\DUVuzi\\DUVuzi\\RsZT_E\\"));
        f.DirTempE = folder(QStringLiteral("\\DUVuzi\\DUVuzi\\TempE\\"));
        f.DirTempP = folder(QStringLiteral("\\RODave\\TempP\\"));
        f.aConfigDir = folder(QStringLiteral("\\DUVuzi\\DUVuzi\\ConfigFiles\\"));
        return true;
    }
    if (role == QLatin1String("zeri")) {
        f.DirResPgZT = folder(QStringLiteral("\\DUVuzi\\RsZT_E\\res_PM\\"));
        f.DirResCmZTE = nsdir.isEmpty() ? QString() : zant::resolveCase(nsdir) + QLatin1Char('/');
        f.DirResCmZTP = folder(QStringLiteral("\\RODave\\res_CMP\\"));
        f.Dirzpdf = folder(QStringLiteral("\\DUVuzi\\RsZT_E\\"));
        f.DirTempE = folder(QStringLiteral("\\DUVuzi\\TempE\\"));
        f.DirTempP.clear();
        f.aConfigDir = folder(QStringLiteral("\\DUVuzi\\ConfigFiles\\"));
        return true;
    }
    return false;
}

bool insideCurrentDir(const QString &dir)
{
    if (dir.trimmed().isEmpty())
        return false;
    const QFileInfo fi(zant::resolveCase(dir));
    const QString canonical = fi.canonicalFilePath();
    const QString cwd = QDir::current().canonicalPath();
    if (canonical.isEmpty() || canonical == cwd)
        return false;
    return canonical.startsWith(cwd.endsWith(QLatin1Char('/')) ? cwd : cwd + QLatin1Char('/'));
}

} // namespace zant::shell
