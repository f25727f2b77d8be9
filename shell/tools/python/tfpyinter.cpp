/*
 * A small Python console: a script editor above, the printed output below, and buttons to load,
 * save, run and stop. A run passes the editor's lines to the PythonEngine, whose worker thread
 * executes them; output lines and the final result return as signals on the window's thread.
 * m_savedScript holds the text last loaded or saved, and a difference from the editor counts as
 * unsaved work. Closing deletes the engine, so the console cannot run scripts after that.
 */
#include "tfpyinter.h"

#include "pythonengine.h"

#include "shared/core/errors.h"
#include "shared/core/textfile.h"
#include "shared/kit/kindregistry.h"
#include "shared/kit/programend.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

using zant::named;

QPointer<TFPyInter> FPyInter;

TFPyInter::TFPyInter(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TFPyInter"));
    // The engine first: a second console fails before it shows anything.
    PythonEngine1 = new zant::shell::PythonEngine(this);
    PythonEngine1->setObjectName(QStringLiteral("PythonEngine1"));
    buildForm();
    // Taken after buildForm() has filled in the sample script, so an untouched sample does not
    // count as unsaved work.
    m_savedScript = MMemo->toPlainText();
    // The script typed is work: closing the console, or the program, asks for it.
    zant::kit::watchOwnWork(this, QStringLiteral("Scriptul are modificări nesalvate.\nLe salvați înainte de închidere?"),
                            [this] { return MMemo->toPlainText() != m_savedScript; }, [this] { return saveScript(); });
}

TFPyInter::~TFPyInter() = default;

void TFPyInter::buildForm()
{
    setWindowTitle(QStringLiteral("Demo of PointF"));
    resize(940, 516);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    auto *toolbar = new QHBoxLayout;
    Button2 = named<QPushButton>("Button2", QStringLiteral("Load script..."), this);
    Button1 = named<QPushButton>("Button1", QStringLiteral("Execute script"), this);
    Button3 = named<QPushButton>("Button3", QStringLiteral("Save script..."), this);
    Button4 = named<QPushButton>("Button4", QStringLiteral("Stop script"), this);
    Button4->setEnabled(false);
    for (QPushButton *b : {Button2, Button1, Button3, Button4})
        toolbar->addWidget(b);
    toolbar->addStretch(1);
    outer->addLayout(toolbar);

    Splitter1 = named<QSplitter>("Splitter1", Qt::Vertical, this);
    MMemo = named<QPlainTextEdit>("MMemo");
    QFont code(QStringLiteral("Consolas"));
    code.setStyleHint(QFont::Monospace);
    code.setFamilies({QStringLiteral("Consolas"), QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono")});
    code.setFixedPitch(true);
    MMemo->setFont(code);
    MMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    MMemo->setPlainText(QStringLiteral("import math\nprint(math.pi)\nprint (math.sin(1))"));
    Memo1 = named<QPlainTextEdit>("Memo1");
    Splitter1->addWidget(MMemo);
    Splitter1->addWidget(Memo1);
    // The editor gets 336 parts and the output 516 - 336 = 180; QSplitter scales them to the
    // height it has.
    Splitter1->setSizes({336, 516 - 336});
    outer->addWidget(Splitter1, 1);

    connect(Button1, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button3Click(); }); });
    connect(Button4, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button4Click(); }); });
    // The engine posts each line to its own thread before emitting it, so the memo is not touched
    // from the worker.
    connect(PythonEngine1, &zant::shell::PythonEngine::output, Memo1, &QPlainTextEdit::appendPlainText);
    connect(PythonEngine1, &zant::shell::PythonEngine::finished, this,
            [this](const QString &error) { zant::guarded(this, [&] { runFinished(error); }); });
}

QString TFPyInter::scriptFilter()
{
    return QStringLiteral("Python files|*.py|Text files|*.txt|All files|*.*");
}

