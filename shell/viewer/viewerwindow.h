#pragma once
// A window holding only the textbook viewer: its toolbar parts in one row above
// the viewing area. Used where the viewer runs on its own (tests, benchmarks).

#include <QWidget>

namespace zant::viewer {

class TextbookViewer;

class TViewerWindow : public QWidget {
    Q_OBJECT
public:
    explicit TViewerWindow(QWidget *parent = nullptr);
    TextbookViewer *viewer() const { return m_viewer; }

private:
    TextbookViewer *m_viewer;
};

} // namespace zant::viewer
