#include "tfhtmleditor.h"

#include "htmltext.h"

#include "shared/web/localweb.h"

#include "shared/core/errors.h"
#include "shared/core/launcher.h"
#include "shared/kit/programend.h"
#include "shared/kit/windowkit.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

using zant::named;

QPointer<TFHTMLEditor> FHTMLEditor;

namespace {
// Before a load replaces the typed page.
bool mayReplacePage(TFHTMLEditor *editor)
{
    return zant::kit::mayReplaceOwnWork(
        editor, QStringLiteral("Textul are modificări nesalvate.\nLe salvați înainte ca textul să fie înlocuit?"));
}
} // namespace

TFHTMLEditor::TFHTMLEditor(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TFHTMLEditor"));
    buildForm();
    m_savedText = Memo1->toPlainText();
    // What is typed is work: closing the window, or the program, asks for it.
    zant::kit::watchOwnWork(this,
                            QStringLiteral("Textul are modificări nesalvate.\nLe salvați înainte de închidere?"),
                            [this] { return Memo1->toPlainText() != m_savedText; }, [this] { return saveHtxt(); });
}

void TFHTMLEditor::buildForm()
{
    setWindowTitle(QStringLiteral("HTML&JavaScript Interpetaor"));
    resize(1036, 632);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    auto *toolbar = new QHBoxLayout;
    Button8 = named<QPushButton>("Button8", QStringLiteral("Load (*,htxt)"), this);
    Button10 = named<QPushButton>("Button10", QStringLiteral("Save (*.htxt)"), this);
    Button6 = named<QPushButton>("Button6", QStringLiteral("Save (*.txt, *.html)"), this);
    Button2 = named<QPushButton>("Button2", QStringLiteral("TutorialHTML/JS"), this);
    Button9 = named<QPushButton>("Button9", QStringLiteral("HTML Tutorial (rom)"), this);
    for (QPushButton *b : {Button8, Button10, Button6, Button2, Button9})
        toolbar->addWidget(b);
    toolbar->addStretch(1);
    outer->addLayout(toolbar);

    Splitter1 = named<QSplitter>("Splitter1", Qt::Horizontal, this);
    outer->addWidget(Splitter1, 1);

    Panel1 = named<QWidget>("Panel1");
    auto *left = new QVBoxLayout(Panel1);
    left->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    Button7 = named<QPushButton>("Button7", QStringLiteral("Resset"), Panel1);
    Button4 = named<QPushButton>("Button4", QStringLiteral("Run in Default  WB"), Panel1);
    row->addWidget(Button7);
    row->addWidget(Button4);
    left->addLayout(row);
    Button3 = named<QPushButton>("Button3", QStringLiteral("RomDiacriticiToCodHTML"), Panel1);
    left->addWidget(Button3);
    Memo1 = named<QPlainTextEdit>("Memo1", Panel1);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    Memo1->setPlainText(zant::shell::htmlEditorInitialLines().join(QLatin1Char('\n')));
    left->addWidget(Memo1, 1);
    Splitter1->addWidget(Panel1);

    TabControl1 = named<QTabWidget>("TabControl1");
    auto page = [](const char *name, QPushButton *&button, const char *buttonName, const QString &caption,
                   zant::web::LocalWebView *&view, const char *viewName) {
        QWidget *tab = named<QWidget>(name);
        auto *l = new QVBoxLayout(tab);
        l->setContentsMargins(2, 2, 2, 2);
        button = named<QPushButton>(buttonName, caption, tab);
        view = named<zant::web::LocalWebView>(viewName, tab);
        l->addWidget(button, 0, Qt::AlignLeft);
        l->addWidget(view, 1);
        return tab;
    };
    TabItem1 = page("TabItem1", Button1, "Button1", QStringLiteral("Run in FMX WB"), WB, "WB");
    TabItem2 = page("TabItem2", Button5, "Button5", QStringLiteral("Run in EDGE FNC  WB"), EDGEWB, "EDGEWB");
    TabControl1->addTab(TabItem1, QStringLiteral("FMX WB"));
    TabControl1->addTab(TabItem2, QStringLiteral("EDGE WB"));
    TabControl1->setCurrentWidget(TabItem2);
    Splitter1->addWidget(TabControl1);
    Splitter1->setSizes({281, 1036 - 281});
    Splitter1->setStretchFactor(1, 1);

    auto on = [this](QPushButton *b, void (TFHTMLEditor::*handler)()) {
        connect(b, &QPushButton::clicked, this, [this, handler] { zant::guarded(this, [&] { (this->*handler)(); }); });
    };
    on(Button7, &TFHTMLEditor::Button7Click);
    on(Button8, &TFHTMLEditor::Button8Click);
    on(Button10, &TFHTMLEditor::Button10Click);
    on(Button1, &TFHTMLEditor::Button1Click);
    on(Button5, &TFHTMLEditor::Button5Click);
    on(Button4, &TFHTMLEditor::Button4Click);
    on(Button3, &TFHTMLEditor::Button3Click);
    on(Button2, &TFHTMLEditor::Button2Click);
    on(Button9, &TFHTMLEditor::Button9Click);
}

