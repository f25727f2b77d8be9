#include "viewerwindow.h"

#include "textbookviewer.h"
#include "shared/ui/named.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace zant::viewer {

TViewerWindow::TViewerWindow(QWidget *parent) : QWidget(parent)
{
    m_viewer = new TextbookViewer(this);
    auto *v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto *bar = zant::named<QWidget>("ViewerToolbar", this);
    auto *h = new QHBoxLayout(bar);
    h->setContentsMargins(2, 0, 2, 0);
    h->addWidget(m_viewer->searchGroup());
    h->addWidget(m_viewer->navigationPanel());
    h->addWidget(m_viewer->selectionGroup());
    h->addStretch(1);
    v->addWidget(bar);
    v->addWidget(m_viewer->viewArea(), 1);
    m_viewer->installPageKeys(this);
}

} // namespace zant::viewer
