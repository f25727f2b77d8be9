// The reference of the start-up bench: the least a program needs to show a textbook,
// reading the scrambled file, opening it with poppler and showing its first page.
//   zant_minimal_viewer <textbook file>
#include "shell/settings/shellsettings.h"
#include "shell/textbook/textbookfile.h"

#include <QApplication>
#include <QLabel>
#include <QPixmap>
#include <QScrollArea>

#include <poppler-qt6.h>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2)
        return 2;
    const QByteArray pdf = zant::shell::readTextbook(QString::fromLocal8Bit(argv[1]), zant::shell::textbookShift());
    const std::unique_ptr<Poppler::Document> doc = zant::shell::loadPdf(pdf);
    const std::unique_ptr<Poppler::Page> page(doc->page(0));
    QScrollArea area;
    auto *label = new QLabel;
    label->setPixmap(QPixmap::fromImage(page->renderToImage(96, 96)));
    area.setWidget(label);
    area.resize(900, 700);
    area.show();
    return app.exec();
}
