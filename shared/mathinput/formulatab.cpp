#include "formulatab.h"

#include "mathfieldview.h"
#include "mathinputcore.h"

#include "shared/core/launcher.h"
#include "shared/formula/formulasettings.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"
#include "shared/ui/screen.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace zant::mathinput {

QString startFormula()
{
    return QStringLiteral("\\begin{equation}(1+x)^{n}=\\sum_{i=0}^{n}{n\\choose i}x^{i} \\end{equation}");
}

void showQuickReference(QTextBrowser *pane)
{
    pane->setHtml(quickReferenceHtml(formula::mathJaxTutorialAddress()));
}

FormulaTab addFormulaTab(QTabWidget *tabs, QWidget *owner, const FormulaTabNames &names)
{
    FormulaTab tab{};
    tab.page = named<QWidget>(names.page);
    tabs->addTab(tab.page, QStringLiteral("VadoRovazu"));
    auto *layout = new QVBoxLayout(tab.page);
    auto *split = named<QSplitter>("formulaSplit", Qt::Horizontal, tab.page);
    layout->addWidget(split);

    tab.field = named<MathFieldView>(names.field, split);
    tab.field->setMath(startFormula());

    auto *column = new QWidget(split);
    auto *columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    tab.buttons = new QHBoxLayout;
    tab.mathJax = namedButton(names.mathJax, QStringLiteral("MathJax"), column);
    tab.buttons->addWidget(tab.mathJax);
    tab.buttons->addStretch(1);
    columnLayout->addLayout(tab.buttons);
    tab.pane = named<QTextBrowser>(names.pane, column);
    tab.pane->setOpenLinks(false);
    columnLayout->addWidget(tab.pane, 1);

    split->addWidget(tab.field);
    split->addWidget(column);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 2);
    split->setSizes({600, 400});
    // On a screen too small for the window, the field and its keyboards show whole
    // without scrolling the window.
    keepWholeWhenFitted(tab.page);

    QObject::connect(tab.pane, &QTextBrowser::anchorClicked, owner,
                     [owner](const QUrl &url) { guarded(owner, [&] { launcher().openUrl(url); }); });
    return tab;
}

} // namespace zant::mathinput
