#pragma once
// Documents for the rich editor tests: one that holds every element class with unusual
// properties, and the fixtures of the document tests (the reader's seed files).

#include "shared/richdoc/richquizdocument.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace richsamples {

using namespace zant;

inline QImage sampleImage(int w, int h, QRgb color = 0xFF3366CC)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(color);
    return img;
}

inline std::unique_ptr<TTextElement> run(const QString &text)
{
    auto e = std::make_unique<TTextElement>(text);
    e->SetFontName(QStringLiteral("Arial"));
    e->SetFontSize(16);
    return e;
}

// Every element class, each with properties a careless mapping would lose.
inline void fillEveryClass(RichQuizDocument &d)
{
    d.SetFontName(QStringLiteral("Arial"));
    d.SetFontSize(16);
    d.SetAuthor(QStringLiteral("prof"));
    d.SetTabPositions(QStringLiteral("40,80"));

    auto a = run(QStringLiteral("Q$01 "));
    a->SetFontStyle(fsBold | fsUnderline);
    a->SetTextColorC(0xFF0000FFu);
    a->SetHint(QStringLiteral("hint"));
    a->SetTag(7);
    a->SetStyleTag(3);
    d.appendElement(std::move(a));
    auto b = run(QStringLiteral("x²+y₂ răspuns"));
    b->SetBaseline(TBaseline::tbSuperScript);
    b->SetColorC(0xFFFFFF00u);
    b->SetComment(QStringLiteral("c"));
    b->SetURL(QStringLiteral("https://example.org"));
    b->SetError(true);
    b->SetHighlight(true);
    b->SetAlignment(TAlignment::taCenter);
    d.appendElement(std::move(b));
    auto lb = std::make_unique<TLineBreakElement>();
    lb->SetAlignment(TAlignment::taCenter);
    lb->SetTagText(QStringLiteral("br"));
    d.appendElement(std::move(lb));
    auto pic = std::make_unique<TPictureElement>();
    pic->setImage(sampleImage(30, 20));
    pic->SetPictureWidth(60);
    pic->SetPictureHeight(40);
    d.appendElement(std::move(pic));
    auto svg = std::make_unique<TPictureElement>();
    svg->SetPictureData("<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10'><rect width='10' height='10'/></svg>");
    svg->SetPictureWidth(10);
    svg->SetPictureHeight(10);
    d.appendElement(std::move(svg));
    d.appendElement(std::make_unique<TPictureElement>()); // empty picture
    auto merge = run(QStringLiteral("Nume"));
    merge->SetMergeRef(QStringLiteral("NAME"));
    d.appendElement(std::move(merge));
    auto empty = run(QString());
    empty->SetTag(9);
    d.appendElement(std::move(empty));
    auto rule = std::make_unique<TLineElement>();
    rule->SetStyle(TPenStyle::psDash);
    rule->SetWidth(3);
    d.appendElement(std::move(rule));
    auto tab = std::make_unique<TTabElement>();
    tab->SetTag(4);
    d.appendElement(std::move(tab));
    d.appendElement(run(QStringLiteral("raw\rchars\nand\ttab")));
    auto carrier = std::make_unique<TTabPersistElement>();
    carrier->SetTabs(QStringLiteral("10,20"));
    d.appendElement(std::move(carrier));
    auto named = std::make_unique<TNamedPictureElement>();
    named->SetName(QStringLiteral("smile"));
    named->SetWidth(16);
    named->SetHeight(16);
    d.appendElement(std::move(named));
    auto emo = std::make_unique<TEmoticonPictureElement>();
    emo->SetName(QStringLiteral(":)"));
    d.appendElement(std::move(emo));
    auto g = std::make_unique<TGraphicElement>();
    g->SetID(QStringLiteral("g1"));
    d.appendElement(std::move(g));
    d.appendElement(std::make_unique<TLineBreakElement>());
    auto bs = std::make_unique<TBulletStart>();
    bs->SetStartIndent(20);
    d.appendElement(std::move(bs));
    auto bullet = std::make_unique<TBulletElement>();
    bullet->SetType(TBulletType::btNumber);
    bullet->SetIndex(2);
    bullet->SetBulletIndent(12);
    d.appendElement(std::move(bullet));
    auto item = run(QStringLiteral("item"));
    item->SetBulletIndent(12);
    item->SetIndent(5 | (7 << 16));
    d.appendElement(std::move(item));
    d.appendElement(std::make_unique<TBulletEnd>());
    d.appendElement(std::make_unique<TTableElement>());
    d.appendElement(std::make_unique<TLineBreakElement>());
    d.appendElement(std::make_unique<TLineBreakElement>());
    auto last = run(QStringLiteral("end"));
    last->SetFontSize(0);
    last->SetFontName(QString());
    d.appendElement(std::move(last));
}

// The byte fixtures of the document reader (each a whole document).
inline QStringList fixtureFiles()
{
    QStringList out;
    const QDir dir(QStringLiteral(ZANT_SOURCE_DIR "/fuzz/seeds/richdoc"));
    for (const QString &name : dir.entryList(QDir::Files, QDir::Name))
        out << dir.filePath(name);
    return out;
}

inline QStringList describe(const RichQuizDocument &d)
{
    QStringList out;
    for (const auto &e : d.elements())
        out << (e->isTextRun() ? QLatin1Char('"') + e->Text() + QLatin1Char('"') : e->CN());
    return out;
}

} // namespace richsamples
