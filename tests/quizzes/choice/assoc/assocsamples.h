#pragma once
// Sample association quizzes shared by the format, window and benchmark code.
#include "quizzes/choice/assoc/assocformat.h"

#include <QColor>
#include <QImage>

namespace zant::choice::assocsamples {

// Three pairs with the creator's initial sizes, Romanian diacritics in the texts.
inline AscvQuiz threePairs()
{
    AscvQuiz q;
    q.statement = textFragment(QStringLiteral("Asociați țara cu capitala."));
    q.header = AscvHeader{3, 200, 200, 50, 200};
    q.left = {textFragment(QStringLiteral("România")), textFragment(QStringLiteral("Ungaria")),
              textFragment(QStringLiteral("Franța"))};
    q.right = {textFragment(QStringLiteral("București")), textFragment(QStringLiteral("Budapesta")),
               textFragment(QStringLiteral("Paris"))};
    return q;
}

// n pairs; every fifth left item carries a picture (20 pictures for 100 pairs).
inline AscvQuiz large(int n, int pictureEvery = 5)
{
    AscvQuiz q;
    QImage img(40, 30, QImage::Format_RGB32);
    img.fill(Qt::darkGreen);
    q.statement = textFragment(QStringLiteral("Uniți fiecare cuvânt cu perechea lui."));
    q.header = AscvHeader{n, 300, 250, 60, 100};
    for (int i = 0; i < n; ++i) {
        RichQuizDocument d;
        d.AddText(QStringLiteral("Stânga %1 ").arg(i));
        if (pictureEvery > 0 && i % pictureEvery == 0)
            d.AddPicture(img);
        q.left.push_back(d.SaveToBytes());
        q.right.push_back(textFragment(QStringLiteral("Dreapta %1").arg(i)));
    }
    return q;
}

} // namespace zant::choice::assocsamples
