#include "messages.h"

#include <QApplication>
#include <QMessageBox>

namespace zant {
namespace {
MessageSink &sink()
{
    static MessageSink s;
    return s;
}
} // namespace

void setMessageSink(MessageSink s) { sink() = std::move(s); }

void showMessage(QWidget *parent, const QString &text)
{
    if (sink()) {
        sink()(parent, text);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, QCoreApplication::applicationName(), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

} // namespace zant
