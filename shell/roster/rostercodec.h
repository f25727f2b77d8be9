#pragma once
// The roster file "List.txt": the teacher's name, his e-mail and the students'
// names, one scrambled line each, UTF-8 with a byte-order mark and CRLF after every
// line. The scrambling hides the names from a casual look only; it is no protection.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

namespace zant::shell {

struct Roster {
    QString teacher;
    QString email;
    QStringList students;
};

// Adds offset to every UTF-16 code unit, modulo 65536.
QString cript(const QString &line, uint16_t offset);
// Inverse of cript.
QString uncript(const QString &line, uint16_t offset);

// True when the scrambled form of line can be stored as one line of the file:
// no CR or LF and no unpaired surrogate (UTF-8 cannot hold one).
bool storableLine(const QString &line, uint16_t offset);

// Trims blanks and control characters at both ends and collapses runs of blanks.
QString normaliseName(const QString &line);
// Normalises every line and drops the empty ones.
QStringList normaliseNames(const QStringList &lines);

// File bytes of the roster. Throws UserError naming the first line that cannot be
// stored (storableLine); nothing is produced then.
QByteArray writeRoster(const Roster &roster, uint16_t offset);
// Reads roster bytes (any text encoding by its mark; CRLF, LF or CR line ends).
// Missing lines give empty fields; empty student lines are skipped. Never throws.
Roster readRoster(const QByteArray &bytes, uint16_t offset);

} // namespace zant::shell
