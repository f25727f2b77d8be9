/*
 * Lays out a table of line edits: read-only headings and order letters above twelve digit boxes,
 * with the number also held as a string in Fns. Mouse presses and key releases on the digit boxes
 * arrive through eventFilter. A press empties the box; a key release rebuilds the number from all
 * the boxes and hands it to SetNs, which writes it back right-aligned.
 */
#include "tnn.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>

namespace {
QLineEdit *box(QWidget *parent, int x, int y, int w, const QString &text, bool bold, QColor colour)
{
    auto *e = new QLineEdit(text, parent);
    e->setGeometry(x, y, w, TNN::ww);
    QFont f = e->font();
    f.setPointSize(18);
    f.setBold(bold);
    e->setFont(f);
    e->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    e->setTextMargins(0, 0, 0, 0);
    QPalette p = e->palette();
    p.setColor(QPalette::Text, colour);
    e->setPalette(p);
    return e;
}
} // namespace

TNN::TNN(QWidget *owner) : QWidget(owner)
{
    setObjectName(QStringLiteral("TNN"));
    resize(12 * ww, 3 * ww);
    const char *classes[4] = {"MILIARDE", "MILIOANE", "MII", "SUTE"};
    for (int i = 0; i < 4; ++i) {
        ord[size_t(i)] = box(this, 90 * i, 0, 90, QString::fromLatin1(classes[i]), false, QColor(0x00, 0x80, 0x00));
        ord[size_t(i)]->setReadOnly(true);
        QFont f = ord[size_t(i)]->font();
        f.setPointSize(12); // the heading fits its three cells
        ord[size_t(i)]->setFont(f);
    }
    for (int i = 0; i < 12; ++i) {
        const QString letter = i % 3 == 0 ? QStringLiteral("S") : i % 3 == 1 ? QStringLiteral("Z") : QStringLiteral("U");
        szu[size_t(i)] = box(this, ww * i, ww, ww, letter, false, Qt::black);
        szu[size_t(i)]->setReadOnly(true);
        QLineEdit *e = box(this, ww * i, 2 * ww, ww, QString(), true, Qt::black);
        // EKeyUp reads the index back from this name by dropping its first character, so the
        // prefix must stay one character long.
        e->setObjectName(QStringLiteral("E%1").arg(i));
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), e));
        e->installEventFilter(this);
        eds[size_t(i)] = e;
    }
    SetNs(QStringLiteral("0"));
}

// Fills from the right: with "305" the 5 goes to box 11, the 0 to box 10 and the 3 to box 9.
void TNN::SetNs(const QString &value)
{
    if (value == Fns)
        return;
    Fns = value;
    const int len = int(value.size());
    for (int k = len; k >= 1; --k) {
        const int index = 11 - (len - k);
        if (index < 0)
            break; // longer values keep their last twelve characters
        eds[size_t(index)]->setText(value.mid(k - 1, 1));
    }
}

void TNN::EMDown(QLineEdit *b) { b->clear(); }

void TNN::EKeyUp(QLineEdit *b, const QString &typed)
{
    // Replacing the whole text keeps one digit in the box even if the key press had put it beside
    // an older one.
    if (!typed.isEmpty() && typed.at(0).isDigit()) {
        b->setText(typed.left(1));
        b->selectAll();
    }
    const int n = b->objectName().mid(1).toInt();
    if (n < 11)
        eds[size_t(n + 1)]->setFocus();
    // An empty box counts as 0 so that the other digits keep their places: a lone 5 in box 11
    // gives "000000000005".
    QString digits;
    for (QLineEdit *e : eds)
        digits += e->text().isEmpty() ? QStringLiteral("0") : e->text();
    SetNs(digits);
}

bool TNN::eventFilter(QObject *watched, QEvent *event)
{
    auto *b = qobject_cast<QLineEdit *>(watched);
    if (b) {
        if (event->type() == QEvent::MouseButtonPress)
            EMDown(b);
        else if (event->type() == QEvent::KeyRelease)
            EKeyUp(b, static_cast<QKeyEvent *>(event)->text());
    }
    // The base class lets the event through, so the line edit still handles the click or key
    // itself.
    return QWidget::eventFilter(watched, event);
}
