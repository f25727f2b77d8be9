#pragma once
// Sample multiple-choice quizzes shared by the format, window and benchmark code.
#include "quizzes/choice/multichoice/multichoiceformat.h"

#include <QColor>
#include <QImage>

namespace zant::choice::samples {

inline QImage picture(int w = 6, int h = 4, QColor c = Qt::darkGreen)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

// A fragment built from parts: text, "\n" for a line break, "[pic]" for a picture.
inline Fragment fragment(const QStringList &parts)
{
    RichQuizDocument d;
    for (const QString &p : parts) {
        if (p == QLatin1String("\n"))
            d.AddLineBreak();
        else if (p == QLatin1String("[pic]"))
            d.AddPicture(picture());
        else
            d.AddText(p);
    }
    return d.SaveToBytes();
}

// The quiz of the format's own example: one item of two answers, the first correct.
inline ArcxQuiz oneItemTwoAnswers()
{
    ArcxQuiz q;
    q.statement = textFragment(QStringLiteral("Alegeți răspunsurile corecte."));
    ArcxItem item;
    item.statement = textFragment(QStringLiteral("Cât face 1 + 1?"));
    item.answers.push_back({textFragment(QStringLiteral("2")), true});
    item.answers.push_back({textFragment(QStringLiteral("3")), false});
    q.items.push_back(item);
    return q;
}

// Pictures at the start and end of fragments, marker-like texts inside them, an item with
// no answer and one with three.
inline ArcxQuiz picturesAndMarkers()
{
    ArcxQuiz q;
    q.statement = fragment({QStringLiteral("[pic]"), QStringLiteral("Privește figura. Q$ nu e un marcaj"),
                            QStringLiteral("\n"), QStringLiteral("&&& nici acesta"), QStringLiteral("[pic]")});
    ArcxItem a;
    a.statement = fragment({QStringLiteral("[pic]"), QStringLiteral("Care figuri sunt pătrate?"), QStringLiteral("[pic]")});
    a.answers.push_back({fragment({QStringLiteral("[pic]")}), true});
    a.answers.push_back({fragment({QStringLiteral("R$00_1_0 este text"), QStringLiteral("\n"),
                                   QStringLiteral("I$01@"), QStringLiteral("\n"), QStringLiteral("R$00_1")}),
                         false});
    a.answers.push_back({fragment({QStringLiteral("ă î ș ț â"), QStringLiteral("[pic]")}), true});
    q.items.push_back(a);
    ArcxItem b;
    b.statement = fragment({QStringLiteral("Un item fără răspunsuri")});
    q.items.push_back(b);
    ArcxItem c;
    c.statement = fragment({QStringLiteral("Ultimul item")});
    c.answers.push_back({textFragment(QStringLiteral("da")), false});
    q.items.push_back(c);
    return q;
}

// n items of answers answers each; every fifth item carries a picture in its statement.
inline ArcxQuiz large(int n, int answers = 4)
{
    ArcxQuiz q;
    q.statement = textFragment(QStringLiteral("Test mare"));
    for (int i = 0; i < n; ++i) {
        ArcxItem item;
        item.statement = i % 5 == 0 ? fragment({QStringLiteral("Item %1 ").arg(i), QStringLiteral("[pic]"),
                                                 QStringLiteral(" cu figură")})
                                     : textFragment(QStringLiteral("Enunțul itemului %1").arg(i));
        for (int j = 0; j < answers; ++j)
            item.answers.push_back({textFragment(QStringLiteral("Răspunsul %1 al itemului %2").arg(j).arg(i)),
                                    (i + j) % 3 == 0});
        q.items.push_back(item);
    }
    return q;
}

} // namespace zant::choice::samples