void TFPyInter::Button1Click()
{
    if (!PythonEngine1 || PythonEngine1->busy())
        return;
    Memo1->clear();
    const QString text = MMemo->toPlainText();
    // Splitting an empty text would give one empty line, hence the separate case; otherwise
    // ExecStrings joins the lines again with the same line feeds.
    const QStringList lines = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    // The engine queues finished(), so even a script that ends at once reaches runFinished() only
    // after both buttons are set here.
    if (PythonEngine1->ExecStrings(lines, QStringLiteral("<string>"))) {
        Button1->setEnabled(false);
        Button4->setEnabled(true);
    }
}

// Runs after success, failure and stop alike; an empty error means success, while a stopped script
// brings the engine's stop message.
void TFPyInter::runFinished(const QString &error)
{
    Button1->setEnabled(true);
    Button4->setEnabled(false);
    if (!error.isEmpty())
        zant::showMessage(this, error);
}

// stop() only asks the script to end, so the buttons stay as they are until finished() arrives.
void TFPyInter::Button4Click()
{
    if (PythonEngine1)
        PythonEngine1->stop();
}

void TFPyInter::Button2Click()
{
    // The loaded script replaces the typed one: unsaved work is asked for first.
    if (!zant::kit::mayReplaceOwnWork(
            this, QStringLiteral("Scriptul are modificări nesalvate.\nLe salvați înainte ca scriptul să fie înlocuit?")))
        return;
    zant::FileDialogRequest request;
    request.kind = zant::FileDialogKind::Open;
    request.filter = scriptFilter();
    const QString file = zant::askOpenFileName(this, request);
    if (file.isEmpty())
        return;
    MMemo->setPlainText(zant::readText(file)); // IoError: the editor keeps its text
    // Read back from the editor, not from the file, because the unsaved check compares with
    // toPlainText(), which may differ from the file in its line ends.
    m_savedScript = MMemo->toPlainText();
}

void TFPyInter::Button3Click()
{
    saveScript();
}

// Returns false when the file dialog is cancelled; the unsaved work check gets this result through
// the callback set in the constructor. A failed write must leave by an exception, as nothing is
// tested after it.
bool TFPyInter::saveScript()
{
    zant::FileDialogRequest request;
    request.kind = zant::FileDialogKind::Save;
    request.filter = scriptFilter();
    const QString file = zant::askSaveFileName(this, request, QStringLiteral(".py"));
    if (file.isEmpty())
        return false;
    const QString script = MMemo->toPlainText();
    QString text = script;
    // The file gets a closing line feed, so "print(1)" is written as "print(1)\n"; an empty script
    // stays empty.
    if (!text.isEmpty() && !text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
    zant::saveWhole(file, zant::encodeText(text, zant::TextEncoding::Utf8));
    // Stores the text without the added line feed, or the editor would look changed right after
    // saving; it comes after the write so that an exception there keeps the script unsaved.
    m_savedScript = script;
    return true;
}

void TFPyInter::releaseEngine()
{
    // Stops a running script, ends the interpreter session and frees the engine
    // for the next console.
    delete PythonEngine1;
    // Button1Click() and Button4Click() test for null, and a second release then deletes nothing.
    PythonEngine1 = nullptr;
}

void TFPyInter::closeEvent(QCloseEvent *event)
{
    releaseEngine();
    // Deleting the engine drops its queued finished() signal, so runFinished() may not come to
    // reset the buttons.
    Button1->setEnabled(false);
    Button4->setEnabled(false);
    QWidget::closeEvent(event);
}

void zantRegisterPython(zant::kit::KindRegistry &r)
{
    r.setWindow(QStringLiteral("MenuItem66"), [] {
        auto *w = new TFPyInter; // throws when a console is open
        // Reached only when the constructor succeeds, so a refused second console leaves the
        // pointer on the open one.
        FPyInter = w;
        return w;
    });
}
