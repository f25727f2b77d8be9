/*
 * Runs the start form, which lets a teacher go straight on and makes a student choose a listed
 * name first. The constructor builds the widgets, then FormCreate shows those of the role and
 * publishes role, profile and scale to the shared AppContext. For a student, Button9Click checks
 * the name and creates the folder, and aButton7Click then asks for the main window through
 * mainWindowWanted; Button1Click does so for a teacher. layoutCover sizes the form around a cover
 * picture and must run after FormCreate, which sets the scale it uses. Closing the form ends the
 * program.
 */
#include "tfp.h"

#include "shell/roster/rostercodec.h"
#include "shell/settings/shellsettings.h"
#include "shell/start/tfdespre.h"
#include "shared/core/appcontext.h"
#include "shared/core/folders.h"
#include "shared/formula/formulasettings.h"
#include "shared/core/launcher.h"
#include "shared/core/numtext.h"
#include "shared/core/paths.h"
#include "shared/core/random.h"
#include "shared/core/textfile.h"
#include "shared/keys/keyhandlers.h"
#include "shared/kit/programend.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"
#include "shared/ui/screen.h"

#include <QBuffer>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <clocale>

// A QPointer turns null by itself when the form is deleted, so users of it can test for that.
QPointer<TFP> FP;

namespace {
// Shared by buildForm, FormCreate, layoutCover and resizeEvent, which place everything by hand;
// the pictures start 5 pixels below this height.
const int kToolBarHeight = 33;

const char *const kHelpLines[] = {
    "",
    "Ajutor Personalizare Logou,",
    "Windows 10:",
    "1. Se realtzează dublu clic pe suprafața logoului;",
    "2. Se deschide aplicația mspaint;",
    "3. Se stabilesc dimensiunile (lungimea : lățimea) logoului în conformitate cu dimensiunile indicate în partea inferioară a textului;",
    "4. În spațiul logoului,cu instrumentele mspaint se redactează conținutul;",
    "5. Se salvează fișierul, fără modificarea numelui.",
    "Dacă această activitate nu este admisă de sistemul de operare, fișierul LogoZAN.png di directoriul principal, se redactează în orice redactor de grafică disponibil.",
};

const QString kNotice = QStringLiteral(
    "Manual digital interactiv ZANT\nResursele paginilor se deschid cu dublu clic.");

// Collapses runs of blanks after trimming them at both ends.
QString seedText(const QString &typed)
{
    QString s = typed.trimmed();
    // One pass replaces separate pairs only, so it has to repeat: four blanks become two, then
    // one.
    while (s.contains(QLatin1String("  ")))
        s.replace(QLatin1String("  "), QLatin1String(" "));
    return s;
}
} // namespace

TStartImage::TStartImage(QWidget *parent) : QWidget(parent) {}

void TStartImage::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

// The picture is stretched to the widget's rectangle without keeping its proportions, so callers
// that care must size the widget to match. Without a picture the area stays white.
void TStartImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    if (!m_picture.isNull())
        p.drawImage(rect(), m_picture);
}

void TStartImage::mouseDoubleClickEvent(QMouseEvent *)
{
    Q_EMIT doubleClicked();
}

TFP::TFP(int roleIndex, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FP"));
    // FormCreate uses the widgets and the role stored in Edit7, so the form has to be built before
    // it runs.
    buildForm(roleIndex);
    FormCreate();
}

