#pragma once
// Message boxes and the slot boundary. Every handler that can fail runs its body
// through guarded(); an AppError (or any std::exception) becomes a message box and
// never crosses the event loop. Tests replace the message sink to read the texts.

#include "shared/core/errors.h"

#include <QString>
#include <functional>

class QWidget;

namespace zant {

// Shows a short message (a modal information box by default).
void showMessage(QWidget *parent, const QString &text);

// Replaces how messages are shown; an empty function restores the message box.
using MessageSink = std::function<void(QWidget *parent, const QString &text)>;
void setMessageSink(MessageSink sink);

// Runs body; reports an exception's text with showMessage. Returns false when the
// body threw.
template <typename F>
bool guarded(QWidget *parent, F &&body)
{
    try {
        body();
        return true;
    } catch (const AppError &e) {
        showMessage(parent, e.message());
    } catch (const std::exception &e) {
        showMessage(parent, QString::fromUtf8(e.what()));
    }
    return false;
}

} // namespace zant
