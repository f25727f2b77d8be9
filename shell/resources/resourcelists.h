#pragma once
// The textbook's resource lists: "ResPM.txt" (icons on the pages, one line each:
// name "(" x ";" y ")" file part) and the margin lists "ResCMP.txt" / "ResCME.txt"
// ("p" + three-digit page + "\" + file part). Reading, writing, spread membership and
// the picture each resource kind gets. No widgets.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace zant::shell {

// One on-page line, split. Lines that do not split (no "(", no ";" after it, no ")"
// after that, or x / y not numbers) give std::nullopt and are kept in the list as they
// are, never shown.
struct PageLine {
    QString name;     // "p004A57": "p", the left page of the spread, the resource name
    double x = 0, y = 0; // fractions of the page view
    QString file;     // the file part, at most 500 characters
};
std::optional<PageLine> parsePageLine(const QString &line);
QString formatPageLine(const PageLine &line);

// The page number of a line (characters 2 to 4), or -1 when they are not a number.
int linePage(const QString &line);
// Incomplete on-page lines: empty, or a line whose first ")" is its last character.
bool isIncompleteLine(const QString &line);
// Removes every incomplete line, the last first.
void dropIncompleteLines(QStringList &lines);
// The on-page lines of spread pgs (pages 2*pgs-2 and 2*pgs-1), in list order.
QStringList spreadPageLines(const QStringList &lines, int pgs);
// Margin lines of spread pgs: left (page 2*pgs-2) and right (2*pgs-1).
void spreadMarginLines(const QStringList &lines, int pgs, QStringList &left, QStringList &right);
// The file part of a margin line: everything after its first "\".
QString marginFile(const QString &line);
// A three-digit page number ("000", "037", "999").
QString pageText(int page);

// The extension of a file part without its dot (text after the last "."), "" without one.
QString resourceExtension(const QString &filePart);
// The icon picture number (irs0..irs37) a resource extension gets, or -1 for none;
// the rules apply in order and the last match wins.
int iconForExtension(const QString &ext);

// Reading a list file: by byte-order mark, else UTF-8 when valid, else Windows-1250;
// lines split at CR LF, CR or LF; a final empty line dropped. Throws IoError when the
// file cannot be read. utf8Mark tells whether the file began with a UTF-8 mark.
QStringList readListFile(const QString &path, bool *utf8Mark = nullptr);
// The lines of a list file's bytes, as readListFile takes them.
QStringList decodeListLines(const QByteArray &bytes, bool *utf8Mark = nullptr);
// Writing a list file whole: every line followed by CR LF, in UTF-8 with a mark or in
// the default code page (Windows-1250). Throws IoError.
void writeListFile(const QString &path, const QStringList &lines, bool utf8Mark);
// The bytes writeListFile writes.
QByteArray encodeListLines(const QStringList &lines, bool utf8Mark);

} // namespace zant::shell