QString TFHTMLEditor::htxtFilter()
{
    return QStringLiteral("Text files (*.htxt)|*.HTXT|Any file (*.*)|*.*");
}

QString TFHTMLEditor::javaScriptTutorialAddress()
{
    return QStringLiteral("https://developer.mozilla.org/en-US/docs/Web/JavaScript/Guide");
}

QString TFHTMLEditor::romanianHtmlTutorialAddress()
{
    return QStringLiteral("https://ro.wikibooks.org/wiki/HTML");
}

QStringList TFHTMLEditor::memoLines() const
{
    return Memo1->toPlainText().split(QLatin1Char('\n'));
}

void TFHTMLEditor::Button7Click()
{
    if (ffile.isEmpty())
        throw zant::IoError(QStringLiteral("Nu este niciun fișier de încărcat: editorul nu are încă un fișier."));
    // The file replaces the typed page: unsaved work is asked for first.
    if (!mayReplacePage(this))
        return;
    loadFfile();
}

void TFHTMLEditor::loadFfile()
{
    const QByteArray bytes = zant::readWhole(ffile); // IoError: the memo keeps its text
    const zant::TextEncoding encoding = zant::shell::detectEncoding(bytes);
    Memo1->setPlainText(zant::shell::textLines(zant::decodeText(bytes)).join(QLatin1Char('\n')));
    m_savedText = Memo1->toPlainText();
    m_loadedEncoding = encoding;
}

void TFHTMLEditor::Button8Click()
{
    if (!mayReplacePage(this))
        return;
    zant::FileDialogRequest request;
    request.kind = zant::FileDialogKind::Open;
    request.filter = htxtFilter();
    const QString file = zant::askOpenFileName(this, request);
    // A cancelled dialog changes nothing: the edits in the memo stay.
    if (file.isEmpty())
        return;
    ffile = file;
    loadFfile();
}

void TFHTMLEditor::Button10Click()
{
    saveHtxt();
}

bool TFHTMLEditor::saveHtxt()
{
    zant::FileDialogRequest request;
    request.kind = zant::FileDialogKind::Save;
    request.filter = htxtFilter();
    // The dialog adds ".htxt" and asks about the file that name replaces.
    const QString file = zant::askSaveFileName(this, request, QStringLiteral(".htxt"), &zant::shell::htxtFileName);
    if (file.isEmpty())
        return false;
    const QString text = Memo1->toPlainText();
    zant::saveWhole(file, zant::shell::encodeLines(memoLines(), zant::TextEncoding::Utf8Bom));
    m_savedText = text;
    return true;
}

QString TFHTMLEditor::pageFolder() const
{
    // The memo's page reads beside the file it came from; without one, only what
    // every page may read.
    return ffile.isEmpty() ? QString() : QFileInfo(ffile).absolutePath();
}

void TFHTMLEditor::Button1Click()
{
    QCoreApplication::processEvents();
    WB->showHtml(Memo1->toPlainText(), pageFolder());
    QCoreApplication::processEvents();
}

void TFHTMLEditor::Button5Click()
{
    EDGEWB->showHtml(QStringLiteral("<b>") + Memo1->toPlainText() + QStringLiteral("</b>"), pageFolder());
}

void TFHTMLEditor::Button4Click()
{
    zant::kit::setStayOnTop(this, false);
    lower();
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("zzz.html"));
    zant::saveWhole(path, zant::shell::encodeLines(memoLines(), m_loadedEncoding));
    zant::launcher().openDocument(path);
}

void TFHTMLEditor::Button3Click()
{
    Memo1->setPlainText(zant::shell::RomDiacriticiToCodHTML(Memo1->toPlainText()));
}

void TFHTMLEditor::Button2Click()
{
    zant::launcher().openUrl(QUrl(javaScriptTutorialAddress()));
}

void TFHTMLEditor::Button9Click()
{
    zant::launcher().openUrl(QUrl(romanianHtmlTutorialAddress()));
}
