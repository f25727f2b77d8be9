#include "quizzes/text/openend/vadorovazu.h"

#include "shared/core/launcher.h"
#include "shared/formula/formulasettings.h"
#include "shared/kit/windowkit.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zant::openend {

const char *const kSampleFormula =
    "\\begin{equation}(1+x)^{n}=\\sum_{i=0}^{n}{n\\choose i}x^{i} \\end{equation}";

QWidget *makeVadoRovazu(QWidget *owner, bool withMathJax)
{
    auto *page = named<QWidget>("TabItem2");
    auto *v = new QVBoxLayout(page);
    auto *row = new QHBoxLayout;
    auto *open = named<QPushButton>("FormulaEditor", QStringLiteral("Editor de formule"), page);
    row->addWidget(open);
    if (withMathJax) {
        auto *mathJax = named<QPushButton>("MathJaxButton", QStringLiteral("MathJax"), page);
        row->addWidget(mathJax);
        QObject::connect(mathJax, &QPushButton::clicked, page,
                         [owner] { guarded(owner, [] { launcher().openUrl(QUrl(formula::mathJaxTutorialAddress())); }); });
    }
    row->addStretch(1);
    v->addLayout(row);
    auto *med = named<QPlainTextEdit>("med", page);
    med->setPlainText(QString::fromUtf8(kSampleFormula));
    v->addWidget(med, 1);
    QObject::connect(open, &QPushButton::clicked, page,
                     [owner] { guarded(owner, [owner] { kit::openFormulaEditor(owner, kit::formulaEditorProgram()); }); });
    return page;
}

} // namespace zant::openend
