/*
 * Builds a school crossword from a key word and its answers, with a fixed statement and one
 * generated description per answer, and saves it to the given path.
 */
#pragma once
// A school crossword file for the window tests.
#include "quizzes/tables/schoolcrossword/schoolcrosswordformat.h"

#include <QStringList>

namespace schooltest {

inline void writeCrossword(const QString &path, const QString &key, const QStringList &answers)
{
    zant::RichQuizDocument statement, out;
    statement.AddText(QStringLiteral("Completați rebusul: ăâîșț"));
    std::vector<std::unique_ptr<zant::RichQuizDocument>> owned;
    // Borrowed pointers into owned, which must live until the build call returns.
    std::vector<zant::RichQuizDocument *> descs;
    for (const QString &a : answers) {
        owned.push_back(std::make_unique<zant::RichQuizDocument>());
        owned.back()->AddText(QStringLiteral("Descriere pentru ") + a.toLower());
        descs.push_back(owned.back().get());
    }
    zant::schoolcrossword::buildSchoolCrossword(out, statement, key, answers, descs);
    out.SaveToFile(path);
}

} // namespace schooltest
