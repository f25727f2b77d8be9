#pragma once
// What the open-ended task's player and creator share on screen: links in the task text
// opened by a click, the audio file filter of the dialogs, and the progress of a
// position bar that follows a playback (bars count milliseconds, so a recording of
// hours still fits an int).

#include <QRgb>
#include <QString>
#include <QWidget>

#include <functional>

class QPlainTextEdit;
class QSlider;
class QTabWidget;
class QTimer;
class QVBoxLayout;

namespace zant {
class PackageFolder;
class RichEditor;
}
namespace zant::media {
class Playback;
}

namespace zant::openend {

// A small filled disc (the recording light).
class Circle : public QWidget {
public:
    explicit Circle(QWidget *parent = nullptr);
    void setFill(QRgb argb);
    QRgb fill() const { return m_fill; }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QRgb m_fill = 0xFF000000;
};

// A left click on a link of the editor (without a selection made by dragging) opens
// the link's address through the launcher, which opens only web and mail addresses.
void openLinksOnClick(RichEditor *editor);

// The open dialog's filter of the audio files the media framework can play.
QString audioFileFilter();

// Whether the playback holds a media (a source was given).
bool holdsMedia(const media::Playback *playback);

// "Play" of a bar: the playback starts at the bar's position and the bar's timer runs.
void playFromBar(media::Playback &playback, const QSlider *bar, QTimer *timer);
// One tick of a bar's timer: the bar takes the playback position; once the position has
// reached the known duration the timer stops and the bar goes back to 0.
void followPlayback(const media::Playback &playback, QSlider *bar, QTimer *timer);
// "Stop" of a bar: the playback and the timer stop.
void stopPlayback(media::Playback &playback, QTimer *timer);

// A position in milliseconds as seconds, "." before the decimals, as many as there are
// ("12.345", "3", "0.1").
QString secondsText(qint64 ms);
// A duration in whole seconds followed by "s" ("42s").
QString durationText(qint64 ms);

// Opens a package in the window's work folder (unpackPackage): read reads the members
// into the window, then the unpacked folder is kept and its listing shown in the memo.
// When either fails the error goes on and neither the folder nor the memo changes.
struct PackageMembers;
PackageMembers openListing(const QString &package, PackageFolder &folder, QPlainTextEdit *memo,
                           const std::function<void(const PackageMembers &members)> &read);

// The frame of both windows: a tab control "TabControl1" filling the window, with the
// first tab's page (its layout returned) and the formula tab.
QVBoxLayout *tabbedFrame(QWidget *window, QTabWidget *&tabs, const QString &firstTab, bool withMathJax);

} // namespace zant::openend
