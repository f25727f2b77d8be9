#pragma once
// The statement of a player shown through a graphics view, so that a zoom (the view's
// transform) scales the text, its pictures and the controls placed on it together.

#include <QSize>

class QGraphicsView;
class QWidget;

namespace zant {
class RichEditor;
}

namespace zant::kit {

struct StatementView {
    QWidget *panel;      // "Panel1": the page the view shows, filled with the window colour
    RichEditor *editor;  // "red1": the read-only statement, text size 14, no scroll bars
    QGraphicsView *view; // "Panel1View": shows the panel from its top left corner
};

// The set-up of a statement editor that keeps the size it is given: 14-pixel text (its
// document's too) and no scroll bars.
void setUpStatementEditor(RichEditor *editor);

// Makes the panel with the statement editor at editorSize (at the panel's corner) and
// the view of the window that shows it.
StatementView makeStatementView(QWidget *window, const QSize &editorSize);

} // namespace zant::kit
