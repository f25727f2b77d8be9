#include "pbisheet.h"

#include "shared/core/launcher.h"
#include "shared/core/paths.h"

#include <QDir>

namespace zant::pbi {

RichPdfSettings sheetPdfSettings()
{
    RichPdfSettings s;
    s.pageSize = QSizeF(590, 500);
    s.pageMargins = {20, 50, 20, 50};
    s.headerText = QStringLiteral("TMS PDF Header");
    s.footerText = QStringLiteral("TMS PDF Footer");
    s.headerFont = {QStringLiteral("Arial"), 12, false};
    s.footerFont = {QStringLiteral("Arial"), 12, false};
    s.pageNumberFormat = QStringLiteral("%d");
    return s;
}

QString saveSheetPdf(const RichQuizDocument &sheet, const RichPdfSettings &settings)
{
    // The sheet goes to the program's own "Temp" folder instead of a fixed system path.
    const QString dir = resolveCase(appPath(QStringLiteral("\\Temp\\")));
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("bbb.pdf");
    saveRichPdf(path, sheet, settings);
    launcher().openDocument(path);
    return path;
}

} // namespace zant::pbi
