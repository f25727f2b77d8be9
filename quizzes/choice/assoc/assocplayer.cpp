/*
 * Runs the window in which a quiz is solved: it loads the file named by ffile, shows the items as
 * disabled editors, shuffles the board and checks the answer. The board comes from kit::runState
 * through board(), so the handlers share it without a member in the window. loadClicked joins two
 * steps: Button5Click builds the rows, then Button1Click shuffles them.
 */
#include "quizzes/choice/assoc/assocplayer.h"

#include "shared/core/random.h"
#include "shared/kit/windowkit.h"
#include "shared/richedit/richeditor.h"
#include "shared/ui/messages.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

using namespace zant;
using namespace zant::choice;

QPointer<TFTestAsociereCv> FTestAsociereCv;

namespace {
// Snapped circles sit half a circle further left than in the creator: an item at X 410 gives 405.
struct PlayerBoard {
    AssocBoard board{SnapStyle::Player};
};
} // namespace

AssocBoard &TFTestAsociereCv::board()
{
    return kit::runState<PlayerBoard>().board;
}

TFTestAsociereCv::TFTestAsociereCv(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TFTestAsociereCv"));
    setWindowTitle(QStringLiteral("TestAsociereCv"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(33);
    auto *row = new QHBoxLayout(Panel1);
    row->setContentsMargins(2, 2, 2, 2);
    auto button = [this, row](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, Panel1);
        b->setObjectName(QString::fromLatin1(name));
        row->addWidget(b);
        return b;
    };
    Button1 = button("Button1", QStringLiteral("Reset"));
    Button2 = button("Button2", QStringLiteral("Verificare"));
    Button5 = button("Button5", QStringLiteral("Incarcare"));
    row->addStretch(1);
    outer->addWidget(Panel1);

    const StatementOverBoard view = statementOverBoard(this, this, 383);
    Splitter1 = view.splitter;
    red1 = view.statement;
    Panel3 = view.canvas;
    red2 = new RichEditor(Panel3);
    red2->setObjectName(QStringLiteral("red2"));
    outer->addWidget(Splitter1, 1);

    connect(Button5, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button5Click(); }); });
    connect(Button1, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button1Click(); }); });
    connect(Button2, &QPushButton::clicked, this, [this] { guarded(this, [&] { Button2Click(); }); });

    resize(1036, 480);
    FormCreate();
}

TFTestAsociereCv::~TFTestAsociereCv() = default;

// Seeds the generator before the first shuffle can draw from it. Button5 is hidden, so loading
// starts from loadClicked.
void TFTestAsociereCv::FormCreate()
{
    Randomize();
    Button5->hide();
    red2->hide();
    red1->Clear();
    red1->AddText(QStringLiteral("Enunt Test"));
}

// Load and shuffle share one guard: if the file cannot be read, the shuffle is skipped and the old
// board stays in place.
void TFTestAsociereCv::loadClicked(QObject *)
{
    guarded(this, [&] {
        Button5Click();
        Button1Click();
    });
}

void TFTestAsociereCv::Button5Click()
{
    // The whole file is read and checked before the old board is freed.
    const AscvQuiz quiz = loadAscv(ffile);
    red1->Clear();
    if (!quiz.statement.isEmpty())
        red1->LoadFromBytes(quiz.statement);
    AssocBoard &bd = board();
    // build receives only the canvas, the count and the fill callback, so the sizes must be in the
    // board before the call.
    bd.sizes = BoardSizes{quiz.header.wl, quiz.header.wr, quiz.header.h, quiz.header.d};
    bd.build(Panel3, quiz.header.n, [&quiz](int i, RichEditor *left, RichEditor *right) {
        for (auto [editor, piece] : {std::pair{left, &quiz.left[size_t(i)]}, std::pair{right, &quiz.right[size_t(i)]}}) {
            if (!piece->isEmpty())
                editor->LoadFromBytes(*piece);
            // Disabled after its content is in, so the item can be read but not edited.
            editor->setEnabled(false);
        }
    });
}

// Reshuffles the rows already built; the file is not read again.
void TFTestAsociereCv::Button1Click()
{
    board().shuffle();
}

void TFTestAsociereCv::Button2Click()
{
    board().check();
}