void TFP::buildForm(int roleIndex)
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("ZANT Zidovoz 4.0"));
    // The form is still hidden, so Qt holds the resize event back until it is shown. resizeEvent
    // uses ToolBar1 and Panel2, which do not exist yet at this point.
    resize(1108, 692);

    using zant::named;
    ToolBar1 = named<QWidget>("ToolBar1", this);
    ToolBar1->setGeometry(0, 0, width(), kToolBarHeight);
    ToolBar1->setAutoFillBackground(true);

    MenuBar1 = named<QMenuBar>("MenuBar1", ToolBar1);
    MenuBar1->setGeometry(2, 4, 110, 25);
    DespreMenu = zant::namedMenu(MenuBar1, QStringLiteral("Despre ..."), "DespreMenu");
    MenuItem3 = zant::namedAction(DespreMenu, QStringLiteral("Despre ZANT"), "MenuItem3");
    MenuItem4 = zant::namedAction(DespreMenu, QStringLiteral("Logou"), "MenuItem4");

    Button2 = named<QPushButton>("Button2", QStringLiteral("Despre ..."), ToolBar1);
    Button2->setGeometry(115, 4, 80, 25);

    ComboBox1 = named<QComboBox>("ComboBox1", ToolBar1);
    ComboBox1->setGeometry(200, 4, 100, 25);

    Panel2 = named<QWidget>("Panel2", ToolBar1);
    Panel2->resize(120, kToolBarHeight);
    Button1 = named<QPushButton>("Button1", Panel2);
    Button1->setGeometry(5, 4, 110, 25);

    Panel55 = named<QWidget>("Panel55", ToolBar1);
    Panel55->setGeometry(400, 0, 520, kToolBarHeight);
    aedit5 = named<QComboBox>("aedit5", Panel55);
    aedit5->setGeometry(0, 4, 300, 25);
    // Edit1 is a child of the list and lies over it, so a name can be typed or picked.
    // Button9Click reads Edit1, not the list's current entry.
    Edit1 = named<QLineEdit>("Edit1", aedit5);
    Edit1->setText(QStringLiteral("Selectare Nume Prenume"));
    Edit1->setFrame(false);
    Button9 = named<QPushButton>("Button9", QStringLiteral("Validare"), Panel55);
    Button9->setGeometry(305, 4, 100, 25);
    aButton7 = named<QPushButton>("aButton7", QStringLiteral("StartStudent"), Panel55);
    aButton7->setGeometry(410, 4, 105, 25);

    Edit7 = named<QComboBox>("Edit7", this);
    Edit7->setEditable(true);
    Edit7->addItems({zant::roleText(zant::Role::Teacher), zant::roleText(zant::Role::Student)});
    // Index 1 selects the student; any other value falls back to the teacher.
    Edit7->setCurrentIndex(roleIndex == 1 ? 1 : 0);
    ComboEdit2 = named<QComboBox>("ComboEdit2", this);
    ComboEdit2->setEditable(true);
    ComboEdit2->addItems({QStringLiteral("Real"), QStringLiteral("Uman")});
    ComboEdit2->setCurrentIndex(0);
    Label14 = named<QLabel>("Label14", QStringLiteral("Profil"), this);
    Edit9 = named<QLineEdit>("Edit9", this);
    Edit9->hide();

    Image1 = named<TStartImage>("Image1", this);
    Image1->setGeometry(5, kToolBarHeight + 5, 540, 640);
    Image4 = named<QWidget>("Image4", this);
    Image4->setGeometry(560, kToolBarHeight + 5, 540, 132);
    red11 = named<QTextEdit>("red11", Image4);
    red11->setReadOnly(true);
    red11->setGeometry(0, 0, 540, 132);
    Image2 = named<TStartImage>("Image2", this);
    Image2->setGeometry(560, kToolBarHeight + 137, 540, 508);
    Button4 = named<QPushButton>("Button4", QStringLiteral("?"), Image2);
    Button4->resize(25, 25);
    Memo5 = named<QPlainTextEdit>("Memo5", Image2);
    Memo5->setReadOnly(true);
    QStringList help;
    // The help lines contain Romanian letters, so they are decoded explicitly as UTF-8.
    for (const char *line : kHelpLines)
        help << QString::fromUtf8(line);
    Memo5->setPlainText(help.join(QLatin1Char('\n')));

    connect(Button1, &QPushButton::clicked, this, &TFP::Button1Click);
    // Connected before the roster is loaded, which is why loadStudentNames blocks the list's
    // signals while filling it.
    connect(aedit5, &QComboBox::currentIndexChanged, this, &TFP::aedit5Change);
    connect(Button9, &QPushButton::clicked, this, &TFP::Button9Click);
    connect(aButton7, &QPushButton::clicked, this, &TFP::aButton7Click);
    connect(Button4, &QPushButton::clicked, this, &TFP::Button4Click);
    connect(Image2, &TStartImage::doubleClicked, this, &TFP::Image2DblClick);
    connect(MenuItem4, &QAction::triggered, this, &TFP::MenuItem4Click);
    connect(MenuItem3, &QAction::triggered, this, &TFP::MenuItem3Click);
}

