#pragma once
// TFOrdCuvProp: the word-order player. The student picks a sentence, "Reset " scatters
// its words as tiles over the lower part of the window, and he drags them one after the
// other up into the answer line; "Verificare" compares the line with the sentence.
// The tiles live on a lab canvas laid over the whole window (they turn, and move over
// the toolbar and the answer panel); its mask lets clicks beside the tiles through.

#include "shared/instruments/labcanvas.h"
#include "shared/kit/protocols.h"

#include <QPointer>
#include <QWidget>
#include <array>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

class TFOrdCuvProp;

// A word tile: a text control whose word is drawn centred in its box. Only the word's
// own box is the tile on screen: it is what hides the controls under it and takes the
// mouse, not the empty rest of a box made wider than its word (the zoom buttons make
// every box 500 wide).
class TOrdTile : public zant::instruments::LabText {
    Q_OBJECT
public:
    using LabText::LabText;
    // The word's box in the tile's coordinates.
    QRectF wordRect() const;
    QPainterPath shape() const override;
    // The word's box on the window (turned with the tile).
    QPolygonF wordOnWindow() const { return mapToScene(wordRect()); }
};

// The canvas over the window that holds the tiles and takes their mouse events.
class TOrdTileLayer : public zant::instruments::LabCanvas {
    Q_OBJECT
public:
    explicit TOrdTileLayer(TFOrdCuvProp *owner);
    // Shapes the layer to the visible tiles less the buttons (hidden when none is
    // shown), and has the controls under the places the tiles left painted again.
    void updateMask();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void repaintUnder(const QRegion &uncovered);

    TFOrdCuvProp *m_owner;
    QRegion m_shown; // the tiles' region at the last update
};

class TFOrdCuvProp : public QWidget, public zant::kit::QuizPlayer {
    Q_OBJECT
public:
    using Tile = TOrdTile;
    static constexpr int kTiles = 30;

    explicit TFOrdCuvProp(QWidget *parent = nullptr);

    void loadClicked(QObject *sender) override { Button2Click(sender); }

    QStringList props; // the sentences after the reading rules
    int FSize = 18;

    // Handlers.
    void Button2Click(QObject *sender); // load ("Resetare", fired by the opener)
    void Button10Click();               // "Reset "
    void Button1Click();                // "Verificare"
    void Button8Click();                // "Help"
    void Button7Click();                // "Rot -45..45"
    void Button3Click();                // "Rot 0"
    void Button5Click();                // "Z+"
    void Button6Click();                // "Z-"
    void Button4Click();                // " X "

    // Tile drag: pointer positions on the screen.
    void MDN(Tile *tile, const QPointF &screenPos);
    void MMV(const QPointF &screenPos);
    void MUP(Tile *tile);

    // State, read by the tests.
    Tile *tile(int i) const { return lbls[size_t(i)]; }
    QRadioButton *selector(int i) const { return rbs[size_t(i)]; }
    TOrdTileLayer *tileLayer() const { return m_layer; }
    QString prop() const { return m_prop; }
    int ntc() const { return m_ntc; }
    int np() const { return m_np; }
    int ninc() const { return m_ninc; }
    int YMax() const { return m_yMax; }
    bool dragging() const { return m_b; }
    // The buttons of the two bars that are shown, on the tile layer.
    QList<QRect> buttonRects() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildForm();
    void readProps();
    void setYMax();
    // Moves each shown tile, in order, that lies outside the tile area (from YMax down,
    // within the window), over a button or over a tile before it to the nearest place
    // where it is clear of them; the others keep their places.
    void keepTilesUsable();

    QWidget *ToolBar1, *Panel1, *Panel3, *StatusBar1;
    QPushButton *Button10, *Button1, *Button8, *Button4, *Button2, *Button9;
    QPushButton *Button6, *Button5, *Button7, *Button3;
    QLabel *Label1, *Label2;
    QPlainTextEdit *Memo2, *Memo1;
    TOrdTileLayer *m_layer;
    std::array<Tile *, kTiles> lbls{};
    std::array<QRadioButton *, kTiles> rbs{};

    QStringList m_lines; // Memo1's lines: the file
    QString m_prop;
    QStringList m_vv;
    int m_ntc = 0;
    int m_np = 0;
    int m_yMax = 0;
    int m_ninc = 0;
    int m_rotC = 0;
    QPointer<Tile> m_cc;
    QPointF m_pp;
    bool m_b = false;
};

extern QPointer<TFOrdCuvProp> FOrdCuvProp;
