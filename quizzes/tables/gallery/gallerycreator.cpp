/*
 * Edits an image gallery as a row of picture slots backed by the text in Memo1, where line i holds
 * the path for slot i. The text is what counts: slotList() reads it for saving and for
 * savedForm(), while the slots only show previews. Button1Click starts an empty row, chooseSlot
 * and clearSlot change one slot and its line together, and load() rebuilds both from a package.
 * Any new code that touches a slot must keep its line in step.
 */
#include "quizzes/tables/gallery/gallerycreator.h"

#include "shared/archive/packedarchive.h"
#include "shared/archive/workfolder.h"
#include "quizzes/tables/gallery/galleryformat.h"
#include "shared/core/errors.h"
#include "shared/kit/filesteps.h"
#include "shared/kit/windowkit.h"
#include "shared/ui/dialogs.h"
#include "shared/ui/messages.h"

#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>

using namespace zant;
using namespace zant::tables;

QPointer<TFGLImageCreator> FGLImageCreator;

// QLabel has no double-click signal of its own, so the event is passed on as one for makeSlots to
// connect.
void GallerySlot::mouseDoubleClickEvent(QMouseEvent *e)
{
    QLabel::mouseDoubleClickEvent(e);
    Q_EMIT doubleClicked();
}

namespace {

QPixmap redFill()
{
    QPixmap pm(TFGLImageCreator::imw, TFGLImageCreator::imh);
    // Opaque red stands for a slot without a picture.
    pm.fill(QColor::fromRgba(0xFFFF0000));
    return pm;
}

QPixmap slotPicture(const QImage &img)
{
    // The proportions are not kept: a 300 by 100 picture is squeezed into 150 by 150. This affects
    // the preview only, since the list keeps the path of the file.
    return QPixmap::fromImage(img.scaled(TFGLImageCreator::imw, TFGLImageCreator::imh, Qt::IgnoreAspectRatio,
                                         Qt::SmoothTransformation));
}

} // namespace

TFGLImageCreator::TFGLImageCreator(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FGLImageCreator"));
    setWindowTitle(QStringLiteral("GalerieImagini Creator"));
    resize(861, 480);
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("ToolBar1"));
    bar->setGeometry(0, 0, 861, 33);
    auto *hb = new QHBoxLayout(bar);
    hb->setContentsMargins(4, 2, 4, 2);
    Label1 = new QLabel(QStringLiteral("Nr.Img"), bar);
    Label1->setObjectName(QStringLiteral("Label1"));
    SpinBox1 = new QSpinBox(bar);
    SpinBox1->setObjectName(QStringLiteral("SpinBox1"));
    SpinBox1->setRange(0, 1000);
    SpinBox1->setValue(3);
    Button1 = new QPushButton(QStringLiteral("OK"), bar);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button2 = new QPushButton(QStringLiteral("SalvareGalerie"), bar);
    Button2->setObjectName(QStringLiteral("Button2"));
    Button3 = new QPushButton(QStringLiteral("ÎncărcareGalerie"), bar);
    Button3->setObjectName(QStringLiteral("Button3"));
    Button4 = new QPushButton(QStringLiteral("Help"), bar);
    Button4->setObjectName(QStringLiteral("Button4"));
    for (QWidget *w : {static_cast<QWidget *>(Label1), static_cast<QWidget *>(SpinBox1),
                       static_cast<QWidget *>(Button1), static_cast<QWidget *>(Button2),
                       static_cast<QWidget *>(Button3)})
        hb->addWidget(w);
    hb->addStretch(1);
    hb->addWidget(Button4);
    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setGeometry(0, 35, 861, 136);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->hide();
    PMenu1 = new QMenu(this);
    PMenu1->setObjectName(QStringLiteral("PMenu1"));
    QAction *item = PMenu1->addAction(QStringLiteral("MenuItem1"));
    item->setObjectName(QStringLiteral("MenuItem1"));
    // One menu serves all slots, so the slot is read from m_menuSlot when the item is triggered,
    // not when it is connected.
    connect(item, &QAction::triggered, this, [this] { clearSlot(m_menuSlot); });

    connect(Button1, &QPushButton::clicked, this, [this] { Button1Click(); });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Button3, &QPushButton::clicked, this, [this] { Button3Click(); });
    connect(Button4, &QPushButton::clicked, this,
            [this] { kit::openGuide(this, QStringLiteral("GalerieImagini_Creator.pdf")); });
    kit::onDoubleClick(Edit1, [this] { pathBoxDoubleClicked(Edit1); });
}

TFGLImageCreator::~TFGLImageCreator() = default;

QStringList TFGLImageCreator::slotList() const
{
    const QString t = Memo1->toPlainText();
    // Splitting an empty text would give one empty entry, so an empty box is turned into an empty
    // list here.
    return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
}