// The role is not kept in a field: the text of Edit7, which FormCreate hides, is its source, so
// changing that text changes the role.
zant::Role TFP::role() const { return zant::roleFromText(Edit7->currentText()); }
QString TFP::profile() const { return ComboEdit2->currentText(); }

void TFP::FormCreate()
{
    // layoutCover multiplies the logo dimensions by this scale, so it is read before anything
    // else.
    scsc = zant::GetScreenScale();

    Button4->setVisible(role() == zant::Role::Teacher);
    Memo5->hide();
    ComboEdit2->hide();
    Label14->hide();
    Button2->hide();

    try {
        zant::formula::SetPermissions(zant::shell::settingsFile());
    } catch (const zant::AppError &) {
        // A settings file that cannot be written changes nothing for the start.
    }

    aButton7->hide();
    aButton7->setText(QStringLiteral("Start Zeri"));
    Button1->setText(QStringLiteral("Start Prof"));
    Button1->hide();
    Edit7->hide();

    // Every number written as text uses "."; Qt's own conversions already do,
    // this covers the C library as well.
    std::setlocale(LC_NUMERIC, "C");

    if (role() == zant::Role::Teacher) {
        Panel55->hide();
        Panel2->show();
        Button1->show();
    } else if (role() == zant::Role::Student) {
        Panel55->show();
        setWindowTitle(QStringLiteral("ZANT Zeri "));
        Panel2->hide();
        // Moves the name panel into the space Panel2 leaves. right() is the last pixel inside the
        // box, hence the extra 1: with x 200 and width 100 it is 299, and the panel starts at 305.
        Panel55->move(ComboBox1->geometry().right() + 1 + 5, 0);
    }
    Image1->move(5, kToolBarHeight + 5);
    placeNameBox();

    zant::AppContext &ctx = zant::appContext();
    // The initial values were set before the signals below are connected, so they have to be
    // published once by hand.
    publishRole();
    ctx.scsc = scsc;
    ctx.nsdir.clear();
    // The context follows the hidden lists should anything change them.
    connect(Edit7, &QComboBox::currentTextChanged, this, &TFP::publishRole);
    connect(ComboEdit2, &QComboBox::currentTextChanged, this, &TFP::publishRole);

    if (role() == zant::Role::Student)
        loadStudentNames();
    aedit5->setFocus();
}

void TFP::publishRole()
{
    zant::AppContext &ctx = zant::appContext();
    ctx.role = role();
    ctx.profile = profile();
}

void TFP::loadStudentNames()
{
    const QString path = zant::folderFile(zant::Folder::Package, zant::Role::Student, QStringLiteral("List.txt"));
    if (!QFileInfo::exists(path))
        return;
    try {
        const zant::shell::Roster roster =
            zant::shell::readRoster(zant::readWhole(path), zant::shell::rosterOffset());
        // Adding the first item to an empty list selects it, which would call aedit5Change and
        // overwrite the prompt in Edit1. The blocker lasts to the end of the try block.
        const QSignalBlocker block(aedit5);
        aedit5->clear();
        aedit5->addItems(roster.students);
        // With nothing selected, picking even the first student counts as a change and reaches
        // aedit5Change.
        aedit5->setCurrentIndex(-1);
    } catch (const zant::AppError &) {
        // An unreadable roster leaves the list empty; every name is then refused.
    }
}

void TFP::placeNameBox()
{
    // The name box covers the list's text area and leaves its arrow free.
    Edit1->setGeometry(3, 2, aedit5->width() - 28, aedit5->height() - 4);
}

// Runs on each activation of the window and rebuilds the notice from scratch, so text and
// formatting do not pile up. The formats are merged over a selection of the whole document, so the
// text must be in place first.
void TFP::FormActivate()
{
    red11->clear();
    red11->setPlainText(kNotice);
    QTextCursor c(red11->document());
    c.select(QTextCursor::Document);
    QTextCharFormat f;
    f.setFontItalic(true);
    f.setForeground(QColor::fromRgba(0xFF008000));
    c.mergeCharFormat(f);
    QTextBlockFormat b;
    b.setAlignment(Qt::AlignHCenter);
    c.mergeBlockFormat(b);
}

