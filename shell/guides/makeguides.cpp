// Makes the creators' guides at build time: ZantMakeGuides <output folder> <source>...
// Each source "<Name>.txt" becomes "<output folder>/<Name>.pdf". A guide must fit on
// one page; a longer one fails the build.
#include "guidesource.h"

#include "shared/core/errors.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    // Fonts and the PDF writer need a GUI application, never a screen.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: ZantMakeGuides <output folder> <source.txt>...\n");
        return 2;
    }
    const QString out = args.at(1);
    if (!QDir().mkpath(out)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(out));
        return 1;
    }
    for (const QString &source : args.mid(2)) {
        const QString pdf = out + QLatin1Char('/') + QFileInfo(source).completeBaseName() + QStringLiteral(".pdf");
        try {
            const int pages = zant::shell::makeGuidePdf(source, pdf);
            if (pages != 1) {
                std::fprintf(stderr, "%s: %d pages, a guide has one\n", qPrintable(source), pages);
                QFile::remove(pdf);
                return 1;
            }
        } catch (const std::exception &e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(source), e.what());
            return 1;
        }
    }
    return 0;
}
