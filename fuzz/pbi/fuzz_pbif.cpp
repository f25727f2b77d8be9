// Feeds arbitrary input to the ".pbif" reader: the first byte chooses whether the rest is
// a rich document stream or the plain text of one, then one instance is drawn (few
// rounds) and its statement built, as the player does without formula pictures.
#include "quizzes/generated/pbi/pbigenerator.h"

#include "fuzz/support/fuzzdocument.h"
#include "shared/core/random.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace zant::pbi;
    return zant::fuzz::withDocumentInput(data, size, [](uint8_t mode, zant::RichQuizDocument &doc) {
        PbiProblem p = readPbif(doc, (mode & 2) ? TypeFields::YOnly : TypeFields::GandY);
        zant::RichQuizDocument again;
        buildPbif(again, p);
        zant::SetRandSeed(mode);
        PbiDraw state;
        zant::RichQuizDocument display;
        try {
            drawValues(p, state, 3);
        } catch (const zant::AppError &) {
        }
        buildStatement(display, p, state);
        QList<QImage> pictures;
        for (qsizetype i = 0; i < p.formulas.size(); ++i)
            pictures << QImage(3, 2, QImage::Format_ARGB32);
        (void)formulaTexts(p, state);
        insertFormulaPictures(display, p, pictures);
        insertResultBlanks(display, p);
    });
}
