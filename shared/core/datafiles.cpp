#include "shared/core/datafiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace zant {

QString dataFolder()
{
    const QString fromEnv = qEnvironmentVariable("ZANT_DATA_DIR");
    if (!fromEnv.isEmpty())
        return QDir::cleanPath(fromEnv);
    if (QCoreApplication::instance()) {
        const QString installed =
            QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../share/zant"));
        if (QFileInfo(installed).isDir())
            return installed;
    }
    return QStringLiteral(ZANT_BUILD_DATA_DIR);
}

QString dataFile(const QString &relative)
{
    return dataFolder() + QLatin1Char('/') + relative;
}

} // namespace zant
