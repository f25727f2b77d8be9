// Feeds arbitrary bytes to the ".ocpx" reader: lines of valid text come back unchanged
// through the writer (a UTF-16 file may hold lone surrogates, which UTF-8 cannot; a first
// line that starts with U+FEFF has it taken for a byte-order mark when read again), and
// every sentence read by the reading rules is its own right answer.
#include "quizzes/text/wordorder/wordorderformat.h"
#include "fuzz/support/fuzzinput.h"

#include <QByteArray>

using namespace zant::wordorder;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = zant::fuzz::inputBytes(data, size);
    const QStringList lines = readOcpx(bytes);
    bool valid = lines.isEmpty() || !lines.first().startsWith(QChar(0xFEFF));
    for (const QString &line : lines)
        valid = valid && QStringView(line).isValidUtf16();
    if (valid && readOcpx(writeOcpx(lines)) != lines)
        __builtin_trap();
    const WordOrderQuiz q = readQuiz(lines);
    if (q.sentences.size() > kMaxSentences)
        __builtin_trap();
    for (const QString &s : q.sentences) {
        if (!isCorrect(s, s) || PropToCuv(s).isEmpty())
            __builtin_trap();
    }
    return 0;
}
