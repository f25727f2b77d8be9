#include "messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QMessageBox>

namespace zant {
namespace {
MessageSink &sink()
{
    static MessageSink s;
    return s;
}

// The program's words for the standard buttons, with their shortcut letters.
QString romanianText(QDialogButtonBox::StandardButton b)
{
    switch (b) {
    case QDialogButtonBox::Ok: return QStringLiteral("&OK");
    case QDialogButtonBox::Save: return QStringLiteral("&Salvează");
    case QDialogButtonBox::SaveAll: return QStringLiteral("Salvează &tot");
    case QDialogButtonBox::Open: return QStringLiteral("&Deschide");
    case QDialogButtonBox::Yes: return QStringLiteral("&Da");
    case QDialogButtonBox::YesToAll: return QStringLiteral("Da la t&oate");
    case QDialogButtonBox::No: return QStringLiteral("&Nu");
    case QDialogButtonBox::NoToAll: return QStringLiteral("N&u la toate");
    case QDialogButtonBox::Abort: return QStringLiteral("A&bandonează");
    case QDialogButtonBox::Retry: return QStringLiteral("&Reîncearcă");
    case QDialogButtonBox::Ignore: return QStringLiteral("&Ignoră");
    case QDialogButtonBox::Close: return QStringLiteral("Înc&hide");
    case QDialogButtonBox::Cancel: return QStringLiteral("&Anulează");
    case QDialogButtonBox::Discard: return QStringLiteral("&Nu salva");
    case QDialogButtonBox::Help: return QStringLiteral("A&jutor");
    case QDialogButtonBox::Apply: return QStringLiteral("A&plică");
    case QDialogButtonBox::Reset: return QStringLiteral("R&esetează");
    case QDialogButtonBox::RestoreDefaults: return QStringLiteral("&Valori implicite");
    default: return QString();
    }
}
// A word longer than this (a file name, a path) may not fit a line of the box.
constexpr int kLongestWord = 40;

// The text with a zero-width space after each character of a word longer than
// kLongestWord: the box breaks such a word where its line ends, so a long name shows
// whole, start and end, on as many lines as it takes.
QString breakableText(const QString &text)
{
    QString out;
    out.reserve(text.size() * 2);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && !text.at(end).isSpace())
            ++end;
        if (end - start > kLongestWord) {
            for (qsizetype i = start; i < end; ++i) {
                out += text.at(i);
                if (i + 1 < end && !text.at(i).isHighSurrogate())
                    out += QChar(0x200B);
            }
        } else {
            out += QStringView(text).mid(start, end - start);
        }
        while (end < text.size() && text.at(end).isSpace())
            out += text.at(end++);
        start = end;
    }
    return out;
}
} // namespace

void setMessageSink(MessageSink s) { sink() = std::move(s); }

QString questionTitle(const QWidget *about)
{
    const QString title = about ? about->window()->windowTitle() : QString();
    return title.isEmpty() ? QCoreApplication::applicationName() : title;
}

void nameButtonsInRomanian(QDialogButtonBox *buttons)
{
    for (QAbstractButton *b : buttons->buttons()) {
        const QString text = romanianText(buttons->standardButton(b));
        if (!text.isEmpty())
            b->setText(text);
    }
}

void nameButtonsInRomanian(QMessageBox *box)
{
    for (QAbstractButton *b : box->buttons()) {
        const QString text = romanianText(QDialogButtonBox::StandardButton(int(box->standardButton(b))));
        if (!text.isEmpty())
            b->setText(text);
    }
}

void showMessage(QWidget *parent, const QString &text)
{
    if (sink()) {
        sink()(parent, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, questionTitle(parent), breakableText(text), QMessageBox::Ok, parent);
    nameButtonsInRomanian(&box);
    box.exec();
}

} // namespace zant