void TFP::Button1Click()
{
    // The teacher sends an empty string, while aButton7Click sends a title with the student's
    // name.
    Q_EMIT mainWindowWanted(QString());
}

void TFP::aedit5Change()
{
    Edit1->setText(aedit5->currentText());
}

// Accepts a name in steps: seed the random numbers, look the name up, create the folder, and only
// then store the name. A refusal returns before npe, the window title or nsdir change.
void TFP::Button9Click()
{
    if (role() == zant::Role::Student) {
        uint32_t sum = 0;
        // The seed is the sum of the UTF-16 codes, so the same name gives the same seed each time:
        // "Ana" gives 65 + 110 + 97 = 272. Extra blanks do not alter it. It is set before the name
        // is checked, so a refused name sets it too.
        for (QChar c : seedText(Edit1->text()))
            sum += c.unicode();
        zant::SetRandSeed(sum);
    }
    const QString typed = Edit1->text();
    bool listed = false;
    // The comparison is exact, including case and blanks; the cleaning done by seedText serves the
    // seed only.
    for (int i = 0; i < aedit5->count(); ++i)
        listed = listed || aedit5->itemText(i) == typed;
    // The name becomes a folder name: only a bare name is accepted.
    if (!listed || (role() == zant::Role::Student && typed != QLatin1String("Select Name") && !zant::isBareName(typed))) {
        zant::showMessage(this, QStringLiteral("Invalid Student Name"));
        return;
    }
    // The student's folder must exist before the name is taken: a name the file
    // system refuses (too long, a file in the way) is refused here.
    const bool needsFolder = typed != QLatin1String("Select Name") && role() == zant::Role::Student;
    QString folder;
    if (needsFolder) {
        folder = zant::folderFile(zant::Folder::StudentDirs, zant::Role::Student, typed);
        // mkpath also succeeds when the folder is already there, so a returning student passes.
        if (!QDir().mkpath(folder) || !QFileInfo(folder).isDir()) {
            zant::showMessage(this, QStringLiteral("Folderul elevului \"%1\" nu a putut fi creat").arg(folder));
            return;
        }
    }
    npe = typed;
    setWindowTitle(QStringLiteral("ZANT Zeri ") + npe);
    if (needsFolder) {
        nsdir = folder;
        // The path is published only after the folder is known to exist. An accepted "Select Name"
        // entry needs no folder, so it neither gets here nor shows aButton7.
        zant::appContext().nsdir = nsdir;
        aButton7->show();
    }
}

// Repeats the bare-name test and the folder creation, because the folder can disappear between
// validation and this click. The main window is requested only after the context holds the path.
void TFP::aButton7Click()
{
    if (!zant::isBareName(npe))
        return;
    nsdir = zant::folderFile(zant::Folder::StudentDirs, zant::Role::Student, npe);
    if (!QDir().mkpath(nsdir) || !QFileInfo(nsdir).isDir()) {
        zant::showMessage(this, QStringLiteral("Folderul elevului \"%1\" nu a putut fi creat").arg(nsdir));
        return;
    }
    zant::appContext().nsdir = nsdir;
    Q_EMIT mainWindowWanted(QStringLiteral("ZANT Zeri: ") + npe);
}

void TFP::Button4Click()
{
    Memo5->setVisible(!Memo5->isVisible());
}

void TFP::openLogoInEditor()
{
    const QString logo = zant::resolveCase(zant::appPath(QStringLiteral("\\logoZAN.bmp")));
    // An empty editor command means none is set, and the picture is then opened as a document;
    // otherwise the editor gets the path as its only argument.
    const QString editor = zant::shell::imageEditorCommand();
    if (editor.isEmpty())
        zant::launcher().openDocument(logo);
    else
        zant::launcher().startProgram(editor, {logo});
}

void TFP::Image2DblClick() { openLogoInEditor(); }
void TFP::MenuItem4Click() { openLogoInEditor(); }

void TFP::MenuItem3Click()
{
    const auto &mainWindow = zant::appContext().mainWindow;
    // mainWindow is a callable that may be unset, so it is tested before the call; without it the
    // About window has no owner. No pointer is kept, since the window deletes itself on closing.
    auto *about = new TFDespre(mainWindow ? mainWindow() : nullptr);
    const QSize s = zant::screenSize();
    // The size comes from the TFDespre constructor, so the window can be centred before it is
    // shown: on a 1920 by 1080 screen, 420 by 220 lands at 750, 430.
    about->move((s.width() - about->width()) / 2, (s.height() - about->height()) / 2);
    about->show();
}

