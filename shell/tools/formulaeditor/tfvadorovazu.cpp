#include "tfvadorovazu.h"

#include "formulaeditorcore.h"
#include "matheditor.h"

#include "shared/core/errors.h"
#include "shared/core/launcher.h"
#include "shared/core/numtext.h"
#include "shared/formula/formulasettings.h"
#include "shared/mathinput/mathinputcore.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"
#include "shared/ui/ondemand.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

#include <memory>

using zant::named;

QPointer<TFVadoRovazu> FVadoRovazu;

namespace {
// How long Ctrl+B waits for its picture: a capture being drawn when the key is
// pressed, then its own (each bounded by the control).
constexpr int kCtrlBWaitMs = 2 * TMathEditor::kCaptureMs + 10000;
} // namespace

TFVadoRovazu::TFVadoRovazu(QWidget *parent) : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FVadoRovazu"));
    buildForm();
}

void TFVadoRovazu::buildForm()
{
    setWindowTitle(QStringLiteral("TMSFNC  VadoRovazu"));
    resize(756, 467);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);

    auto *toolbar = new QHBoxLayout;
    Edit1 = named<QLineEdit>("Edit1", QStringLiteral("1.0"), this);
    Edit1->setMaximumWidth(60);
    Button2 = named<QPushButton>("Button2", QStringLiteral("Formula Scaling Factor"), this);
    Button3 = named<QPushButton>("Button3", QStringLiteral("Copy Formula as image to clipboard "), this);
    Button1 = named<QPushButton>("Button1", QStringLiteral("Help"), this);
    toolbar->addWidget(Edit1);
    toolbar->addWidget(Button2);
    toolbar->addWidget(Button3);
    toolbar->addWidget(Button1);
    toolbar->addStretch(1);
    outer->addLayout(toolbar);

    Splitter1 = named<QSplitter>("Splitter1", Qt::Horizontal, this);
    outer->addWidget(Splitter1, 1);
    Panel1 = named<QWidget>("Panel1");
    auto *left = new QVBoxLayout(Panel1);
    left->setContentsMargins(0, 0, 0, 0);
    Splitter2 = named<QSplitter>("Splitter2", Qt::Vertical, Panel1);
    left->addWidget(Splitter2);
    mMemo1 = named<QPlainTextEdit>("mMemo1");
    med = named<TMathEditor>("med");
    Splitter2->addWidget(mMemo1);
    Splitter2->addWidget(med);
    Splitter2->setSizes({50, 350});
    Splitter2->setStretchFactor(1, 1);
    TMSWB = named<QTextBrowser>("TMSWB");
    TMSWB->setOpenLinks(false); // a link the user clicks opens in the default browser
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(TMSWB);
    Splitter1->setSizes({401, 756 - 401});
    Splitter1->setStretchFactor(0, 1);

    med->setMath(QStringLiteral("ax^2+bx+c=0"));

    connect(Button2, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button3Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button1Click(); }); });
    connect(med, &TMathEditor::changed, this, [this] { zant::guarded(this, [&] { medChange(); }); });
    connect(med, &TMathEditor::captureScreenShot, this,
            [this](const QImage &picture) { zant::guarded(this, [&] { medCaptureScreenShot(picture); }); });
    connect(TMSWB, &QTextBrowser::anchorClicked, this,
            [this](const QUrl &url) { zant::guarded(this, [&] { zant::launcher().openUrl(url); }); });
    mMemo1->viewport()->installEventFilter(this);
}

void TFVadoRovazu::Button2Click()
{
    const QString text = Edit1->text();
    const double scale = zant::StrToFloat(text); // ConvertError: the scale stays as it was
    if (!(scale >= TMathEditor::kMinScale && scale <= TMathEditor::kMaxScale))
        throw zant::ConvertError(QStringLiteral("'%1' is not a scale from %2 to %3")
                                     .arg(text, zant::FloatToStr(TMathEditor::kMinScale),
                                          zant::FloatToStr(TMathEditor::kMaxScale)));
    med->setScale(scale);
}

void TFVadoRovazu::Button3Click()
{
    med->CaptureScreenShot();
}

void TFVadoRovazu::Button1Click()
{
    TMSWB->setHtml(zant::mathinput::quickReferenceHtml(zant::formula::mathJaxTutorialAddress()));
}

void TFVadoRovazu::mMemo1DblClick()
{
    med->setMath(mMemo1->toPlainText());
}

void TFVadoRovazu::medChange()
{
    Button1->setFocus();
}

void TFVadoRovazu::medCaptureScreenShot(const QImage &picture)
{
    bmpmed = zant::shell::cropCapture(picture);
    Svc = QApplication::clipboard();
    if (Svc)
        Svc->setImage(bmpmed);
}

bool TFVadoRovazu::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == mMemo1->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        zant::guarded(this, [&] { mMemo1DblClick(); });
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void showFormulaEditor(QWidget *)
{
    zant::onDemand(FVadoRovazu)->show();
    FVadoRovazu->raise();
    FVadoRovazu->activateWindow();
}

void formulaPictureForCtrlB(QObject *requester, zant::AppContext::FormulaPictureDone done)
{
    zant::onDemand(FVadoRovazu);
    TFVadoRovazu *w = FVadoRovazu;
    w->fsc = zant::StrToFloat(w->Edit1->text());
    TMathEditor *med = w->med;
    const quint64 ticket = med->CaptureScreenShot();
    // The wait: it ends at the first capture that drew the formula as it stands now, at
    // a failed one, at the bound, or with the requester or the window.
    auto *wait = new QObject(med);
    auto over = std::make_shared<bool>(false);
    auto finish = [wait, over, done = std::move(done)](const QImage &picture, const QString &error) {
        if (*over)
            return;
        *over = true;
        wait->deleteLater();
        done(picture, error);
    };
    const QString late = QStringLiteral("The formula editor could not draw the formula in time; no picture was inserted.");
    // The window's own handler, connected first, has put the capture's crop in bmpmed.
    QObject::connect(med, &TMathEditor::captureScreenShot, wait, [w, med, ticket, finish] {
        if (med->servedRequest() >= ticket)
            finish(w->bmpmed, QString());
    });
    QObject::connect(med, &TMathEditor::captureFailed, wait, [med, ticket, finish, late] {
        if (med->servedRequest() >= ticket)
            finish(QImage(), late);
    });
    QTimer::singleShot(kCtrlBWaitMs, wait, [finish, late] { finish(QImage(), late); });
    if (requester)
        QObject::connect(requester, &QObject::destroyed, wait, [over, wait] {
            *over = true;
            wait->deleteLater();
        });
}
