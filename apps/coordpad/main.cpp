// Coordpad: shows the mouse coordinates over a white picture.
#include "coordpad/form1.h"
#include "shared/ui/screen.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    zant::fitEveryWindow();
    QApplication::setApplicationName(QStringLiteral("Coordpad"));
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    Form1 = new TForm1;
    Form1->setAttribute(Qt::WA_DeleteOnClose);
    Form1->show();
    return app.exec();
}