// Puts the cover on the left and a column of equal width on the right, with the notice in the top
// 132 pixels and the logo below. A cover of 500 by 700 gives a logo area of 500 by 568 and a
// window of 1030 by 783.
void TFP::layoutCover(const QImage &cover)
{
    const int cw = cover.width();
    const int ch = cover.height();
    Image1->setPicture(cover);
    Image1->resize(cw, ch);

    // The logo starts as a blank picture of the cover's size.
    QImage logo(cw, ch, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so it must be filled in case no logo can be loaded.
    logo.fill(Qt::white);
    if (role() == zant::Role::Teacher) {
        const QString source = zant::resolveCase(zant::appPath(QStringLiteral("\\LogoZAN.bmp")));
        QImage loaded;
        if (QFileInfo::exists(source) && loaded.load(source)) {
            logo = loaded;
            // Only a logo that was really read goes into the student package, so a
            // missing source never blanks the package's own logo.
            QByteArray bmp;
            QBuffer buffer(&bmp);
            buffer.open(QIODevice::WriteOnly);
            // The BMP is made in memory first, so a failed conversion never touches the package's
            // file.
            if (logo.save(&buffer, "BMP")) {
                try {
                    zant::saveWhole(zant::folderFile(zant::Folder::Package, zant::Role::Teacher, QStringLiteral("LogoZAN.bmp")), bmp);
                } catch (const zant::AppError &) {
                    // A package that cannot take the logo keeps its old one.
                }
            }
        }
    } else if (role() == zant::Role::Student) {
        // The student edition reads the logo from its own package folder and writes nothing; if it
        // cannot be read, the white picture stays.
        const QString source = zant::folderFile(zant::Folder::Package, zant::Role::Student, QStringLiteral("logoZAN.bmp"));
        QImage loaded;
        if (QFileInfo::exists(source) && loaded.load(source))
            logo = loaded;
    }
    Image2->setPicture(logo);

    const int y = Image1->y();
    Image4->setGeometry(cw + 15, y, cw, 132);
    red11->setGeometry(0, 0, cw, 132);
    // A cover lower than 132 pixels would give a negative height, so it is held at 0.
    Image2->setGeometry(cw + 15, y + 132, cw, std::max(0, ch - 132));
    Image2->lower();
    // States the logo area, not the cover: 132 is taken off the height before scaling. At scale 1
    // a cover of 500 by 700 gives "500:568".
    const QString size = QStringLiteral("Dimensiuni Logou  ") + zant::FloatToStr(cw * scsc) + QLatin1Char(':')
        + zant::FloatToStr((ch - 132) * scsc);
    Edit9->setText(size);
    Memo5->appendPlainText(size);
    Button4->move(Image2->width() - Button4->width() - 3, 1);
    Memo5->setGeometry(5, Button4->height() + 3, std::max(0, Image2->width() - 13),
                       std::max(0, Image2->height() - Button4->height() - 12));

    const int w = 2 * cw + 30;
    const int h = ch + kToolBarHeight + 50;
    resize(w, h);
    // Centred across the screen only; the top stays at 25 whatever the height.
    move((zant::screenSize().width() - w) / 2, 25);
}

void TFP::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    ToolBar1->resize(width(), kToolBarHeight);
    // No layout manages the tool bar, so the panel is centred again on each resize: at width 1108,
    // a panel 120 wide goes to 494.
    Panel2->move((width() - Panel2->width()) / 2, 0);
}

void TFP::changeEvent(QEvent *e)
{
    QWidget::changeEvent(e);
    // This event arrives both when the window gains and when it loses activation; only gaining it
    // refreshes the notice.
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        FormActivate();
}

void TFP::closeEvent(QCloseEvent *e)
{
    // Closing the start form ends the program: the unsaved work of every window is
    // asked for first; Cancel keeps the program.
    if (!zant::kit::mayEndProgram()) {
        // An ignored close event keeps the form open, and returning here skips the quit below.
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
    // Other windows may still be open, so closing this one alone would not be sure to end the
    // event loop.
    QCoreApplication::quit();
}
