// A creator asked to open a quiz file cut short (or random bytes) says the kind's message
// and loads nothing: every editor, box and row shows what a new creator shows.
#include "cutsamples.h"

#include "shared/kit/kindregistry.h"
#include "shared/kit/protocols.h"
#include "shared/richedit/richeditor.h"
#include "tests/support/testsupport.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QtTest>
#include <memory>

namespace {

// The creators that open only empty, from their menu entry, and load a file named in
// their path box on a double click.
struct MenuOpened {
    const char *ext;
    const char *component;
    const char *pathBox;
};
const MenuOpened kMenuOpened[] = {{".crws", "MenuItem29", "Edit2"}};

const MenuOpened *menuOpened(const QString &ext)
{
    for (const MenuOpened &m : kMenuOpened)
        if (ext == QLatin1String(m.ext))
            return &m;
    return nullptr;
}

// What the window shows in its editors, boxes and check boxes, one line per control
// (the path box and the hidden editors that hold a file while it is read left out), sorted.
QStringList shown(QWidget *w, const QString &pathBox)
{
    QStringList out;
    for (QWidget *c : w->findChildren<QWidget *>()) {
        const QString name = c->objectName();
        if (name == pathBox || !c->isVisibleTo(w) || qobject_cast<QAbstractSpinBox *>(c->parentWidget()))
            continue;
        QString value;
        if (auto *r = qobject_cast<zant::RichEditor *>(c))
            value = r->constDoc().GetAsText();
        else if (auto *e = qobject_cast<QLineEdit *>(c))
            value = e->text();
        else if (auto *s = qobject_cast<QAbstractSpinBox *>(c))
            value = s->text();
        else if (auto *p = qobject_cast<QPlainTextEdit *>(c))
            value = p->toPlainText();
        else if (auto *t = qobject_cast<QTextEdit *>(c))
            value = t->toPlainText();
        else if (auto *b = qobject_cast<QAbstractButton *>(c); b && b->isCheckable())
            value = b->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
        else
            continue;
        out << QStringLiteral("%1 %2: %3").arg(QLatin1String(c->metaObject()->className()), name, value);
    }
    out.sort();
    return out;
}

} // namespace

class tst_CutShortCreators : public QObject {
    Q_OBJECT

    zant::kit::KindRegistry registry;

    // A new creator of the kind, placed as the program places it, nothing loaded.
    QWidget *openNew(const QString &ext, QWidget *main, QString *pathBox)
    {
        if (const MenuOpened *m = menuOpened(ext)) {
            *pathBox = QLatin1String(m->pathBox);
            return registry.openWindow(QLatin1String(m->component), main);
        }
        const zant::kit::CreatorEntry *entry = registry.creator(ext);
        if (!entry || !entry->create)
            return nullptr;
        *pathBox = entry->pathBox;
        QWidget *w = entry->create();
        w->show();
        return w;
    }

    // The creator opening the file as the program opens a quiz in its creator.
    QWidget *openWithFile(const QString &ext, const QString &file, QWidget *main)
    {
        const MenuOpened *m = menuOpened(ext);
        if (!m)
            return registry.openCreator(ext, file, main, nullptr);
        QWidget *w = registry.openWindow(QLatin1String(m->component), main);
        auto *box = zant::test::findControl<QLineEdit>(w, QLatin1String(m->pathBox));
        if (!box)
            return w;
        box->setText(file);
        QTest::mouseDClick(box, Qt::LeftButton);
        return w;
    }

private Q_SLOTS:
    void initTestCase() { zant::kit::registerAllKinds(registry); }

    void creatorRefusesCutFile_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("betweenRecords");
        for (int k = 0; k < int(zant::test::cutKinds().size()); ++k) {
            const zant::test::CutKind &kind = zant::test::cutKinds()[size_t(k)];
            const QByteArray whole = zant::test::sampleBytes(kind.sample);
            for (const zant::test::Cut &c : zant::test::cutPoints(whole)) {
                if (c.name == QLatin1String("a third") || c.name == QLatin1String("before the last text run"))
                    QTest::addRow("%s, %s", kind.ext, qPrintable(c.name)) << k << whole.left(c.at) << c.betweenRecords;
            }
            QTest::addRow("%s, random bytes", kind.ext) << k << zant::test::randomBytes() << false;
        }
    }
    void creatorRefusesCutFile()
    {
        QFETCH(int, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, betweenRecords);
        const zant::test::CutKind &k = zant::test::cutKinds()[size_t(kind)];
        const QString ext = QLatin1String(k.ext);
        zant::test::Workspace ws;
        QWidget main;
        QString pathBox;
        std::unique_ptr<QWidget> fresh(openNew(ext, &main, &pathBox));
        QVERIFY(fresh);
        const QStringList nothingLoaded = shown(fresh.get(), pathBox);
        fresh.reset();
        ws.clearMessages();

        const QString file = ws.path(QStringLiteral("cut") + ext);
        zant::test::touch(file, bytes);
        std::unique_ptr<QWidget> w(openWithFile(ext, file, &main));
        QVERIFY(w);
        QCOMPARE(ws.messages.size(), 1);
        if (betweenRecords)
            QVERIFY2(ws.messages[0].startsWith(zant::test::kindPrefix(k.message)), qPrintable(ws.messages[0]));
        else
            QCOMPARE(ws.messages[0], k.message);
        QCOMPARE(shown(w.get(), pathBox), nothingLoaded);
    }
};

QTEST_MAIN(tst_CutShortCreators)
#include "tst_cutshortcreators.moc"
