#include "tfhtml5viewer.h"

#include "shared/web/localweb.h"
#include "tfhtmleditor.h"

#include "shared/core/errors.h"
#include "shared/core/launcher.h"
#include "shared/kit/kindregistry.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using zant::named;

QPointer<TFhtml5Viewer> Fhtml5Viewer;

TFhtml5Viewer::TFhtml5Viewer(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("TFhtml5Viewer"));
    buildForm();
}

void TFhtml5Viewer::buildForm()
{
    setWindowTitle(QStringLiteral("HTML viewer"));
    resize(640, 480);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(2, 2, 2, 2);
    auto *toolbar = new QHBoxLayout;
    Button1 = named<QPushButton>("Button1", QStringLiteral("RunFNCEDGE_WB"), this);
    Button2 = named<QPushButton>("Button2", QStringLiteral("RunFNC_WB"), this);
    Button3 = named<QPushButton>("Button3", QStringLiteral("RunDefault_WB"), this);
    toolbar->addWidget(Button1);
    toolbar->addWidget(Button2);
    toolbar->addWidget(Button3);
    toolbar->addStretch(1);
    outer->addLayout(toolbar);
    TabControl1 = named<QStackedWidget>("TabControl1", this);
    EDGEWB = named<zant::web::LocalWebView>("EDGEWB", TabControl1);
    WB2 = named<zant::web::LocalWebView>("WB2", TabControl1);
    TabControl1->addWidget(EDGEWB);
    TabControl1->addWidget(WB2);
    outer->addWidget(TabControl1, 1);

    connect(Button1, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button2Click(); }); });
    connect(Button3, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button3Click(); }); });
}

void TFhtml5Viewer::Button1Click()
{
    if (!EDGEWB)
        return;
    EDGEWB->showFile(ffile);
    TabControl1->setCurrentWidget(EDGEWB);
}

void TFhtml5Viewer::Button2Click()
{
    if (!WB2)
        return;
    WB2->showFile(ffile);
    TabControl1->setCurrentWidget(WB2);
}

void TFhtml5Viewer::Button3Click()
{
    zant::launcher().openDocument(ffile);
    close();
    deleteLater();
}

void TFhtml5Viewer::closeEvent(QCloseEvent *event)
{
    // The browsers are freed; a closed viewer is not shown again.
    delete EDGEWB.data();
    delete WB2.data();
    QWidget::closeEvent(event);
}

void zantRegisterHtml(zant::kit::KindRegistry &r)
{
    auto editor = zant::kit::newWindowInto(FHTMLEditor);
    r.setWindow(QStringLiteral("MenuItem67"), editor);
    r.setPlayer(QStringLiteral(".htxt"), editor);
    r.setPlayer(QStringLiteral(".html"), zant::kit::newWindowInto(Fhtml5Viewer));
}
