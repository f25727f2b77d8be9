#pragma once
// The resources of the spread shown: on-page icons placed on the page view at their
// stored fractions (following every zoom and resize), margin icons stacked in the
// margin strips with their hover labels, and the "Labels S/H" switch. Double clicks
// are reported to the opener.

#include <QLabel>
#include <QPointer>
#include <QStringList>

#include <functional>
#include <vector>

class QCheckBox;
class QComboBox;

namespace zant::shell {

// A resource icon: a picture `dimic` square with the resource's file part as hint.
class ResourceIcon : public QLabel {
    Q_OBJECT
public:
    explicit ResourceIcon(QWidget *parent = nullptr);
    QString hint;   // the file part
    QString line;   // the list line it was built from (tag text)
    double fx = 0, fy = 0; // stored position as fractions of the page view
    bool onPage = false;
    bool leftMargin = false;

Q_SIGNALS:
    void doubleClicked(ResourceIcon *icon);
    void hovered(ResourceIcon *icon);
    void pressed(ResourceIcon *icon, QPoint pos);
    void moved(ResourceIcon *icon, QPoint pos, Qt::MouseButtons buttons);
    void released(ResourceIcon *icon, QPoint pos);

protected:
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
};

class SpreadResources : public QObject {
    Q_OBJECT
public:
    // pageView: the page view (on-page icons are its children); left/right: the margin
    // strip pictures; leftLabel/rightLabel: the hover labels iresSt / iresDr.
    SpreadResources(QWidget *pageView, QWidget *left, QWidget *right, QLabel *leftLabel, QLabel *rightLabel,
                    QCheckBox *labelsSwitch, QObject *parent = nullptr);

    static constexpr int dimic = 30;

    // The picture of icon number n (irs0..irs37); the settings window's pictures.
    void setIconPictures(std::function<QImage(int)> pictures) { m_pictures = std::move(pictures); }
    QImage iconPicture(int n) const { return m_pictures ? m_pictures(n) : QImage(); }
    // Gives icon the picture of resource extension ext; unchanged when no rule matches.
    void SetBtmp(const QString &ext, QLabel *icon) const;

    // Builds the margin icons of spread pgs from the margin list shown for the role.
    void buildMargins(const QStringList &marginList, int pgs);
    // Rebuilds the on-page icons of spread pgs from the page list; incomplete lines are
    // dropped from `pageList` first. The resource names go to nameBox (ResName) when set.
    void ActResPZT(QStringList &pageList, int pgs, QComboBox *nameBox = nullptr);

    const std::vector<QPointer<ResourceIcon>> &cprPM() const { return m_page; }
    const std::vector<QPointer<ResourceIcon>> &cprst() const { return m_left; }
    const std::vector<QPointer<ResourceIcon>> &cprdr() const { return m_right; }
    // The spread's per-page views (ListBox4, the margin lines of each side).
    QStringList ListBox4, ListBoxS, ListBoxD;

    bool labelsShown() const;
    void MMouse1(ResourceIcon *icon);
    void MMouse2(ResourceIcon *icon);

    // The viewing area that holds the margin strips and the page view: the layer on
    // which an icon beside the page is shown whole.
    QWidget *layer() const { return m_layer; }
    // Shows icon on the layer with its top-left corner at pagePos (page view
    // coordinates), just above the page. It keeps its place on the page while the
    // page view moves (scrolling, the bookmarks tree shown), and a move given to it
    // (a drag) changes that place.
    void floatBesidePage(ResourceIcon *icon, QPoint pagePos);
    // The top-left corner of an icon in page view coordinates, on the page or on the layer.
    QPoint pagePos(const QWidget *icon) const;
    // Where the icon's picture stands on the page: the top-left corner of a `dimic`
    // square centred in the icon (the picture of a larger icon is drawn centred).
    QPoint picturePlace(const QWidget *icon) const;
    // Brings an on-page icon to the front of the page's icons; one on the layer stays
    // under the panels that lie over the page.
    void raiseIcon(ResourceIcon *icon);

Q_SIGNALS:
    void pageIconDoubleClicked(ResourceIcon *icon);
    void marginIconDoubleClicked(ResourceIcon *icon, bool left);
    void pageIconPressed(ResourceIcon *icon, QPoint pos);
    void pageIconMoved(ResourceIcon *icon, QPoint pos, Qt::MouseButtons buttons);
    void pageIconReleased(ResourceIcon *icon, QPoint pos);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void placePageIcons();
    void placeFloating();
    void clear(std::vector<QPointer<ResourceIcon>> &icons);

    QPointer<QWidget> m_view, m_leftStrip, m_rightStrip, m_layer;
    QPointer<ResourceIcon> m_floating; // the icon on the layer
    QPoint m_floatingAt;               // its place in page view coordinates
    bool m_placingFloating = false;
    QPointer<QLabel> m_leftLabel, m_rightLabel;
    QPointer<QCheckBox> m_labels;
    std::function<QImage(int)> m_pictures;
    std::vector<QPointer<ResourceIcon>> m_page, m_left, m_right;
};

} // namespace zant::shell
