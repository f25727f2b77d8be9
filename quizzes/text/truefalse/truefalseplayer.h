#pragma once
// TFTestASF: the true-or-false player. The statement on top, the items stacked in a
// scroll box, each row as tall as its item or its answer box, and beside each item an
// answer box ("A" true, "F" false) and a mark that "Verificare" fills green or red. An
// item's editor is made where it is first seen (itemEditor is null until then).

#include "quizzes/text/common/textplayer.h"

#include <QPointer>
#include <vector>

class QComboBox;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSplitter;

namespace zant {
class RichEditor;
namespace kit {
class SeenEditors;
}
}

class TFTestASF : public zant::textquiz::TextQuizPlayer {
    Q_OBJECT
public:
    explicit TFTestASF(QWidget *parent = nullptr);

    void loadClicked(QObject *sender) override { Button1Click(sender); }

    void Button1Click(QObject *sender); // load
    void Button4Click();                // Resetare
    void Button3Click();                // Verificare
    void Button5Click();                // Zoom +
    void Button6Click();                // Zoom -
    void Button2Click();                // DeschideTest (hidden)

    // The run-wide zoom factor of the kind.
    static double &zoomFactor() { return zant::textquiz::kindZoom<TFTestASF>(); }

    int itemCount() const { return int(m_items.size()); }
    zant::RichEditor *itemEditor(int i) const { return m_items[size_t(i)].editor; }
    QComboBox *answerBox(int i) const { return m_items[size_t(i)].answer; }
    QWidget *mark(int i) const { return m_items[size_t(i)].mark; }
    QString key(int i) const;
    zant::RichEditor *statementEditor() const { return RichEditor1; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Item {
        zant::RichEditor *editor = nullptr;
        QLineEdit *key = nullptr;
        QComboBox *answer = nullptr;
        QWidget *mark = nullptr;
        int height = 0; // of the editor, which is made where it is first seen
    };
    void layoutPanel1();
    void freeItems();
    void itemEditorMade(int i, zant::RichEditor *editor);
    static void whiten(zant::RichEditor *editor);

    QWidget *ToolBar;
    QPushButton *Button4, *Button3, *Button5, *Button6, *Button1, *Button2;
    QSplitter *Splitter1;
    zant::RichEditor *RichEditor1;
    QWidget *Panel1, *Panel2, *SBoxContent;
    QScrollArea *SBox1;
    zant::RichQuizDocument RichEditorTemp; // scratch for one flag character
    std::vector<Item> m_items;
    zant::kit::SeenEditors *m_seen = nullptr;
    bool m_checked = false; // "Verificare" whitened the item editors
};

extern QPointer<TFTestASF> FTestASF;
