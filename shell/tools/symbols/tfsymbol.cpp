#include "tfsymbol.h"

#include "symboltable.h"

#include "shared/core/launcher.h"
#include "shared/ui/messages.h"
#include "shared/ui/named.h"
#include "shared/ui/ondemand.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QFontInfo>
#include <QRawFont>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

using zant::named;

QPointer<TFFsymbol> FFsymbol;

namespace {
constexpr int kMemoHeight = 105;

// The fonts the cells are drawn with, in order of preference: the first that has a
// cell's character draws it (DejaVu Sans from fonts-dejavu; Symbola from
// fonts-symbola; the Noto families from fonts-noto-core). Between them they hold
// every character the picker offers.
const char *const kCellFamilies[] = {"DejaVu Sans", "Symbola", "Noto Sans Symbols2", "Noto Sans Canadian Aboriginal",
                                     "Noto Sans Math"};

// The cell font for text: the first family that is installed and has the character,
// else base.
QFont cellFont(const QString &text, const QFont &base)
{
    struct Family {
        QFont font;
        QRawFont raw;
    };
    static QList<Family> families = [&base] {
        QList<Family> list;
        for (const char *name : kCellFamilies) {
            QFont f = base;
            f.setFamilies({QLatin1String(name)});
            // Only a family that is really there: otherwise the font falls back to another.
            if (QFontInfo(f).family().compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                list.append({f, QRawFont::fromFont(f)});
        }
        return list;
    }();
    const QList<uint> chars = text.toUcs4();
    if (chars.isEmpty())
        return base;
    for (const Family &f : std::as_const(families))
        if (f.raw.supportsCharacter(chars.first())) {
            QFont font = f.font;
            font.setPixelSize(base.pixelSize());
            return font;
        }
    return base;
}

// Hands the picker back to no owner when the window it was shown for closes, so
// the picker outlives every caller.
class OwnerWatch : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Close && FFsymbol && FFsymbol->parentWidget() == watched) {
            const Qt::WindowFlags flags = FFsymbol->windowFlags();
            const bool visible = FFsymbol->isVisible();
            FFsymbol->setParent(nullptr, flags);
            FFsymbol->setVisible(visible);
        }
        return false;
    }
};
} // namespace

TFFsymbol::TFFsymbol(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FFsymbol"));
    buildForm();
    FormCreate();
}

void TFFsymbol::buildForm()
{
    setWindowTitle(QStringLiteral("Symbols"));
    resize(848, 690);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    TabControl1 = named<QTabWidget>("TabControl1", this);
    outer->addWidget(TabControl1, 1);
    auto tab = [this](const char *name, const QString &caption) {
        QWidget *w = named<QWidget>(name);
        TabControl1->addTab(w, caption);
        return w;
    };
    TabItem1 = tab("TabItem1", QStringLiteral("Les caractères spéciaux français"));
    TabItem3 = tab("TabItem3", QStringLiteral("TabItem3"));
    TabItem2 = tab("TabItem2", QStringLiteral("Mathematical Operators"));
    TabItem4 = tab("TabItem4", QStringLiteral("GeometricalShape"));
    TabItem5 = tab("TabItem5", QStringLiteral("Technical Symbols and Arrows"));
    TabItem6 = tab("TabItem6", QStringLiteral("Alphanumeric Symbols"));
    TabControl1->setCurrentWidget(TabItem3);

    // The second tab: the left panel (its cells lie in front of it) and, beyond a
    // splitter, the button above the browser area.
    auto *tab3Layout = new QVBoxLayout(TabItem3);
    tab3Layout->setContentsMargins(0, 0, 0, 0);
    Splitter1 = named<QSplitter>("Splitter1", Qt::Horizontal, TabItem3);
    tab3Layout->addWidget(Splitter1);
    Panel1 = named<QWidget>("Panel1");
    Panel2 = named<QWidget>("Panel2");
    Splitter1->addWidget(Panel1);
    Splitter1->addWidget(Panel2);
    Splitter1->setSizes({465, 848 - 465});
    auto *panel2Layout = new QVBoxLayout(Panel2);
    panel2Layout->setContentsMargins(0, 0, 0, 0);
    Splitter2 = named<QSplitter>("Splitter2", Qt::Vertical, Panel2);
    panel2Layout->addWidget(Splitter2);
    Button1 = named<QPushButton>("Button1", QStringLiteral("MoreUnicodeSymbols"));
    Button1->setMaximumHeight(Button1->sizeHint().height());
    TMSWB = named<QLabel>("TMSWB");
    TMSWB->setAlignment(Qt::AlignCenter);
    TMSWB->setWordWrap(true);
    Splitter2->addWidget(Button1);
    Splitter2->addWidget(TMSWB);

    // The memo runs across the window below the tabs: lying in front of them, it
    // would cover the middle rows of cells, which could then not be clicked.
    Memo1 = named<QPlainTextEdit>("Memo1", this);
    QFont memoFont = Memo1->font();
    memoFont.setPixelSize(30);
    Memo1->setFont(memoFont);
    Memo1->setPlainText(QStringLiteral("⁰ ¹ ² ³ ⁴ ⁵ ⁶ ⁷ ⁸ ⁹ ⁻ ∕ · \n"));
    Memo1->setFixedHeight(kMemoHeight);
    outer->addWidget(Memo1);

    StatusBar1 = named<QStatusBar>("StatusBar1", this);
    StatusBar1->setSizeGripEnabled(false);
    StatusLabel = named<QLabel>("StatusLabel", QStringLiteral("Double click pour copier le symbole dans le Presse-papier"));
    StatusBar1->addWidget(StatusLabel);
    outer->addWidget(StatusBar1);

    connect(Button1, &QPushButton::clicked, this, [this] { zant::guarded(this, [&] { Button1Click(); }); });
}

