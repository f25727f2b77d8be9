/*
 * Builds the answer controls and item boxes of the tick quizzes and hands out the state each kind
 * shares. buildReadBox ties the helpers together: newItemBox makes the frame, newAnswer fills it
 * and sizeAnswer measures each text, after which the heights are levelled. The two state accessors
 * index a three-element array by the kind's numeric value, so a kind must convert to 0, 1 or 2.
 */
#include "quizzes/choice/tick/tickui.h"

#include "shared/kit/quizkit.h"
#include "shared/kit/windowkit.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>
#include <QStyle>

#include <array>

namespace zant::choice {

int sizeAnswer(QAbstractButton *control, const QString &text, bool bold)
{
    QFont f = control->font();
    f.setBold(bold);
    // A control 124 wide wraps its text at 100; the lower bound of 1 keeps the rectangle valid for
    // controls narrower than 25.
    const QRect r = QFontMetrics(f).boundingRect(QRect(0, 0, qMax(1, control->width() - 24), 10000),
                                                 Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    const bool radio = qobject_cast<QRadioButton *>(control) != nullptr;
    const int indicator = control->style()->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight
                                                              : QStyle::PM_IndicatorHeight,
                                                        nullptr, control);
    // QRect::bottom() is the last row inside the rectangle, so text 30 high has bottom 29 and
    // needs the + 1.
    const int h = qMax(r.bottom() + 1, indicator + 2);
    control->resize(control->width(), h);
    control->setText(text);
    return h;
}

QAbstractButton *newAnswer(TickKind kind, QGroupBox *box, QButtonGroup *group)
{
    if (tickKind(kind).radio) {
        auto *r = new QRadioButton(box);
        if (group)
            group->addButton(r);
        return r;
    }
    return new QCheckBox(box);
}

void untickAll(const QList<QAbstractButton *> &controls)
{
    for (QAbstractButton *c : controls) {
        if (!c)
            continue;
        // An exclusive group refuses to untick its checked button, so exclusivity is lifted for
        // this one call and then restored.
        QButtonGroup *g = c->group();
        const bool exclusive = g && g->exclusive();
        if (exclusive)
            g->setExclusive(false);
        c->setChecked(false);
        if (exclusive)
            g->setExclusive(true);
    }
}

QGroupBox *newItemBox(QWidget *parent, const QString &caption)
{
    auto *box = new QGroupBox(caption, parent);
    QFont f = box->font();
    f.setPixelSize(12);
    f.setBold(true);
    box->setFont(f);
    return box;
}

void TickReadValues::take(const TickHeader &h)
{
    nsit = h.answers;
    wrb = h.spacing;
    X0gb = h.boxX;
    Y0gb = h.boxY;
    Wgb = h.boxWidth;
    Hgb = h.boxHeight;
    wred = h.statementWidth;
    hred = h.statementHeight;
}

int boundedGeometry(int v, int lo, int hi)
{
    return qBound(lo, v, hi);
}

ReadBox buildReadBox(TickKind kind, QWidget *host, const TickItem &item, const TickHeader &h, int k, bool bold)
{
    ReadBox r;
    r.box = newItemBox(host, item.caption);
    r.box->setObjectName(QStringLiteral("gb%1").arg(k));
    r.box->setGeometry(boundedGeometry(h.boxX), boundedGeometry(h.boxY + k * qBound(-4000, h.boxHeight, 4000)),
                       boundedGeometry(h.boxWidth, 1), boundedGeometry(h.boxHeight, 1));
    // Owned by the box and made per item, so ticking a radio button in one item leaves the other
    // items alone.
    auto *group = new QButtonGroup(r.box);
    const int spacing = boundedGeometry(h.spacing, 1, 4000);
    int hmax = 0;
    for (int j = 0; j < int(item.answers.size()); ++j) {
        QAbstractButton *a = newAnswer(kind, r.box, group);
        a->setObjectName(QStringLiteral("rb%1_%2").arg(k).arg(j));
        a->setCursor(Qt::PointingHandCursor);
        QFont f = r.box->font();
        f.setBold(bold);
        a->setFont(f);
        kit::setTextColour(a, kit::kCheckBlack);
        // The width must be set before sizeAnswer, which wraps by it; the height of 20 is
        // provisional.
        a->setGeometry(j * spacing, 20, spacing, 20);
        a->setChecked(item.answers[size_t(j)].correct);
        hmax = qMax(hmax, sizeAnswer(a, item.answers[size_t(j)].text, bold));
        r.controls.push_back(a);
    }
    // Answers start at Y 20, so 10 pixels remain under the tallest; without answers the box is 30
    // high.
    r.box->resize(r.box->width(), hmax + 30);
    for (QAbstractButton *a : r.controls)
        a->resize(a->width(), hmax);
    return r;
}

TickCreatorState &tickCreatorState(TickKind kind)
{
    return kit::runState<std::array<TickCreatorState, 3>>()[size_t(kind)];
}

TickPlayerState &tickPlayerState(TickKind kind)
{
    return kit::runState<std::array<TickPlayerState, 3>>()[size_t(kind)];
}

} // namespace zant::choice
