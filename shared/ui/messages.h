#pragma once
// Message boxes and the slot boundary. Every handler that can fail runs its body
// through guarded(); an AppError (or any std::exception) becomes a message box and
// never crosses the event loop. Tests replace the message sink to read the texts.

#include "shared/core/errors.h"

#include <QString>
#include <functional>

class QDialogButtonBox;
class QMessageBox;
class QWidget;

namespace zant {

// Shows a short message (a modal information box by default), titled with the window
// it is about (questionTitle) and answered with "OK". The box breaks a word too long for
// its line (a long file name) where the line ends, so the word shows whole.
void showMessage(QWidget *parent, const QString &text);

// The title of a question or message about `about`: the title of about's window, or
// the program's name when that window has none.
QString questionTitle(const QWidget *about);

// Gives every standard button of a message box or a button box its Romanian text
// ("Salvează", "Nu salva", "Anulează", "Da", "Nu", "Deschide", ...): Qt ships no
// Romanian translation of its own, so its standard buttons read in English unless
// the program names them. Every question and message box of the program passes
// here once its buttons are set.
void nameButtonsInRomanian(QMessageBox *box);
void nameButtonsInRomanian(QDialogButtonBox *buttons);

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
