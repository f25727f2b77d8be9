#pragma once
// The main window's menus and toolbar buttons beyond the frame: the "zArhivator"
// builder, the online PDF editors, "OnLineResources" (web pages, outside programs),
// the coding templates of "Informatica", the toolbar buttons that show the start-up
// windows (summary, formula editor, symbol picker), the text-recognition buttons, the
// text-to-speech button, the French-letter strip, and which entries a role sees.
//
// Web addresses are settings of the program ("links/<entry>"), with defaults here.
// Outside programs and documents open through the launcher only.

#include "shared/core/role.h"
// frenchLetters(): the strip holds the symbol picker's French letters.
#include "shell/tools/symbols/symboltable.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

class QAction;
class QLineEdit;
class QMenu;
class QPushButton;
class QToolButton;
class QWidget;
class TMainForm;

namespace zant::shell {

// One web entry: the menu entry and the address it opens unless the settings give another.
struct WebLink {
    const char *component;
    const char *address;
};
// Every web entry of the menus, in menu order.
const QList<WebLink> &webLinks();
// The address a web entry opens: setting "links/<component>", else its default.
QString webAddress(const QString &component);

class MainMenus : public QObject {
    Q_OBJECT
public:
    // Adds the entries and buttons to the main window's menus and toolbar and builds
    // the French-letter strip.
    explicit MainMenus(TMainForm *main);

    // "Resource builders": the project archiver.
    QAction *MenuItem102 = nullptr;
    // "PDF": the online editors.
    QMenu *MenuItem31 = nullptr;
    QAction *MenuItem32 = nullptr, *MenuItem68 = nullptr;
    // "OnLineResources" and its submenus.
    QMenu *MenuItem33 = nullptr, *MenuItem7 = nullptr, *MenuItem52 = nullptr, *MenuItem23 = nullptr,
          *MenuItem45 = nullptr, *MenuItem49 = nullptr, *MenuItem83 = nullptr, *MenuItem30 = nullptr;
    QAction *MenuItem35 = nullptr, *MenuItem34 = nullptr, *MenuItem36 = nullptr, *MenuItem53 = nullptr,
            *MenuItem54 = nullptr, *MenuItem85 = nullptr, *MenuItem24 = nullptr, *MenuItem25 = nullptr,
            *MenuItem27 = nullptr, *MenuItem26 = nullptr, *MenuItem44 = nullptr, *MenuItem46 = nullptr,
            *MenuItem47 = nullptr, *MenuItem48 = nullptr, *DownLoader = nullptr, *MenuItem50 = nullptr,
            *MenuItem75 = nullptr, *MenuItem84 = nullptr, *MenuItem97 = nullptr, *MenuItem98 = nullptr,
            *MenuItem99 = nullptr;
    // "Informatica": templates and Blockly.
    QAction *MenuItem87 = nullptr, *MenuItem88 = nullptr, *MenuItem89 = nullptr, *MenuItem90 = nullptr,
            *MenuItem91 = nullptr, *MenuItem92 = nullptr, *MenuItem103 = nullptr, *MenuItem104 = nullptr;
    // Toolbar.
    QPushButton *Button13 = nullptr; // "OCR"
    QPushButton *Button19 = nullptr; // "OCR Hide"
    QPushButton *Button20 = nullptr; // "OCR Show"
    QPushButton *Button29 = nullptr; // "VadoRovazu"
    QPushButton *Button16 = nullptr; // "Summary"
    QPushButton *Button9 = nullptr;  // "œ ç"
    QToolButton *SpeedButton1 = nullptr; // "TTS"
    // The French-letter strip and its boxes.
    QWidget *Panel17 = nullptr;
    QList<QLineEdit *> frenchBoxes;
    // The text-recognition window made by "OCR" (at most one per run).
    QPointer<QWidget> FOCR;

    // Hides what a student does not see and shows it again for a teacher.
    void applyRole(zant::Role role);

    void GetFrenchChar();
    void edDblClick(QLineEdit *box);
    // Outside programs.
    void MenuItem25Click(); // "RunLogiQuiz"
    void MenuItem75Click(); // "YouTubeDownload by La Digitale"
    void MenuItem47Click(); // "Run" (e-verbe)
    void MenuItem84Click(); // "RunLocalTextToSpeech"
    void SpeedButton1Click();
    // Coding templates.
    void openCopiedTemplate(const QString &fileName);
    void openZippedTemplate(const QString &fileName, const QString &projectExt);
    // Start-up windows.
    void MenuItem102Click(); // "zArhivator"
    void Button16Click();    // "Summary"
    void Button29Click();    // "VadoRovazu"
    void Button9Click();     // "œ ç"
    // Text recognition.
    void Button13Click(); // "OCR"
    void Button19Click(); // "OCR Hide"
    void Button20Click(); // "OCR Show"
    // A web entry.
    void openWebLink(const QString &component);

protected:
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    void buildOnLineResources();
    void buildInformatica();
    void buildToolbar();
    QAction *webEntry(QMenu *menu, const QString &caption, const char *component);
    void startOutsideProgram(const QString &path, const QString &missingMessage);

    TMainForm *m_main;
};

} // namespace zant::shell
