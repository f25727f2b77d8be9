#pragma once
// The natural-numbers lesson of the fifth grade: writing and reading numbers, the
// place-value table, estimation, sets of numbers by digit sum, comparing and
// ordering, Roman numerals. Every exercise is drawn at random and checked at once.

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <vector>

class QComboBox;
class QGraphicsProxyWidget;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;
class TNN;
class QDoubleSpinBox;
class QToolBar;
namespace zant {
class RichEditor;
}
using zant::RichEditor;

class TFM5Un1 : public QWidget {
    Q_OBJECT
public:
    explicit TFM5Un1(QWidget *parent = nullptr);
    ~TFM5Un1() override;

    // Tool bar
    QPushButton *Button6, *Button2, *Button17, *Button18;
    QComboBox *ComboEdit7;
    QGraphicsView *View;
    QTabWidget *TabControl1, *TabControl2, *TabControl3, *TabControl4;
    // Scrierea
    QLineEdit *Edit14, *Edit17, *Edit6, *Edit5, *Edit2, *Edit20, *Edit21, *Edit4, *Edit12, *Edit13;
    QLineEdit *Edit7, *Edit8, *Edit9, *Edit10, *Edit11;
    QPushButton *Button1, *Button10, *Button4, *Button5, *Button100, *Button8, *Button9;
    QPlainTextEdit *Memo1, *Memo4, *Memo2, *Memo3;
    QComboBox *ComboEdit1, *ComboEdit5, *ComboEdit6;
    QLabel *Label1, *Label2, *Label3, *Label7, *Label8, *Label15;
    QWidget *Panel1, *Panel2, *Panel3, *Panel6, *Panel10;
    TNN *nn1 = nullptr, *nn2 = nullptr;
    // Estimarea
    QPushButton *Button14, *Button15, *Button19, *Button16;
    QTableWidget *sg5;
    QLabel *Image1;
    // Multimi
    QLabel *Text1, *Text2, *Text3, *Text4;
    QLineEdit *Edit15, *Edit16;
    QPushButton *Button20, *Button21, *Button22, *Button23;
    QListWidget *ListBox3, *ListBox4;
    // Compararea
    QComboBox *ComboEdit2, *ComboEdit3, *ComboEdit4;
    QLineEdit *Edit1, *Edit3;
    QPushButton *Button3, *Button7, *Start, *Button13;
    QSpinBox *SpinBox2;
    QListWidget *ListBox1, *ListBox2;
    // NRomane
    QLineEdit *Edit18, *Edit19;
    QPushButton *Button24, *Button26;
    QLabel *Label14;
    // Generator (worksheets)
    QTableWidget *sg1, *sg2, *sg3, *sg4;
    QSpinBox *SpinBox7, *SpinBox1;
    QDoubleSpinBox *NumberBox1;
    QLabel *Label5;
    QPushButton *Button11, *Button12, *Button27, *Button25;
    RichEditor *red1;
    QToolBar *FToolBar1;

    // Lesson state
    int64_t split5 = 0;
    int64_t gn1 = 0, gn2 = 0;
    std::vector<QPointer<QLabel>> lbls;
    int64_t nit = 0;
    int64_t ord = 1;
    double xmin = 0, xmax = 0, ymin = 0, YMax = 0;
    double xp = 0, yp = 0;
    bool b = false;
    int64_t i1 = -1, i2 = -1;

    // The zoom factor every lesson window shares for the run.
    static double &ZM();

    // Handlers
    void Button6Click();
    void Button2Click();
    void ComboEdit7Change();
    void Button1Click();
    void Button10Click();
    void Button4Click();
    void Button5Click();
    void Button100Click();
    void Button8Click();
    void Button9Click();
    void Button14Click();
    void Button15Click();
    void Button19Click();
    void Button16Click();
    void Button21Click();
    void Button20Click();
    void Button22Click();
    void Button23Click();
    void Button3Click();
    void Button7Click();
    void StartClick();
    void Button13Click();
    void Button24Click();
    void Button26Click();
    void Button11Click();
    void Button12Click();
    void Button27Click();
    void Button25Click();

    // Tile drag (positions relative to TabControl3's page)
    void tilePressed(QLabel *tile, QPointF local);
    void tileMoved(QLabel *tile, QPointF local);
    void tileReleased(QLabel *tile);
    // Reordering the answer list
    void listPressed(int index);
    void listReleased(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyZoom();
    void listPattern(QLabel *pattern, QLineEdit *sumBox, QListWidget *list);
    void drawPattern(int length, QLabel *pattern, QLabel *bar);
    void verdict(QLabel *label, bool right, const QString &wrongText = QStringLiteral("InCorect"));
    // "Salvare *.rtf": true when the sheet was written.
    bool saveSheet();
    // Before a new sheet or a load replaces the sheet: true when it may.
    bool mayReplaceSheet();
    // The worksheet as last made, loaded or saved: what differs from it is unsaved work.
    QByteArray m_savedSheet;
    QGraphicsProxyWidget *m_proxy = nullptr;
};

extern QPointer<TFM5Un1> FM5Un1;
