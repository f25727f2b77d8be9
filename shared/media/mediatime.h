#pragma once
// Times and addresses as the media windows show and use them. No widgets, no
// multimedia: plain arithmetic that every player and recorder shares.

#include <QString>
#include <QUrl>

namespace zant::media {

// Milliseconds cut to whole seconds (toward zero; negative counts as 0).
qint64 wholeSeconds(qint64 ms);

// Whole seconds as "hh:nn:ss" (two digits each; hours past 99 keep their digits).
QString clockText(qint64 seconds);

// "hh:nn:ss / hh:nn:ss": position and duration, each cut to whole seconds.
QString timeText(qint64 positionMs, qint64 durationMs);

// A player's address for a file path: every "\" becomes "/", nothing else changes.
QString addressFromPath(const QString &path);

// The URL the playback engine gets for an address: a local file URL, or an empty
// URL for an empty address.
QUrl urlFromAddress(const QString &address);

// A position moved by deltaMs and kept within 0 .. durationMs (durationMs <= 0:
// only the lower bound holds, the duration is not known yet).
qint64 steppedPosition(qint64 positionMs, qint64 deltaMs, qint64 durationMs);

} // namespace zant::media
