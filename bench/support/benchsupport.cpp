#include "benchsupport.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <optional>

namespace zant::bench {

int runBenchmarks(int argc, char **argv, App app, const std::function<void()> &setUp)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The web views' own switches (shared/web) may stand there already.
    const QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!flags.split(' ').contains(QByteArrayLiteral("--no-sandbox")))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", (flags + " --no-sandbox --disable-gpu").trimmed());
    std::optional<QGuiApplication> gui;
    std::optional<QApplication> widgets;
    if (app == App::Widgets)
        widgets.emplace(argc, argv);
    else if (app == App::Gui)
        gui.emplace(argc, argv);
    if (setUp)
        setUp();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

QTemporaryDir &runFolder()
{
    static QTemporaryDir dir;
    return dir;
}

QString runFile(const QString &name, const std::function<void(const QString &)> &write)
{
    const QString path = QDir(runFolder().path()).filePath(name);
    if (!QFile::exists(path))
        write(path);
    return path;
}

QString writeRunFile(const QString &name, const QByteArray &bytes)
{
    const QString path = QDir(runFolder().path()).filePath(name);
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(bytes) != bytes.size() || !f.flush())
        qFatal("cannot write the benchmark file %s", qPrintable(path));
    return path;
}

QImage picture()
{
    QImage img(48, 32, QImage::Format_RGB32);
    img.fill(QColor(30, 120, 200));
    return img;
}

} // namespace zant::bench
