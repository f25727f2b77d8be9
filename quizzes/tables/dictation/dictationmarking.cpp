#include "quizzes/tables/dictation/dictationmarking.h"

namespace zant::tables {

QString normaliseDictation(const QStringList &lines)
{
    QString s;
    for (const QString &l : lines)
        s += l + QLatin1Char(' ');
    while (s.contains(QStringLiteral("  ")))
        s.replace(QStringLiteral("  "), QStringLiteral(" "));
    return s;
}

QStringList plainLines(const QString &plain)
{
    if (plain.isEmpty())
        return {};
    return plain.split(QStringLiteral("\r\n"));
}

namespace {

QRgb kindColour(TChangeKind k)
{
    switch (k) {
    case TChangeKind::ckAdd: return kDictExtra;
    case TChangeKind::ckDelete: return kDictMissing;
    case TChangeKind::ckModify: return kDictChanged;
    case TChangeKind::ckNone: break;
    }
    return kDictBlack;
}

} // namespace

std::vector<ColouredRun> dictationRuns(const TDiff &diff, DictationSide side)
{
    // Groups of consecutive records of one kind; the first group is untagged when it
    // holds matches (it keeps the editor's colour).
    struct Group {
        TChangeKind kind;
        QString text;
    };
    std::vector<Group> groups;
    TChangeKind prev = TChangeKind::ckNone;
    bool first = true;
    for (const TCompareRec &r : diff.records()) {
        QChar c;
        if (side == DictationSide::Reference)
            c = r.Kind == TChangeKind::ckAdd ? QLatin1Char(' ') : QChar(r.chr1());
        else
            c = r.Kind == TChangeKind::ckDelete ? QLatin1Char(' ') : QChar(r.chr2());
        if (first || r.Kind != prev)
            groups.push_back({r.Kind, QString()});
        groups.back().text += c;
        prev = r.Kind;
        first = false;
    }
    std::vector<ColouredRun> runs;
    for (size_t i = 0; i < groups.size(); ++i) {
        const Group &g = groups[i];
        if (i == 0 && g.kind == TChangeKind::ckNone) {
            runs.push_back({g.text, std::nullopt});
            continue;
        }
        const bool last = i + 1 == groups.size();
        const bool spaces = !g.text.isEmpty() && g.text.count(QLatin1Char(' ')) == g.text.size();
        runs.push_back({spaces && !last ? QString(g.text.size(), QLatin1Char('*')) : g.text, kindColour(g.kind)});
    }
    return runs;
}

std::vector<CountLine> dictationCounts(const TDiffStats &s)
{
    return {{QStringLiteral("Total caractere: "), s.matches, std::nullopt},
            {QStringLiteral("  Modificate: "), s.modifies, kDictChanged},
            {QStringLiteral("       Omise: "), s.deletes, kDictMissing},
            {QStringLiteral("Suplimentare: "), s.adds, kDictExtra}};
}

} // namespace zant::tables
