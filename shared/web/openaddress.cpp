#include "shared/web/openaddress.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace zant::web {

namespace {

// The text cut into lines of at most kLineLength characters: an address has no
// blanks for a label to wrap at, and a label that cannot wrap would be cut.
QString inLines(const QString &text)
{
    QStringList lines;
    for (qsizetype at = 0; at < text.size(); at += OpenAddressQuestion::kLineLength)
        lines << text.mid(at, OpenAddressQuestion::kLineLength);
    return lines.join(QLatin1Char('\n'));
}

// The main text: the question, and where the address leads.
QString questionText(const QUrl &url)
{
    if (url.scheme().compare(QLatin1String("mailto"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Open this address in the mail program?\n\nTo: %1")
            .arg(inLines(url.path(QUrl::FullyEncoded)));
    const QByteArray ace = url.host(QUrl::FullyEncoded).toLatin1();
    const QString written = QUrl::fromAce(ace, QUrl::IgnoreIDNWhitelist);
    QString text = QStringLiteral("Open this address in the web browser?\n\nHost: %1").arg(inLines(written));
    if (written != QLatin1String(ace))
        text += QStringLiteral("\nHost in ASCII letters: %1").arg(inLines(QString::fromLatin1(ace)));
    return text;
}

} // namespace

OpenAddressQuestion::OpenAddressQuestion(const QUrl &url, QWidget *parent)
    : QMessageBox(QMessageBox::Question, QCoreApplication::applicationName(), QString(),
                  QMessageBox::Open | QMessageBox::Cancel, parent),
      m_url(url)
{
    setObjectName(QStringLiteral("OpenAddressQuestion"));
    setTextFormat(Qt::PlainText);
    setText(questionText(url));
    // Encoded, the address is ASCII with no blank or control character: nothing
    // in it can turn the text around, hide a part of it or pass for markup.
    setInformativeText(inLines(url.toString(QUrl::FullyEncoded)));
    for (QLabel *label : findChildren<QLabel *>())
        label->setTextFormat(Qt::PlainText);
    setDefaultButton(QMessageBox::Cancel);
    setEscapeButton(QMessageBox::Cancel);
}

bool OpenAddressQuestion::agreed() const
{
    return clickedButton() && clickedButton() == button(QMessageBox::Open);
}

void OpenAddressQuestion::showEvent(QShowEvent *event)
{
    QMessageBox::showEvent(event);
    QAbstractButton *open = button(QMessageBox::Open);
    open->setEnabled(false);
    QTimer::singleShot(kOpenDelayMs, open, [open] { open->setEnabled(true); });
}

} // namespace zant::web
