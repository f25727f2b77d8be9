#include "quizzes/text/openend/openendwidgets.h"

#include "quizzes/text/openend/openendformat.h"
#include "quizzes/text/openend/vadorovazu.h"
#include "shared/core/launcher.h"
#include "shared/core/numtext.h"
#include "shared/kit/filesteps.h"
#include "shared/kit/positionbar.h"
#include "shared/media/mediatime.h"
#include "shared/media/playback.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"

#include <QMediaFormat>
#include <QMimeType>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QPainter>
#include <QSlider>
#include <QStringList>
#include <QUrl>


namespace zant::openend {

namespace {

class LinkClickFilter : public QObject {
public:
    explicit LinkClickFilter(RichEditor *editor) : QObject(editor), m_editor(editor) {}

    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::MouseButtonPress) {
            const auto *me = static_cast<QMouseEvent *>(e);
            m_pressed = me->button() == Qt::LeftButton ? m_editor->anchorAt(me->position().toPoint()) : QString();
        } else if (e->type() == QEvent::MouseButtonRelease) {
            const auto *me = static_cast<QMouseEvent *>(e);
            const QString href = me->button() == Qt::LeftButton ? m_editor->anchorAt(me->position().toPoint()) : QString();
            if (!href.isEmpty() && href == m_pressed && !m_editor->textCursor().hasSelection())
                guarded(m_editor, [&] { launcher().openUrl(QUrl(href)); });
            m_pressed.clear();
        }
        return false;
    }

private:
    RichEditor *m_editor;
    QString m_pressed;
};

} // namespace

Circle::Circle(QWidget *parent) : QWidget(parent)
{
    setFixedSize(22, 22);
}

void Circle::setFill(QRgb argb)
{
    m_fill = argb;
    update();
}

void Circle::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(m_fill));
    p.drawEllipse(rect().adjusted(2, 2, -2, -2));
}

void openLinksOnClick(RichEditor *editor)
{
    editor->viewport()->installEventFilter(new LinkClickFilter(editor));
}

QString audioFileFilter()
{
    QStringList patterns;
    QMediaFormat probe;
    for (const QMediaFormat::FileFormat f : probe.supportedFileFormats(QMediaFormat::Decode)) {
        const QMediaFormat format(f);
        for (const QString &glob : format.mimeType().globPatterns())
            if (!patterns.contains(glob))
                patterns << glob;
    }
    if (patterns.isEmpty())
        patterns = {QStringLiteral("*.mp3"), QStringLiteral("*.wav"), QStringLiteral("*.ogg"), QStringLiteral("*.m4a"),
                    QStringLiteral("*.flac"), QStringLiteral("*.wma")};
    return QStringLiteral("Fișiere audio|") + patterns.join(QLatin1Char(';'));
}

bool holdsMedia(const media::Playback *playback)
{
    return playback && !playback->source().isEmpty();
}

void playFromBar(media::Playback &playback, const QSlider *bar, QTimer *timer)
{
    playback.play();
    playback.setPosition(bar->value());
    timer->start();
}

void followPlayback(const media::Playback &playback, QSlider *bar, QTimer *timer)
{
    kit::followPosition(playback.position(), playback.duration(), bar, timer);
}

void stopPlayback(media::Playback &playback, QTimer *timer)
{
    playback.stop();
    timer->stop();
}

PackageMembers openListing(const QString &package, PackageFolder &folder, QPlainTextEdit *memo,
                           const std::function<void(const PackageMembers &members)> &read)
{
    PackageMembers members;
    kit::openShowingListing(
        folder, memo, [&](QStringList &listing) { members = unpackPackage(package, folder, listing); },
        [&](const QStringList &) { read(members); });
    return members;
}

QVBoxLayout *tabbedFrame(QWidget *window, QTabWidget *&tabs, const QString &firstTab, bool withMathJax)
{
    auto *top = new QVBoxLayout(window);
    top->setContentsMargins(0, 0, 0, 0);
    tabs = named<QTabWidget>("TabControl1", window);
    tabs->setUsesScrollButtons(false);
    top->addWidget(tabs);
    auto *page = named<QWidget>("TabItem1");
    tabs->addTab(page, firstTab);
    addVadoRovazu(tabs, window, withMathJax);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    return layout;
}

QString secondsText(qint64 ms)
{
    return FloatToStr(double(ms) / 1000.0);
}

QString durationText(qint64 ms)
{
    return QString::number(media::wholeSeconds(ms)) + QStringLiteral("s");
}

} // namespace zant::openend
