// Feeds arbitrary bytes to the ".ctbl" reader as a file's document, then runs what the
// player does with what was read: the evaluation of the formula lines, the display and
// the marking of the stored texts as answers.
#include "quizzes/tables/table/tableengine.h"
#include "quizzes/tables/table/tableformat.h"

#include "shared/core/errors.h"
#include "shared/core/random.h"
#include "fuzz/support/fuzzinput.h"

#include <QByteArray>

using namespace zant;
using namespace zant::tables;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = zant::fuzz::inputBytes(data, size);
    RichQuizDocument work;
    RichQuizDocument statement;
    TableQuizFile quiz;
    try {
        work.LoadFromBytes(bytes);
        quiz = readTableDocument(work, statement);
    } catch (const AppError &) {
        return 0;
    }
    if (int(quiz.cells.size()) != quiz.header.n || quiz.cells.size() > size_t(kMaxCells))
        __builtin_trap();
    QStringList formulas, texts;
    std::vector<CellKind> kinds;
    for (const TableCellLine &c : quiz.cells) {
        formulas << c.formula;
        texts << c.text;
        kinds.push_back(cellKind(c.text));
        (void)cellLine(c);
    }
    SetRandSeed(1);
    TableEngine engine;
    try {
        engine.reset(formulas);
    } catch (const AppError &) {
        return 0;
    }
    const auto marks = engine.mark(texts, kinds);
    if (marks.size() != kinds.size())
        __builtin_trap();
    (void)engine.reveal(texts, kinds);
    return 0;
}
