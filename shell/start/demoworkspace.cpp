/*
 * Fills a folder tree with matching content for two editions, one under DUVuzi/DUVuzi and one
 * directly under DUVuzi. The folders come first because the later writes go into them. The
 * textbook, the settings grid and the roster are each built once and written to both places. With
 * a samples folder, its files are copied too, and the lines from demoSampleLines replace the empty
 * ResPM.txt lists written a step earlier. An error stops the work and leaves what was already
 * written.
 */
#include "demoworkspace.h"

#include "shell/roster/rostercodec.h"
#include "shell/settings/settingsgrid.h"
#include "shell/settings/shellsettings.h"
#include "shell/textbook/textbookfile.h"
#include "shared/core/errors.h"
#include "shared/core/textfile.h"

#include <QDir>

namespace zant::shell {

// The position in the list alone decides the place: the quotient by 4 gives the spread, the
// remainder the horizontal position. File 5 gives left page 2 and 0.28, so its line is
// "p002A5(0.28;0.12)" followed by the file name.
QStringList demoSampleLines(const QStringList &files)
{
    static const char *const xs[] = {"0.08", "0.28", "0.58", "0.78"};
    QStringList lines;
    for (int i = 0; i < files.size(); ++i) {
        const int leftPage = 2 * (i / 4); // spread i/4 + 1
        // The file name is filled in last, so a "%1" inside it is not taken for a placeholder by a
        // later arg().
        lines << QStringLiteral("p%1A%2(%3;0.12)%4")
                     .arg(leftPage, 3, 10, QLatin1Char('0'))
                     .arg(i)
                     .arg(QLatin1String(xs[i % 4]))
                     .arg(files.at(i));
    }
    return lines;
}

void makeDemoWorkspace(const QString &root, int spreads, const QString &samplesDir)
{
    const QDir base(root);
    const QStringList folders = {
        QStringLiteral("DUVuzi/DUVuzi/RsZT_E/res_PM"), QStringLiteral("DUVuzi/DUVuzi/RsZT_E/res_CME"),
        QStringLiteral("DUVuzi/DUVuzi/RsZT_E/icons"), QStringLiteral("DUVuzi/DUVuzi/TempE"),
        QStringLiteral("DUVuzi/DUVuzi/ConfigFiles"), QStringLiteral("DUVuzi/DUVuzi/StudentDir"),
        QStringLiteral("DUVuzi/RsZT_E/res_PM"), QStringLiteral("DUVuzi/RsZT_E/icons"),
        QStringLiteral("DUVuzi/TempE"), QStringLiteral("DUVuzi/ConfigFiles"), QStringLiteral("DUVuzi/StudentDir"),
        QStringLiteral("RODave/res_CMP"), QStringLiteral("RODave/TempP"), QStringLiteral("RODave/Helps"),
        QStringLiteral("Temp"), QStringLiteral("TempoZip"),
    };
    for (const QString &f : folders)
        if (!base.mkpath(f))
            throw IoError(QStringLiteral("Cannot create folder \"%1\"").arg(base.filePath(f)));

    const QByteArray pdf = makeSampleTextbook(spreads);
    for (const QString &dir : {QStringLiteral("DUVuzi/DUVuzi/RsZT_E"), QStringLiteral("DUVuzi/RsZT_E")})
        writeTextbook(base.filePath(dir + QStringLiteral("/zpdfzt.pdf")), pdf, textbookShift());

    SettingsGrid grid;
    // Cells are addressed column first: (1, 0) is a heading, (1, 1) the first program's name. Rows
    // 2 and 3 get no text here.
    grid.resize(3, 4);
    grid.widths = {70, 500, 500};
    grid.setCell(0, 0, QStringLiteral("Nr"));
    grid.setCell(1, 0, QStringLiteral("Program"));
    grid.setCell(2, 0, QStringLiteral("Cale"));
    grid.setCell(0, 1, QStringLiteral("1"));
    grid.setCell(1, 1, QStringLiteral("Editor formule"));
    for (const QString &dir : {QStringLiteral("DUVuzi/DUVuzi/ConfigFiles"), QStringLiteral("DUVuzi/ConfigFiles")})
        saveGridFile(grid, base.filePath(dir + QStringLiteral("/DefaultApps")));

    const QByteArray emptyList = encodeText(QString(), TextEncoding::Utf8Bom);
    for (const QString &file : {QStringLiteral("DUVuzi/DUVuzi/RsZT_E/res_PM/ResPM.txt"),
                                QStringLiteral("DUVuzi/DUVuzi/RsZT_E/res_CME/ResCME.txt"),
                                QStringLiteral("DUVuzi/RsZT_E/res_PM/ResPM.txt"),
                                QStringLiteral("RODave/res_CMP/ResCMP.txt")})
        saveWhole(base.filePath(file), emptyList);

    if (!samplesDir.isEmpty()) {
        // Sorting by name keeps the placement the same from run to run. README.md is removed
        // before numbering, so it takes no place on a page.
        QStringList files = QDir(samplesDir).entryList(QDir::Files, QDir::Name);
        files.removeAll(QStringLiteral("README.md"));
        for (const QString &dir : {QStringLiteral("DUVuzi/DUVuzi/RsZT_E/res_PM"), QStringLiteral("DUVuzi/RsZT_E/res_PM")}) {
            for (const QString &f : files)
                saveWhole(base.filePath(dir + QLatin1Char('/') + f), readWhole(QDir(samplesDir).filePath(f)));
            const QStringList lines = demoSampleLines(files);
            // The last line gets its line end too, while an empty list stays empty text instead of
            // becoming one blank line.
            const QString text = lines.isEmpty() ? QString() : lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
            saveWhole(base.filePath(dir + QStringLiteral("/ResPM.txt")), encodeText(text, TextEncoding::Utf8Bom));
        }
    }

    const Roster roster{QStringLiteral("Profesor Demo"), QStringLiteral("profesor.demo@scoala.ro"), kDemoStudents};
    // TFP::loadStudentNames hands the same rosterOffset() to readRoster, so writer and reader have
    // to change together.
    const QByteArray list = writeRoster(roster, rosterOffset());
    for (const QString &dir : {QStringLiteral("DUVuzi/DUVuzi/RsZT_E"), QStringLiteral("DUVuzi/RsZT_E")})
        saveWhole(base.filePath(dir + QStringLiteral("/List.txt")), list);
}

} // namespace zant::shell
