#pragma once
// The program's own quiz samples cut short: which kinds, which sample of each, the message
// a cut file gets, and the places to cut at. Shared by the readers' and the creators' tests.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QRandomGenerator>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

namespace zant::test {

struct CutKind {
    const char *ext;     // the kind's extension, as the registry knows it
    const char *sample;  // in scripts/demo-samples
    QString message;     // what a damaged or cut file is refused with
};

inline const std::vector<CutKind> &cutKinds()
{
    static const std::vector<CutKind> kinds{
        {".asfx", "adevarat_fals.asfx",
         QStringLiteral("The file is not a true-or-false quiz: it is damaged or cut short.")},
        {".oidx", "ordonare_idei.oidx", QStringLiteral("The file is not an idea-order quiz: it is damaged or cut short.")},
        {".sccx", "sortare_coloane.sccx",
         QStringLiteral("The file is not a column-sorting quiz: it is damaged or cut short.")},
        {".lbtt", "texte_lacune.lbtt", QStringLiteral("The file is not a labelled-text quiz: it is damaged or cut short.")},
        {".rbsc", "rebus_scolar.rbsc", QStringLiteral("Fișierul nu conține un rebus școlar.")},
        {".crws", "rebus_static.crws", QStringLiteral("Fișierul nu conține un rebus static.")},
        {".rbdn", "rebus_dinamic.rbdn", QStringLiteral("Fișierul nu conține un rebus dinamic.")},
        {".ctbl", "completeaza_tabelul.ctbl", QStringLiteral("Fișierul nu conține un test de completat tabelul.")},
        {".pbif", "problema_clonata.pbif", QStringLiteral("Fișierul nu conține o problemă clonată.")},
        {".arcx", "alegere-multipla.arcx",
         QStringLiteral("Fișierul nu este un test cu alegere multiplă (este deteriorat sau incomplet).")},
        {".ascv", "asociere-cuvinte.ascv",
         QStringLiteral("Fișierul nu este un test de asociere (este deteriorat sau incomplet).")},
        {".brsc", "bifeaza-raspunsuri.brsc",
         QStringLiteral("Fișierul nu este un test cu itemi de bifat (este deteriorat sau incomplet).")},
        {".b1rc", "bifeaza-un-raspuns.b1rc",
         QStringLiteral("Fișierul nu este un test cu itemi de bifat (este deteriorat sau incomplet).")},
        {".itrs", "exclude-intrusul.itrs",
         QStringLiteral("Fișierul nu este un test cu itemi de bifat (este deteriorat sau incomplet).")},
    };
    return kinds;
}

// A sample's bytes (ZANT_DEMO_SAMPLES names the folder); empty when it cannot be read.
inline QByteArray sampleBytes(const char *name)
{
    QFile f(QStringLiteral(ZANT_DEMO_SAMPLES "/") + QLatin1String(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// 4 KiB of random bytes, the same in every run: no rich document.
inline QByteArray randomBytes()
{
    QRandomGenerator random(66);
    QByteArray noise(4096, Qt::Uninitialized);
    for (char &c : noise)
        c = char(random.bounded(256));
    return noise;
}

// What every refusal of the kind starts with: its message up to the reason, which a file
// that lacks a marker may name instead of the damage.
inline QString kindPrefix(const QString &message)
{
    for (QChar c : {QLatin1Char('('), QLatin1Char(':')}) {
        const qsizetype at = message.indexOf(c);
        if (at > 0)
            return message.left(at + 1);
    }
    return message;
}

struct Cut {
    QString name;
    qsizetype at;
    bool betweenRecords; // leaves only whole records: only the kind's markers can tell
};

// Where to cut a file: inside the first record, at a third, half and two thirds, one byte
// short; at the record boundaries nearest a third and two thirds; and just before the last
// text run (the kind's closing marker).
inline std::vector<Cut> cutPoints(const QByteArray &file)
{
    static const QByteArray kPair("TPF0\x12TElementClassSaver");
    QList<qsizetype> starts;
    for (qsizetype at = file.indexOf(kPair); at >= 0; at = file.indexOf(kPair, at + 1))
        starts << at;
    auto nearest = [&starts](qsizetype to) {
        qsizetype best = starts.value(0, to);
        for (qsizetype s : starts)
            if (qAbs(s - to) < qAbs(best - to))
                best = s;
        return best;
    };
    // The last pair whose class record names a text run.
    qsizetype lastText = -1;
    for (qsizetype s : starts)
        if (file.mid(s + kPair.size(), 32).contains("TTextElement"))
            lastText = s;
    const qsizetype n = file.size();
    std::vector<Cut> cuts{
        {QStringLiteral("inside the first record"), 40, false},
        {QStringLiteral("a third"), n / 3, false},
        {QStringLiteral("a half"), n / 2, false},
        {QStringLiteral("two thirds"), 2 * n / 3, false},
        {QStringLiteral("one byte short"), n - 1, false},
        {QStringLiteral("record boundary near a third"), nearest(n / 3), true},
        {QStringLiteral("record boundary near two thirds"), nearest(2 * n / 3), true},
        {QStringLiteral("before the last text run"), lastText, true},
    };
    for (Cut &c : cuts)
        c.betweenRecords = starts.contains(c.at);
    return cuts;
}

} // namespace zant::test
