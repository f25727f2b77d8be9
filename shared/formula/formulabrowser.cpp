#include "formulabrowser.h"

#include "formulaimage.h"
#include "formulasettings.h"

#include "shared/core/errors.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineScriptCollection>
#include <QWebEngineSettings>

namespace zant::formula {

namespace {

const char *const kScriptName = "zant-formula-signals";
// The corner square whose colour tells a capture from a stale frame.
constexpr int kMarkerSize = 4;

QRgb markerColour(quint32 seq)
{
    return qRgb(1, int((seq >> 8) & 0xFF), int(seq & 0xFF));
}

// Defined in every page before its own scripts run: the completion signal (a
// marker square in the sequence's colour plus the title) and the typesetting
// entry of the persistent page.
QString signalScript(quint32 loadSeq)
{
    return QStringLiteral(
               "window.zantLoadSeq=%1;"
               "window.zantTypesetDone=function(seq){"
               "if(seq===undefined)seq=window.zantLoadSeq;"
               "var m=document.getElementById('zantmark');"
               "if(!m){m=document.createElement('div');m.id='zantmark';"
               "m.style.cssText='position:fixed;right:0;top:0;width:%2px;height:%2px;z-index:2147483647';"
               "document.body.appendChild(m);}"
               "m.style.background='rgb(1,'+((seq>>8)&255)+','+(seq&255)+')';"
               "document.title='zant-done-'+seq;};"
               "window.zantTypeset=function(seq,tex){"
               "var f=document.getElementById('zantformula');f.textContent=tex;"
               "MathJax.Hub.Queue(['Typeset',MathJax.Hub,f],function(){zantTypesetDone(seq);});};")
        .arg(loadSeq)
        .arg(kMarkerSize);
}

// The MathJax script as the page names it: a local copy by its served address.
QString servedMathJax()
{
    return zant::web::servedAddress(mathJaxAddress());
}

QString jsString(const QString &text)
{
    const QByteArray json = QJsonDocument(QJsonArray{text}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(json) + QStringLiteral("[0]");
}

QString withoutDelimiters(QString text)
{
    text.replace(QLatin1String("$$"), QLatin1String(" "));
    text.replace(QLatin1String("\\("), QLatin1String(" "));
    text.replace(QLatin1String("\\)"), QLatin1String(" "));
    return text;
}

} // namespace

FormulaBrowser::FormulaBrowser(QWidget *parent)
    : zant::web::LocalWebView(parent)
{
    // A scroll bar would cover the corner marker of a page taller than the view.
    page()->settings()->setAttribute(QWebEngineSettings::ShowScrollBars, false);
    resize(800, 600);
}

quint32 FormulaBrowser::nextSeq()
{
    m_seq = (m_seq + 1) & 0xFFFF;
    if (m_seq == 0)
        m_seq = 1;
    return m_seq;
}

// The engine draws only for a view that is shown: a browser without a parent is
// shown off the screen. Its page must hold its content view by then (the first load
// makes it): a window that takes that view in only once shown is made again by Qt,
// and made again as a visible window on the screen, empty, that keeps the focus.
void FormulaBrowser::ensureRendering()
{
    if (isVisible() || parentWidget())
        return;
    setAttribute(Qt::WA_DontShowOnScreen);
    show();
}

void FormulaBrowser::loadPage(const QString &html)
{
    m_typesetPageReady = false;
    const quint32 seq = nextSeq();
    QWebEngineScriptCollection &scripts = page()->scripts();
    for (const QWebEngineScript &old : scripts.find(QLatin1String(kScriptName)))
        scripts.remove(old);
    QWebEngineScript script;
    script.setName(QLatin1String(kScriptName));
    script.setInjectionPoint(QWebEngineScript::DocumentCreation);
    script.setWorldId(QWebEngineScript::MainWorld);
    script.setSourceCode(signalScript(seq));
    scripts.insert(script);
    setUpdatesEnabled(false);
    showHtml(html);
    setUpdatesEnabled(true);
    ensureRendering(); // after the load, which gave the page its content view
}

QImage FormulaBrowser::waitForMarker(quint32 seq, QDeadlineTimer deadline)
{
    const QString doneTitle = QStringLiteral("zant-done-%1").arg(seq);
    const QRgb want = markerColour(seq) & 0xFFFFFF;
    QImage result;
    QEventLoop loop;
    auto check = [&] {
        if (!result.isNull())
            return;
        if (title() != doneTitle)
            return;
        // The title comes before the frame: compare the marker to tell the new frame.
        QImage shot = grab().toImage().convertToFormat(QImage::Format_ARGB32);
        if (shot.width() < kMarkerSize || shot.height() < kMarkerSize)
            return;
        if ((shot.pixel(shot.width() - 2, 1) & 0xFFFFFF) != want)
            return;
        for (int y = 0; y < kMarkerSize; ++y)
            for (int x = shot.width() - kMarkerSize; x < shot.width(); ++x)
                shot.setPixel(x, y, 0xFFFFFFFFu);
        result = shot;
        loop.quit();
    };
    QTimer poll;
    poll.setInterval(2);
    connect(&poll, &QTimer::timeout, &loop, check);
    connect(this, &QWebEngineView::titleChanged, &loop, check);
    QTimer limit;
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    check();
    if (result.isNull() && !deadline.hasExpired()) {
        poll.start();
        limit.start(std::chrono::milliseconds(qMax<qint64>(1, deadline.remainingTime())));
        loop.exec();
    }
    if (result.isNull())
        throw IoError(QStringLiteral("Formula nu a putut fi afișată: MathJax nu a terminat la timp (%1).")
                          .arg(mathJaxAddress()));
    return result;
}

QImage FormulaBrowser::waitTypeset(QDeadlineTimer deadline)
{
    return waitForMarker(m_seq, deadline);
}

QImage FormulaBrowser::typeset(const QString &latex, int sizeIndex, QDeadlineTimer deadline)
{
    return TrimBmp(typesetCapture(latex, sizeIndex, deadline));
}

QImage FormulaBrowser::typesetCapture(const QString &latex, int sizeIndex, QDeadlineTimer deadline)
{
    if (!m_typesetPageReady) {
        loadPage(typesetPage(servedMathJax()));
        waitTypeset(deadline);
        m_typesetPageReady = true;
    }
    const quint32 seq = nextSeq();
    const QString tex = QStringLiteral("$$") + sizeCommand(sizeIndex) + withoutDelimiters(latex) + QStringLiteral("$$");
    page()->runJavaScript(QStringLiteral("zantTypeset(%1,%2);").arg(seq).arg(jsString(tex)));
    return waitForMarker(seq, deadline);
}

void GetLaTexBtmap(FormulaBrowser *browser, const QStringList &formulas, const QString &size, Closing closing)
{
    browser->loadPage(formulasPage(formulas, size, servedMathJax(), closing));
}

QImage LatexToPictureM(FormulaBrowser *browser, QDeadlineTimer deadline, int sizeIndex, const QString &latex,
                       Delimiters delimiters)
{
    browser->loadPage(singleFormulaPage(latex, sizeIndex, servedMathJax(), delimiters));
    return TrimBmp(browser->waitTypeset(deadline));
}

} // namespace zant::formula
