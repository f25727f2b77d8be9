#include "tfziparhivator.h"

#include "shared/core/errors.h"
#include "shared/core/folders.h"
#include "shared/core/launcher.h"
#include "shared/core/paths.h"
#include "shared/fileutil/fileutil.h"
#include "shared/fileutil/ziputil.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

QPointer<TFzipArhivator> FzipArhivator;

QString projectArchiveName(const QString &chosenFile, const QString &ext)
{
    const QFileInfo folder(QFileInfo(chosenFile).absolutePath());
    if (folder.fileName().isEmpty()) // the root folder has no name and no parent
        return QString();
    QString parent = folder.path();
    if (!parent.endsWith(QLatin1Char('/')))
        parent += QLatin1Char('/');
    return parent + folder.fileName() + ext;
}

TFzipArhivator::TFzipArhivator(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("FzipArhivator"));
    setWindowTitle(QStringLiteral("zArhivator"));
    resize(620, 360);

    auto *layout = new QVBoxLayout(this);
    Label3 = zant::named<QLabel>("Label3",
                                 QStringLiteral("Atenție! Folderul HTML trebuie să conțină fișierul index.html sau "
                                                "index.htm    "),
                                 this);
    Label3->setWordWrap(true);
    Button2 = zant::named<QPushButton>("Button2", QStringLiteral("Zip_Creator for DelphiFMX apps"), this);
    Button3 = zant::named<QPushButton>("Button3", QStringLiteral("Zip_Creator for CBuilderFMX apps"), this);
    Label1 = zant::named<QLabel>("Label1", QStringLiteral("......"), this);
    Label2 = zant::named<QLabel>("Label2", QStringLiteral("....."), this);
    for (QLabel *l : {Label1, Label2}) {
        QFont f = l->font();
        f.setPixelSize(18);
        l->setFont(f);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, Qt::darkGreen);
        l->setPalette(p);
        l->setWordWrap(true);
        l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    }
    Button1 = zant::named<QPushButton>("Button1", QStringLiteral("Button1"), this);
    Button4 = zant::named<QPushButton>("Button4", QStringLiteral("Button4"), this);
    Button5 = zant::named<QPushButton>("Button5", QStringLiteral("Button5"), this);

    layout->addWidget(Label3);
    layout->addWidget(Button2);
    layout->addWidget(Button3);
    layout->addWidget(Label1);
    layout->addWidget(Label2);
    layout->addStretch(1);
    auto *tests = new QHBoxLayout;
    tests->addWidget(Button1);
    tests->addWidget(Button4);
    tests->addWidget(Button5);
    layout->addLayout(tests);

    connect(Button2, &QPushButton::clicked, this, [this] { zant::guarded(this, [this] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { zant::guarded(this, [this] { Button3Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { zant::guarded(this, [this] { Button1Click(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { zant::guarded(this, [this] { Button4Click(); }); });
    connect(Button5, &QPushButton::clicked, this, [this] { zant::guarded(this, [this] { Button5Click(); }); });
}

void TFzipArhivator::makeArchive(const QString &ext, const QString &done)
{
    // OpenDialog1: any file of the project folder.
    const QString chosen = zant::askOpenFileName(this, {zant::FileDialogKind::Open, QString(), QDir::currentPath(),
                                                        QString(), QString()});
    if (chosen.isEmpty())
        return;
    QString folder = QFileInfo(chosen).absolutePath();
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    const QString archive = projectArchiveName(chosen, ext);
    if (archive.isEmpty()) {
        zant::showMessage(this, QStringLiteral("Un folder rădăcină nu poate fi arhivat: ") + folder);
        return;
    }
    // The hourglass while zipping; it always comes back, also after a failure,
    // which is then reported and leaves the result labels as they were.
    Button2->setCursor(Qt::WaitCursor);
    QApplication::processEvents();
    try {
        zant::CreateZipArchiv(folder, archive);
    } catch (...) {
        Button2->unsetCursor();
        throw;
    }
    Button2->unsetCursor();
    // The archive lies beside the project folder, in its parent: that folder is named.
    QString where = QFileInfo(archive).absolutePath();
    if (!where.endsWith(QLatin1Char('/')))
        where += QLatin1Char('/');
    Label1->setText(done);
    Label2->setText(QDir::toNativeSeparators(where));
}

void TFzipArhivator::Button2Click()
{
    makeArchive(QStringLiteral(".zdpr"), QStringLiteral("Fișierul *.zdpr a fost creat și se află în mapa;"));
}

void TFzipArhivator::Button3Click()
{
    makeArchive(QStringLiteral(".zcbproj"), QStringLiteral("Fișierul *.zcbproj a fost creat și se află în mapa;"));
}

QString TFzipArhivator::testUnpack()
{
    // OpenDialog2: the archive; a cancelled dialog leaves an empty name, which
    // unpacks nothing.
    const QString archive = zant::askOpenFileName(this, {zant::FileDialogKind::Open, QString(), QDir::currentPath(),
                                                         QString(), QString()});
    // Never a link: the test unpacking would replace the files behind it.
    const QString folder = zant::checkedWorkFolder(zant::Folder::TempoZip);
    zant::DelFilesFromDir(folder, QStringLiteral("*.*"), true);
    // Failures of a test unpacking pass silently; nothing is ever written outside the folder.
    if (!archive.isEmpty())
        zant::UnZipFile(archive, folder);
    return folder;
}

template <typename Match>
QString TFzipArhivator::lastName(const QString &folder, Match match)
{
    QStringList names;
    zant::ListFileFromDir(folder, names);
    QString last;
    for (const QString &n : names)
        if (match(n))
            last = n;
    return last;
}

void TFzipArhivator::Button1Click()
{
    const QString folder = testUnpack();
    zant::launcher().openDocument(folder + QStringLiteral("coordpad.dpr"));
}

void TFzipArhivator::Button4Click()
{
    const QString folder = testUnpack();
    setWindowTitle(lastName(folder, [](const QString &n) { return n.contains(QLatin1String(".cbproj")); }));
}

void TFzipArhivator::Button5Click()
{
    const QString folder = testUnpack();
    setWindowTitle(lastName(folder, [](const QString &n) { return n.endsWith(QLatin1String(".dpr")); }));
}
