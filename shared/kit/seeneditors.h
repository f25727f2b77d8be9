#pragma once
// The rich editors of a long scrolled panel (the items of a player), made only where
// they are seen. Each editor is a text widget of its own, and making a hundred of them
// costs more than everything else a player does to open; a player places its items by
// their heights, which are measured on one shared editor instead. An item's editor is
// made when its place first comes into the scroll area's view, at the panel's present
// zoom, and then stays until the player builds again.

#include <QObject>
#include <QPointer>
#include <QRect>

#include <functional>
#include <vector>

class QScrollArea;
class QWidget;

namespace zant {
class RichEditor;
}

namespace zant::kit {

class SeenEditors : public QObject {
public:
    struct Hooks {
        // An empty editor of the panel as the window wants it (read-only, no frame...).
        std::function<RichEditor *(QWidget *panel)> make;
        // The zoom the panel shows now (its places are kept at design scale).
        std::function<double()> scale;
        // False once another build took the places over (a newer window of the kind).
        std::function<bool()> current;
    };
    SeenEditors(QScrollArea *area, QWidget *panel, Hooks hooks);
    ~SeenEditors() override;

    // The height that shows content at width, as kit::fitToContent gives it for an editor
    // made by the hooks.
    int measure(const QByteArray &content, int width);
    // A place at design scale: its editor, named name and holding content, is made once
    // the place is seen, and then handed to made.
    void add(const QString &name, const QByteArray &content, const QRect &design,
             std::function<void(RichEditor *)> made);
    // Drops the places whose editors were not made yet.
    void clear();
    // Makes the editors of the places seen now.
    void update();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Place {
        QString name;
        QByteArray content;
        QRect design;
        std::function<void(RichEditor *)> made;
    };
    QRect seenRect() const;

    QPointer<QScrollArea> m_area;
    QPointer<QWidget> m_panel;
    Hooks m_hooks;
    std::vector<Place> m_places; // not made yet, in the order they were added
    RichEditor *m_measure = nullptr;
    bool m_updating = false;
};

} // namespace zant::kit
