#include "rebusdformat.h"

#include "shared/core/errors.h"
#include "shared/core/numtext.h"
#include "shared/richdoc/richfragmentsdoc.h"

#include <algorithm>

namespace zant::rebusd {

void copyRange(RichQuizDocument &source, RichQuizDocument &target, int first, int last)
{
    first = std::max(first, 0);
    last = std::min(last, source.TextLength() - 1);
    // Pictures standing first or last in the range are kept, and a range that is
    // only pictures keeps them, as in the other quiz files.
    zant::copyRange(source, target, first, last, LoadRedOptions::alwaysInclusive());
    source.ClearSelection();
}

namespace {

// 1-based index of the first occurrence, 0 when absent.
int find(const QString &text, const QString &marker)
{
    return int(text.indexOf(marker)) + 1;
}

// Leading characters that the trim after reading removes: one blank (or tab). A
// bracket, a letter or a picture is the clue's own content and stays.
void trimLeadingBlank(RichQuizDocument &doc)
{
    const QString text = doc.GetAsText();
    if (text.isEmpty() || (text[0] != QLatin1Char(' ') && text[0] != QLatin1Char('\t')))
        return;
    doc.SetSelStart(0);
    doc.SetSelLength(1);
    doc.DeleteSelection();
    doc.ClearSelection();
}

} // namespace

QString damagedFileMessage()
{
    return QStringLiteral("Fișierul nu conține un rebus dinamic.");
}

RebusDData readRebusD(RichQuizDocument &doc, StatementRange range)
{
    RebusDData data;
    const QString text = doc.GetAsText();
    const int a = find(text, QStringLiteral("@"));
    if (a == 0)
        throw FormatError(damagedFileMessage());
    const int n = std::clamp(StrToInt(text.mid(a, 2)), 0, kMaxStoredWords);
    // The words are written in order: a file cut short lacks the last one's closing marker.
    if (n > 0 && find(text, QStringLiteral("$D&") + IntToStrM(n - 1)) == 0)
        throw FormatError(damagedFileMessage());
    copyRange(doc, *data.statement, 0, range == StatementRange::Player ? a - 2 : a - 4);
    for (int i = 0; i < n; ++i) {
        const QString ii = IntToStrM(i);
        const int c1 = find(text, QStringLiteral("$C") + ii);
        const int c2 = find(text, QStringLiteral("$C&") + ii);
        const int d1 = find(text, QStringLiteral("$D") + ii);
        const int d2 = find(text, QStringLiteral("$D&") + ii);
        QString word;
        if (c1 > 0 && c2 > 0 && c2 - 4 >= c1 + 5)
            word = text.mid(c1 + 5, c2 - 4 - (c1 + 5) + 1);
        data.words << word;
        auto desc = std::make_unique<RichQuizDocument>();
        if (d1 > 0 && d2 > 0) {
            copyRange(doc, *desc, d1 + 5, d2 - 5);
            trimLeadingBlank(*desc);
        }
        data.descriptions.push_back(std::move(desc));
    }
    return data;
}

RebusDData readRebusDFile(const QString &path, StatementRange range)
{
    RichQuizDocument doc;
    loadQuizFile(doc, path, damagedFileMessage());
    return readRebusD(doc, range);
}

void buildRebusD(RichQuizDocument &out, RichQuizDocument &statement, const QStringList &words,
                 const std::vector<RichQuizDocument *> &descriptions)
{
    const auto stored = std::count_if(words.begin(), words.end(),
                                      [](const QString &w) { return !w.contains(QLatin1String("**")); });
    if (stored > kMaxStoredWords)
        throw UserError(QStringLiteral("Un rebus poate avea cel mult %1 de cuvinte.").arg(kMaxStoredWords));
    out.Clear();
    MergeRED(statement, out);
    out.AddLineBreak();
    out.AddText(QStringLiteral("@") + IntToStrM(int(stored)));
    out.AddLineBreak();
    auto line = [&out](const QString &t) {
        if (!t.isEmpty())
            out.AddText(t);
        out.AddLineBreak();
    };
    int k = 0;
    for (int i = 0; i < words.size(); ++i) {
        if (words[i].contains(QLatin1String("**")))
            continue;
        const QString kk = IntToStrM(k++);
        line(QStringLiteral("$C") + kk);
        line(words[i]);
        line(QStringLiteral("$C&") + kk);
        line(QStringLiteral("$D") + kk);
        if (size_t(i) < descriptions.size() && descriptions[size_t(i)]) {
            MergeRED(*descriptions[size_t(i)], out);
        } else {
            out.AddText(QStringLiteral(" "));
        }
        out.AddLineBreak();
        line(QStringLiteral("$D&") + kk);
    }
}

} // namespace zant::rebusd
