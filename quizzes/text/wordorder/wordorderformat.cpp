#include "wordorderformat.h"

#include "shared/core/textfile.h"
#include "shared/richdoc/richfragmentsdoc.h"

namespace zant::wordorder {

QByteArray writeOcpx(const QStringList &lines)
{
    QByteArray out("\xEF\xBB\xBF");
    for (const QString &line : lines) {
        out += line.toUtf8();
        out += "\r\n";
    }
    return out;
}

QStringList readOcpx(const QByteArray &bytes)
{
    const QString text = decodeText(bytes);
    QStringList lines;
    QString current;
    bool open = false; // a line has started and not been ended
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            open = false;
            if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else {
            current += c;
            open = true;
        }
    }
    if (open)
        lines << current;
    return lines;
}

static QString collapseSpaces(QString s)
{
    while (s.contains(QLatin1String("  ")))
        s.replace(QLatin1String("  "), QLatin1String(" "));
    return s;
}

QString readSentence(const QString &line)
{
    return collapseSpaces(TrimControls(line));
}

QStringList PropToCuv(const QString &sentence)
{
    return TrimControls(collapseSpaces(sentence)).split(QLatin1Char(' '));
}

QString answerText(const QString &answerLine)
{
    return collapseSpaces(TrimControls(answerLine));
}

bool isCorrect(const QString &answerLine, const QString &sentence)
{
    return answerText(answerLine) == sentence;
}

WordOrderQuiz readQuiz(const QStringList &lines)
{
    WordOrderQuiz quiz;
    if (!lines.isEmpty())
        quiz.statement = lines.first();
    for (qsizetype i = 1; i < lines.size() && quiz.sentences.size() < kMaxSentences; ++i)
        quiz.sentences << readSentence(lines.at(i));
    return quiz;
}

} // namespace zant::wordorder
