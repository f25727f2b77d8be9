#pragma once
// The simple page display of the main window: one PDF page rendered to fit the
// size it is given. The full textbook viewer replaces it.

#include <QImage>
#include <QWidget>

namespace Poppler { class Document; }

class PageOneView : public QWidget {
    Q_OBJECT
public:
    explicit PageOneView(QWidget *parent = nullptr);

    // The document is owned by the main window; nullptr clears the view.
    void setDocument(Poppler::Document *doc);
    // Shows the 0-based page fitted into box (keeping its proportions).
    void showPage(int index, const QSize &box);
    int pageIndex() const { return m_index; }
    QImage image() const { return m_image; }

    // Renders a page of doc fitted into box; a null image when it cannot.
    static QImage renderFitted(Poppler::Document *doc, int index, const QSize &box);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Poppler::Document *m_doc = nullptr;
    int m_index = -1;
    QImage m_image;
};
