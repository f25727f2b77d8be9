#pragma once
// Sample tick quizzes shared by the format, window and benchmark code.
#include "quizzes/choice/tick/tickformat.h"

#include <QColor>
#include <QImage>

namespace zant::choice::ticksamples {

// A one-line statement and two items of three answers: the format's own example first.
inline TickQuiz twoItems()
{
    TickQuiz q;
    q.statement = textFragment(QStringLiteral("Bifați răspunsurile."));
    q.header = TickHeader{2, 670, 700, 10, 25, 400, 80, 100, 3};
    q.items.push_back({QStringLiteral("Alege numărul par"),
                       {{QStringLiteral("7"), false}, {QStringLiteral("8"), true}, {QStringLiteral("9"), false}}});
    q.items.push_back({QStringLiteral("Țara cu capitala la București"),
                       {{QStringLiteral("România"), true}, {QStringLiteral("Ungaria"), false}, {QStringLiteral("Șoimi # 2"), false}}});
    return q;
}

// A statement with pictures and a "#" inside, a caption with ":" (tick all writes it as a
// double quote).
inline TickQuiz withPicturesAndColon()
{
    TickQuiz q;
    RichQuizDocument d;
    QImage img(8, 6, QImage::Format_RGB32);
    img.fill(Qt::darkBlue);
    d.AddPicture(img);
    d.AddText(QStringLiteral("Problema #1: privește"));
    d.AddLineBreak();
    d.AddText(QStringLiteral("figura"));
    d.AddPicture(img);
    q.statement = d.SaveToBytes();
    q.header = TickHeader{1, 500, 300, 10, 40, 330, 60, 110, 3};
    q.items.push_back({QStringLiteral("Raport: 1 la 2"),
                       {{QStringLiteral("1:2"), true}, {QStringLiteral("2"), false}, {QStringLiteral("0,5"), true}}});
    return q;
}

inline TickQuiz large(int n, int answers = 4)
{
    TickQuiz q;
    RichQuizDocument d;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    for (int i = 0; i < 20; ++i) {
        d.AddText(QStringLiteral("Rândul %1 al enunțului ").arg(i));
        d.AddPicture(img);
        d.AddLineBreak();
    }
    q.statement = d.SaveToBytes();
    q.header = TickHeader{n, 670, 700, 10, 25, 400, 80, 100, answers};
    for (int i = 0; i < n; ++i) {
        TickItem item{QStringLiteral("Itemul %1").arg(i), {}};
        for (int j = 0; j < answers; ++j)
            item.answers.push_back({QStringLiteral("R%1.%2").arg(i).arg(j), j == i % answers});
        q.items.push_back(item);
    }
    return q;
}

} // namespace zant::choice::ticksamples
