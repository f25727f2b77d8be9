#include "shared/kit/statementview.h"

#include "shared/richedit/richeditor.h"

#include <QGraphicsScene>
#include <QGraphicsView>

namespace zant::kit {

void setUpStatementEditor(RichEditor *editor)
{
    QFont f14 = editor->font();
    f14.setPixelSize(14);
    editor->setFont(f14);
    editor->doc().SetFontSize(14);
    editor->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

StatementView makeStatementView(QWidget *window, const QSize &editorSize)
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setAutoFillBackground(true);
    auto *editor = new RichEditor(panel);
    editor->setObjectName(QStringLiteral("red1"));
    editor->setReadOnly(true);
    setUpStatementEditor(editor);
    editor->setGeometry(QRect(QPoint(0, 0), editorSize));
    auto *scene = new QGraphicsScene(window);
    scene->addWidget(panel);
    auto *view = new QGraphicsView(scene, window);
    view->setObjectName(QStringLiteral("Panel1View"));
    view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return {panel, editor, view};
}

} // namespace zant::kit
