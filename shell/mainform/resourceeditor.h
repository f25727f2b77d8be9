#pragma once
// Editing the resources of the main window: the "Resources manager" menu, the
// on-page editor (a new icon dragged into place, its file or link, save, delete,
// confirm, tidy, reset), the banners of the two editing modes, the margin add panel
// and the margin delete panel, the dragging of icons and panels. The lists are the
// main window's ListBox3, ListBoxP and ListBoxE; every change that reaches a list
// file writes it whole.

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QStringList>

class QAction;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QWidget;
class TMainForm;

namespace zant::shell {

class ResourceIcon;

// The lines of a list control (none for no control), and setting them.
QStringList listLines(const QListWidget *list);
void setListLines(QListWidget *list, const QStringList &lines);

class ResourceEditor : public QObject {
    Q_OBJECT
public:
    // Builds the panels over the main window's viewing area and the "Resources
    // manager" menu in menu (after the "PDF" entry when there is one).
    ResourceEditor(TMainForm *form, QMenu *menu);

    // Menu "Resources manager".
    QMenu *Ressources = nullptr, *OnPageMenu = nullptr, *OffPageMenu = nullptr;
    QMenu *ResetOnPageRes = nullptr, *ResetMenuItem14 = nullptr;
    QAction *OnPageEditResMenu = nullptr, *MenuItem16 = nullptr, *MenuItem8 = nullptr, *MenuItem5 = nullptr,
            *MenuItem6 = nullptr;
    QAction *AddMenuItem10 = nullptr, *EditMenuItem13 = nullptr, *MenuItem2 = nullptr, *MenuItem3 = nullptr;

    // On-page editor.
    QFrame *aPanel12 = nullptr;
    QLabel *Label8 = nullptr;
    QPushButton *Button22 = nullptr, *Button15 = nullptr;
    QFrame *Panel16 = nullptr;
    QRadioButton *RadioButton5 = nullptr;
    QPushButton *Button18 = nullptr, *Button12 = nullptr;
    QLineEdit *Edit5 = nullptr;
    QComboBox *ResName = nullptr;
    QFrame *Panel11 = nullptr;
    QPushButton *Button21 = nullptr, *Button11 = nullptr;
    QComboBox *ComboEdit1 = nullptr;
    QFrame *Rect1 = nullptr;
    QLineEdit *Edit3 = nullptr, *Edit4 = nullptr;
    QPushButton *Button17 = nullptr, *Button10 = nullptr, *Button23 = nullptr;
    QFrame *Panel15 = nullptr;
    QLabel *Label7 = nullptr;
    QLineEdit *Edit2 = nullptr;
    // Banners of the editing modes.
    QFrame *OnPageEditRes = nullptr, *OffPageEditRes = nullptr;
    QLabel *Label11 = nullptr, *Label13 = nullptr;
    // Margin add panel.
    QFrame *Panel4 = nullptr;
    QLabel *Label6 = nullptr;
    QPushButton *Button6 = nullptr, *Button14 = nullptr, *Button2 = nullptr, *Button5 = nullptr;
    QComboBox *ComboEdit30 = nullptr;
    QLineEdit *Edit1 = nullptr, *Edit6 = nullptr;
    QRadioButton *RButton5 = nullptr, *RButton6 = nullptr;
    // Margin delete panel.
    QFrame *DelOffPageRes = nullptr;
    QLabel *Label14 = nullptr, *Label9 = nullptr;
    QGroupBox *Panel10 = nullptr, *Panel9 = nullptr;
    QPushButton *Button24 = nullptr, *Button25 = nullptr, *Button26 = nullptr, *Button27 = nullptr,
                *Button8 = nullptr;
    // Hidden work boxes: the tag of the icon last released over (Edit7) and last moved
    // over (aEdit7), and the work memo.
    QLineEdit *Edit7 = nullptr, *aEdit7 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;

    // State.
    QPointer<ResourceIcon> cc;  // the selected icon
    QPointer<ResourceIcon> ptg; // the new icon, not yet in a list
    bool ptgb = false;          // an icon drag is in progress
    QPoint pp;                  // last pointer position (screen)
    bool p12md = false, p17md = false;
    bool ilink = false;         // the margin add panel is in link mode
    // Whether a margin list has become sorted (teacher's, student's).
    bool sortedP = false, sortedE = false;

    bool onPageEditing() const;
    bool marginEditing() const;

    // Menu handlers.
    void OnPageEditResMenuClick();
    void MenuItem16Click();
    void MenuItem8Click();
    void MenuItem5Click();
    void AddMenuItem10Click();
    void EditMenuItem13Click();
    void MenuItem2Click();
    // On-page editor.
    void Button21Click();
    void Button11Click();
    void ComboEdit1Change();
    void Button17Click();
    void Button10Click();
    void Button23Click();
    void Button18Click();
    void Button12Click();
    void Button15Click();
    void Button22Click();
    // Margin panels.
    void ComboEdit30Change();
    void Button14Click();
    void Button2Click();
    void Button24Click();
    void Button26Click();
    void Button25Click();
    void Button8Click();

    // Icon drag (every on-page icon and the new one).
    void PtgMD(ResourceIcon *icon, QPoint globalPos);
    void ptgMM(ResourceIcon *icon, QPoint globalPos);
    void ptgMU(ResourceIcon *icon);
    // A move or release over the page view itself.
    void pageMouseMoved(QPoint globalPos);
    void pageMouseReleased();

    // Double click on an on-page icon in editing mode: selects it for the editor.
    void selectPageIcon(ResourceIcon *icon);
    // A margin entry selected in margin editing mode (line) and its file name.
    void selectMarginEntry(const QString &line, const QString &fileName);
    // Called by every change of spread.
    void spreadShown();

    // The French-letter panel is dragged like the on-page editor.
    void attachLetterPanel(QWidget *panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildMenu(QMenu *menu);
    void buildPageEditor(QWidget *area);
    void buildBanners(QWidget *area);
    void buildMarginPanels(QWidget *area);
    void connectHandlers();
    QString iconTag(ResourceIcon *icon) const;
    // Records where an icon stands on the page (fractions of the page view).
    void notePlace(ResourceIcon *icon);
    bool writeResPM();
    bool tidy(bool write);
    void addMarginLink(const QString &line);
    void addMarginFile(const QString &line);
    void deleteMargin(bool teacher);
    void freePtg();
    bool teacher() const;
    void setTypeText(QComboBox *box, const QString &text);
    QString typeText(const QComboBox *box) const;
    void placePanel4();

    TMainForm *m_form;
    QString m_marginFilter;
    QPoint m_panelPress;
    QPointer<QWidget> m_letterPanel;
    bool m_ptgPlaced = false;
};

} // namespace zant::shell