void TFGLImageCreator::makeSlots(int count, bool withMenu)
{
    // The pointers are QPointer, so a slot that is already gone reads as null and deleting it does
    // nothing.
    for (auto &s : m_ims)
        delete s.data();
    m_ims.clear();
    for (int i = 0; i < count; ++i) {
        auto *s = new GallerySlot(this);
        s->setObjectName(QStringLiteral("im%1").arg(i));
        // Slots are 155 pixels apart: slot 0 starts at 5, slot 1 at 160, slot 2 at 315.
        s->setGeometry((imw + 5) * i + 5, 200, imw, imh);
        s->setPixmap(redFill());
        if (withMenu) {
            s->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(s, &QWidget::customContextMenuRequested, this, [this, i, s](const QPoint &p) {
                m_menuSlot = i;
                PMenu1->popup(s->mapToGlobal(p));
            });
        }
        connect(s, &GallerySlot::doubleClicked, this, [this, i] { chooseSlot(i); });
        // Children added to a window that is already visible stay hidden until they are shown.
        s->show();
        m_ims.push_back(s);
    }
}

void TFGLImageCreator::Button1Click()
{
    n = SpinBox1->value();
    makeSlots(n, true);
    // Each slot gets a line with one space. With empty lines, a gallery of one slot would read
    // back as having none.
    Memo1->setPlainText(QStringList(n, QStringLiteral(" ")).join(QLatin1Char('\n')));
}

void TFGLImageCreator::chooseSlot(int i)
{
    guarded(this, [&] {
        const QString path = askOpenFileName(
            this, {FileDialogKind::Open, QString(), QString(), QString(), QStringLiteral("Imagini |*.png;*.jpg;*.jpeg;*.bmp")});
        if (path.isEmpty())
            return;
        const QImage img(path);
        // Checked before anything changes, so an unreadable file leaves both the slot and its line
        // as they were.
        if (img.isNull())
            throw IoError(QStringLiteral("Imaginea %1 nu poate fi citită.").arg(QFileInfo(path).fileName()));
        m_ims[size_t(i)]->setPixmap(slotPicture(img));
        QStringList lines = slotList();
        // The user can delete lines in the box, so the list is filled up to line i first. For slot
        // 2 and a single line, two blanks are added.
        while (lines.size() <= i)
            lines << QStringLiteral(" ");
        lines[i] = path;
        Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    });
}

void TFGLImageCreator::clearSlot(int i)
{
    // m_menuSlot starts at -1, and the row may have been rebuilt with fewer slots.
    if (i < 0 || i >= int(m_ims.size()))
        return;
    m_ims[size_t(i)]->setPixmap(redFill());
    QStringList lines = slotList();
    if (i < lines.size()) {
        lines[i] = QStringLiteral(" ");
        Memo1->setPlainText(lines.join(QLatin1Char('\n')));
    }
}

void TFGLImageCreator::Button2Click()
{
    guarded(this, [&] {
        const QString package =
            kit::askSaveAs(this, QDir::currentPath(), m_saveName, QStringLiteral("GalerieImagini *.gim |*.gim"),
                           kGalleryExt, QStringLiteral("Galeria nu a fost salvată."));
        if (package.isEmpty())
            return;
        // Saves the paths as they stand in the box, including any edits typed there by hand.
        writeGallery(slotList(), package);
        showMessage(this, QStringLiteral("Fișierul *.gim a fost creat!"));
    });
}

std::optional<zant::kit::QuizCreator::SavedForm> TFGLImageCreator::savedForm()
{
    return zant::packedMembers(slotList());
}

void TFGLImageCreator::load(const QString &package)
{
    const QStringList names = kit::openShowingListing(
        workDir, Memo1, [&](QStringList &listing) { readGallery(package, workDir, listing); }, {});
    DirZip = workDir.path();
    SpinBox1->setValue(int(names.size()));
    // Counted from the names and not read back from the spin box, whose range ends at 1000.
    n = int(names.size());
    makeSlots(n, false);
    QStringList lines;
    for (int i = 0; i < n; ++i) {
        // Joined without a separator, so the folder path has to end with one.
        const QString path = DirZip + names[i];
        const QImage img(path);
        // A picture that cannot be read leaves its slot red, but its path is still listed so that
        // later lines stay level with their slots.
        if (!img.isNull())
            m_ims[size_t(i)]->setPixmap(slotPicture(img));
        lines << path;
    }
    // Replaces the listing shown during unpacking with the full paths that slotList() expects.
    Memo1->setPlainText(lines.join(QLatin1Char('\n')));
}

void TFGLImageCreator::Button3Click()
{
    guarded(this, [&] {
        const QString path = askOpenFileName(
            this, {FileDialogKind::Open, QString(), QString(), QString(), QStringLiteral("GaleriiImagini|*.gim")});
        if (path.isEmpty())
            return; // cancelled: the slots stay as they are
        load(path);
    });
}

void TFGLImageCreator::pathBoxDoubleClicked(QObject *)
{
    guarded(this, [&] {
        // Of the two ways to load, only this one sets the name that Button2Click passes to the
        // save dialog. It is set before loading, so it stays even when the load throws.
        m_saveName = Edit1->text();
        load(Edit1->text());
    });
}