QWidget *TFFsymbol::cellParent(const QString &name) const
{
    const QHash<QString, QWidget *> parents = {
        {QStringLiteral("TabItem1"), TabItem1}, {QStringLiteral("TabItem2"), TabItem2},
        {QStringLiteral("TabItem3"), TabItem3}, {QStringLiteral("TabItem4"), TabItem4},
        {QStringLiteral("TabItem5"), TabItem5}, {QStringLiteral("TabItem6"), TabItem6},
        {QStringLiteral("Panel1"), Panel1},
    };
    return parents.value(name);
}

void TFFsymbol::FormCreate()
{
    // Captions first, so that the cells lie in front of them.
    QHash<QString, QLabel *> captions;
    for (const zant::shell::SymbolCaption &c : zant::shell::symbolCaptions()) {
        QWidget *parent = c.nestedIn.isEmpty() ? cellParent(c.parent) : captions.value(c.nestedIn);
        auto *label = new QLabel(c.text, parent);
        label->adjustSize();
        label->move(c.x, c.nestedIn.isEmpty() ? 5 : 0);
        captions.insert(c.text, label);
    }
    // A nested caption shows only inside its outer caption's area.
    for (QLabel *outerCaption : std::as_const(captions))
        for (QLabel *inner : outerCaption->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly))
            outerCaption->setMinimumWidth(inner->x() + inner->width());
    for (QLabel *l : std::as_const(captions))
        l->resize(qMax(l->width(), l->minimumWidth()), l->height());

    mathss.clear();
    QFont cellFont = font();
    cellFont.setPixelSize(16);
    for (const zant::shell::SymbolCell &c : zant::shell::symbolCells()) {
        auto *cell = new QLineEdit(c.text, cellParent(c.parent));
        cell->setReadOnly(true);
        cell->setFont(::cellFont(c.text, cellFont));
        cell->setAlignment(Qt::AlignCenter);
        cell->setTextMargins(0, 0, 0, 0);
        cell->setStyleSheet(QStringLiteral("QLineEdit{padding:0px;}"));
        cell->setGeometry(c.x, c.y, zant::shell::kCellSize, zant::shell::kCellSize);
        cell->installEventFilter(this);
        cell->raise();
    }
    // The marks appended while the extra and subscript cells are built.
    mathss = zant::shell::extraSymbols() + QStringLiteral("‘“⁺");
}

void TFFsymbol::edDblClick(QLineEdit *sender)
{
    if (!sender)
        return;
    sender->selectAll();
    QApplication::clipboard()->setText(sender->text());
}

QString TFFsymbol::symbolChartsAddress()
{
    return QStringLiteral("https://www.unicode.org/charts/");
}

void TFFsymbol::Button1Click()
{
    // The charts are a web page: they open in the browser, never inside the program.
    TMSWB->setText(symbolChartsAddress());
    zant::launcher().openUrl(QUrl(symbolChartsAddress()));
}

bool TFFsymbol::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (auto *cell = qobject_cast<QLineEdit *>(watched)) {
            zant::guarded(this, [&] { edDblClick(cell); });
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void showSymbolPicker(QWidget *caller)
{
    zant::onDemand(FFsymbol);
    QWidget *owner = caller ? caller->window() : nullptr;
    if (owner == FFsymbol.data())
        owner = nullptr;
    if (owner && FFsymbol->parentWidget() != owner) {
        const Qt::WindowFlags flags = FFsymbol->windowFlags();
        FFsymbol->setParent(owner, flags);
        static QPointer<OwnerWatch> watch;
        if (!watch)
            watch = new OwnerWatch(qApp);
        owner->removeEventFilter(watch);
        owner->installEventFilter(watch);
    }
    FFsymbol->show();
    FFsymbol->raise();
}
