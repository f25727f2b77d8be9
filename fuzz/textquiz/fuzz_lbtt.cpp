// Feeds arbitrary bytes to the ".lbtt" reader: a document that reads as a rich quiz
// document either fails with a format error or gives a quiz that, written again, reads
// back to the same boxes (in whole pixels) and the same statement.
#include "quizzes/text/labelled/labelledformat.h"
#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "fuzz/support/fuzzinput.h"

#include <QByteArray>

using namespace zant;
using namespace zant::labelled;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = zant::fuzz::inputBytes(data, size);
    RichQuizDocument work, statement;
    LbttQuiz quiz;
    try {
        work.LoadFromBytes(bytes);
        quiz = readLbtt(work, statement);
    } catch (const AppError &) {
        return 0;
    }
    for (const LabelBoxLine &b : quiz.boxes) {
        // Line breaks or the marker text in a label line change what a rewrite reads.
        if (b.choices.contains(QLatin1Char('\r')) || b.choices.contains(QLatin1Char('\n'))
            || b.choices.contains(QLatin1Char('$')))
            return 0;
    }
    const QString text = statement.GetAsText();
    RichQuizDocument again, back;
    buildLbtt(again, statement, quiz.W, quiz.H, quiz.boxes);
    const LbttQuiz reread = readLbtt(again, back);
    if (reread.W != quiz.W || reread.H != quiz.H || reread.boxes.size() != quiz.boxes.size())
        __builtin_trap();
    for (size_t i = 0; i < quiz.boxes.size(); ++i) {
        const LabelBoxLine &a = quiz.boxes[i], &b = reread.boxes[i];
        if (b.X != double(Round(a.X)) || b.Y != double(Round(a.Y)) || b.BW != double(Round(a.BW))
            || b.BH != double(Round(a.BH)) || b.choices != a.choices)
            __builtin_trap();
    }
    if (back.GetAsText() != text)
        __builtin_trap();
    return 0;
}
