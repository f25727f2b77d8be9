#pragma once
// The word-order quiz file (".ocpx"): a UTF-8 text whose first line is the statement
// and every further line a sentence. The creator writes its memo's lines as they stand;
// the player reads the sentences with the reading rules below.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace zant::wordorder {

// The player's fixed sets: tiles and sentence selectors.
constexpr int kMaxSentences = 30;
constexpr int kMaxWords = 30;

// The file's bytes: a UTF-8 byte-order mark, then every line followed by CR LF.
QByteArray writeOcpx(const QStringList &lines);
// The lines of a file: the byte-order mark skipped, text decoded (UTF-8 when valid,
// Windows-1250 otherwise), lines ended by CR, LF or CR LF; the line end after the
// last line does not start another line. Never fails.
QStringList readOcpx(const QByteArray &bytes);

// Reading rules of a sentence line: blanks and control characters removed at both
// ends, every run of spaces reduced to one.
QString readSentence(const QString &line);
// The words of a sentence (PropToCuv): the pieces between single spaces, punctuation
// kept with its word; an empty sentence gives one empty word.
QStringList PropToCuv(const QString &sentence);
// The answer line as "Verificare" compares it: trimmed, double spaces reduced.
QString answerText(const QString &answerLine);
// Whether the answer line matches the sentence exactly (case and punctuation count).
bool isCorrect(const QString &answerLine, const QString &sentence);

// A quiz as the player reads it: line 1 and the sentences after the reading rules,
// at most kMaxSentences of them (the selectors' number).
struct WordOrderQuiz {
    QString statement;
    QStringList sentences;
};
WordOrderQuiz readQuiz(const QStringList &lines);

} // namespace zant::wordorder
