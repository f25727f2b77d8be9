#pragma once
// Driving the choice quiz windows in tests: clicks that hit a caption-less check box or
// radio button on its indicator, spin boxes and rich editors typed into.
#include "shared/richdoc/richquizdocument.h"
#include "shared/richedit/richeditor.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

namespace zant::test::choice {

inline void click(QAbstractButton *b)
{
    if (qobject_cast<QCheckBox *>(b) || qobject_cast<QRadioButton *>(b))
        QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(qMin(8, b->width() / 2), b->height() / 2));
    else
        QTest::mouseClick(b, Qt::LeftButton);
}

inline void setSpin(QSpinBox *spin, int value)
{
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(spin, QString::number(value));
    QTest::keyClick(spin, Qt::Key_Tab);
    QCOMPARE(spin->value(), value);
}

// Key events that carry their text, so letters with diacritics can be typed.
inline void typeText(QWidget *w, const QString &text)
{
    for (const QChar ch : text) {
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    }
}

// Replaces a rich editor's content by typing.
inline void typeInto(RichEditor *e, const QString &text)
{
    e->setFocus();
    QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier);
    typeText(e, text);
}

// The plain text of a rich document's stream bytes.
inline QString plainText(const QByteArray &bytes)
{
    RichQuizDocument doc;
    doc.LoadFromBytes(bytes);
    return doc.GetAsText();
}

} // namespace zant::test::choice
