// The roster file "List.txt": bytes against hand-written files, scrambling and the
// lines that cannot be stored.
#include "shell/roster/rostercodec.h"
#include "shell/settings/shellsettings.h"
#include "shared/core/errors.h"

#include <QFile>
#include <QtTest>

using namespace zant::shell;

// Checks the roster codec in both directions: writing a Roster against hand-written bytes, reading
// those bytes back, and passing awkward names through writeRoster and readRoster together. The
// stored text holds the teacher, then the e-mail, then one student per line, with every UTF-16
// unit shifted by an offset. Writer and reader must be given the same offset, or the text does not
// come back. The slots share no changing state, so each can run alone.
class tst_RosterCodec : public QObject {
    Q_OBJECT

    static QByteArray fixture(const char *name)
    {
        QFile f(QFINDTESTDATA(QStringLiteral("data/") + QLatin1String(name)));
        // A missing fixture ends the whole run. QVERIFY leaves with a plain return, which a
        // function that returns bytes cannot use.
        if (!f.open(QIODevice::ReadOnly))
            qFatal("missing fixture %s", name);
        return f.readAll();
    }
    static constexpr uint16_t kOffset = kDefaultRosterOffset;

private Q_SLOTS:
    void writesTwoStudentsByteForByte()
    {
        const Roster r{QStringLiteral("Profesor Demo"), QStringLiteral("profesor.demo@scoala.ro"),
                       {QStringLiteral("Popescu Ana"), QStringLiteral("Ionescu Mihai")}};
        QCOMPARE(writeRoster(r, kOffset), fixture("list_two_students.txt"));
    }

    // The reader finds teacher and e-mail by their position, so both lines must be written even
    // when no student follows.
    void emptyStudentListStillWritesTheTeacher()
    {
        const Roster r{QStringLiteral("Profesor Demo"), QStringLiteral("profesor.demo@scoala.ro"), {}};
        QCOMPARE(writeRoster(r, kOffset), fixture("list_teacher_only.txt"));
    }

    void readsTheFileBack()
    {
        const Roster r = readRoster(fixture("list_two_students.txt"), kOffset);
        QCOMPARE(r.teacher, QStringLiteral("Profesor Demo"));
        QCOMPARE(r.email, QStringLiteral("profesor.demo@scoala.ro"));
        QCOMPARE(r.students, (QStringList{QStringLiteral("Popescu Ana"), QStringLiteral("Ionescu Mihai")}));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("offset");
        QTest::addRow("romanian letters") << QStringLiteral("Ștefănescu Ioana-Măriuța") << int(kOffset);
        QTest::addRow("small offset") << QStringLiteral("Ana Maria") << 3;
        // 0xFFF0 + 0x20 is 0x10010, which is kept to 16 bits as 0x0010; reading has to wrap back
        // the other way.
        QTest::addRow("near the top wraps") << QString(QChar(0xFFF0)) + QStringLiteral("x") << 0x20;
        // The first stored character becomes U+FEFF, the byte order mark. A reader that strips a
        // leading mark would lose the first letter of the teacher's name.
        QTest::addRow("character mapped to a BOM") << QString(QChar(0xFEFF - kOffset)) + QStringLiteral("Ana") << int(kOffset);
        // The pair D83D DE00 shifts to D84D DE10, which is still a valid pair and so can be stored
        // as UTF-8.
        QTest::addRow("surrogate pair") << QStringLiteral("Ana \U0001F600") << 0x10;
    }
    void roundTrip()
    {
        QFETCH(QString, name);
        QFETCH(int, offset);
        // The name is used both as the teacher and as the first student, so it is tried at the
        // very start of the file and again after a line break.
        const Roster r{name, QStringLiteral("a@b.ro"), {name, QStringLiteral("Ion")}};
        const Roster back = readRoster(writeRoster(r, uint16_t(offset)), uint16_t(offset));
        QCOMPARE(back.teacher, name);
        QCOMPARE(back.students, r.students);
    }

    void scramblingKeepsLengthAndWraps()
    {
        const QString s = QString(QChar(0xFFFF)) + QStringLiteral("ab");
        QCOMPARE(cript(s, 2).size(), 3);
        // 0xFFFF + 2 wraps to 1: the shift works modulo 65536 on single units, which is why the
        // length stays at 3.
        QCOMPARE(cript(s, 2).at(0).unicode(), char16_t(1));
        QCOMPARE(uncript(cript(s, 0x1234), 0x1234), s);
    }

    void refusesLinesThatCannotBeStored_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("offset");
        // The character is chosen backwards from the result: (0x0A - kOffset) + kOffset is a line
        // feed, which would split the name into two lines when read.
        QTest::addRow("becomes a line feed") << QString(QChar(char16_t(0x0A - kOffset))) << int(kOffset);
        QTest::addRow("becomes a carriage return") << QStringLiteral("Ana") + QChar(char16_t(0x0D - kOffset)) << int(kOffset);
        // 0xD800 - 0x10 is 0xD7F0, an ordinary character, but shifted by 0x10 it becomes half of a
        // surrogate pair, which UTF-8 cannot hold.
        QTest::addRow("becomes a lone surrogate") << QString(QChar(char16_t(0xD800 - 0x10))) << 0x10;
    }
    void refusesLinesThatCannotBeStored()
    {
        QFETCH(QString, name);
        QFETCH(int, offset);
        QVERIFY(!storableLine(name, uint16_t(offset)));
        // The bad name comes second, after a storable one, so the writer has to check the whole
        // list and not just its first entry.
        const Roster r{QStringLiteral("Prof"), QStringLiteral("a@b.ro"), {QStringLiteral("Ion"), name}};
        QVERIFY_THROWS_EXCEPTION(zant::UserError, writeRoster(r, uint16_t(offset)));
    }

    void normalisesNames_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QStringList>("names");
        QTest::addRow("blanks and an empty line")
            << QStringList{QStringLiteral("  Pop   Ana "), QString(), QStringLiteral("Ion Vasile")}
            << QStringList{QStringLiteral("Pop Ana"), QStringLiteral("Ion Vasile")};
        // Tabs and carriage returns count as blanks at the ends, and a line made only of them
        // gives no name at all.
        QTest::addRow("control characters at the ends")
            << QStringList{QStringLiteral("\tPop Ana\r"), QStringLiteral(" \t ")}
            << QStringList{QStringLiteral("Pop Ana")};
        QTest::addRow("nothing") << QStringList{} << QStringList{};
    }
    void normalisesNames()
    {
        QFETCH(QStringList, lines);
        QFETCH(QStringList, names);
        QCOMPARE(normaliseNames(lines), names);
    }

    void readsOtherLineEndsAndMissingLines()
    {
        const QString a = cript(QStringLiteral("T"), kOffset), b = cript(QStringLiteral("E"), kOffset),
                      c = cript(QStringLiteral("S"), kOffset);
        // Plain line feeds and a last line without an end must read like the CR LF files the
        // writer makes.
        const Roster r = readRoster((a + QLatin1Char('\n') + b + QLatin1Char('\n') + c).toUtf8(), kOffset);
        QCOMPARE(r.students, QStringList{QStringLiteral("S")});
        // No bytes at all is a valid, empty roster and not an error.
        const Roster none = readRoster(QByteArray(), kOffset);
        QVERIFY(none.teacher.isEmpty() && none.students.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_RosterCodec)
#include "tst_rostercodec.moc"
