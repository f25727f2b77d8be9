// Builds the demo workspace: ZantMakeDemo <folder> [spreads] [samples folder]
#include "shell/start/demoworkspace.h"
#include "shared/core/errors.h"

#include <QGuiApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    // Has to precede the QGuiApplication constructor, which picks the platform plugin; with
    // "offscreen" the tool needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: ZantMakeDemo <folder> [spreads] [samples folder]\n");
        return 2;
    }
    // Text that is not a number converts to 0 and is raised to 1; 900 is lowered to 500.
    const int spreads = args.size() > 2 ? std::clamp(args[2].toInt(), 1, 500) : 6;
    try {
        zant::shell::makeDemoWorkspace(args[1], spreads, args.size() > 3 ? args[3] : QString());
    } catch (const zant::AppError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return 1;
    }
    return 0;
}
