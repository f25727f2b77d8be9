// Feeds arbitrary input to the ".rbsc" reader: the first byte chooses whether the rest is
// a rich document stream or the plain text of one (so the marker arithmetic is reached
// often); what reads is laid out as the player does and written again, and the second
// reading must give back the same key word and answers.
#include "quizzes/tables/schoolcrossword/schoolcrosswordformat.h"
#include "quizzes/tables/schoolcrossword/schoollayout.h"

#include "fuzz/support/fuzzdocument.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace zant::schoolcrossword;
    return zant::fuzz::withDocumentInput(data, size, [](uint8_t, zant::RichQuizDocument &doc) {
        SchoolCrossword d = readSchoolCrossword(doc);
        if (d.answers.size() != d.keyWord.size() || d.descriptions.size() != size_t(d.keyWord.size()))
            __builtin_trap();
        const SchoolLayout l = layoutSchoolCrossword(d.keyWord, d.answers);
        if (l.patterns.size() != l.nln || l.keyColumn >= l.ncn)
            __builtin_trap();
        for (const QString &p : l.patterns)
            if (p.size() != l.ncn)
                __builtin_trap();
        const std::vector<zant::RichQuizDocument *> descs = zant::fuzz::pointers(d.descriptions);
        zant::RichQuizDocument out;
        buildSchoolCrossword(out, *d.statement, d.keyWord, d.answers, descs);
        // Markers typed into the texts may spoil a second reading; without them it
        // gives the same rows.
        const QString all = d.keyWord + d.answers.join(QString()) + d.statement->GetAsText();
        if (!all.contains(QLatin1Char('$')) && !all.contains(QLatin1Char('\r')) && !all.contains(QLatin1Char('\n'))) {
            SchoolCrossword again = readSchoolCrossword(out);
            if (again.keyWord != d.keyWord || again.answers != d.answers)
                __builtin_trap();
        }
    });
}
