#pragma once
// The ".pbif" file of a cloned problem: a rich quiz document holding the statement
// (with the placeholders K00.., F00.., R00..) and, after it, the marker lines of the
// constants ("Q$NN", "K$ii ... K&ii G$ii type G&ii"), results ("W$NN", "V$ii ... V&ii
// Y$ii type Y&ii"), formulas ("F$NN", "E$ii ... E&ii") and answer-box positions
// ("M$ii X:Y M&ii"). Markers are found by their first occurrence in the plain text.

#include "shared/richdoc/richquizdocument.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <memory>

namespace zant::pbi {

struct PbiConstant {
    QString id;   // "K00".."K99"
    QString expr; // for EvalSt; may name constants of earlier rows
    QString type; // "I": integral; anything else: no condition
};

struct PbiResult {
    QString id;                           // the label in front of the blank ("R00")
    QString expr;                         // for EvalSt; names the constants
    QString value = QStringLiteral("0");  // expected value text of the last draw
    QString type;                         // "N": integral and > 0; "Z": integral
};

struct PbiFormula {
    QString id;    // "F00".."F99"
    QString latex; // may name constants
};

// One cloned problem as the windows hold it.
struct PbiProblem {
    std::unique_ptr<RichQuizDocument> statement = std::make_unique<RichQuizDocument>();
    QList<PbiConstant> constants;
    QList<PbiResult> results;
    QList<PbiFormula> formulas;
    // Stored answer-box positions (cex, cey) per result; y = 0 means none stored.
    QList<QPointF> positions;
};

// The most entries a table holds (each count is written with two digits).
inline constexpr int kMaxEntries = 99;

// Which type fields the reader takes: the loader of the player and of the creator's
// "Incarca PBI" read "G$" (constants) and "Y$" (results); the creator's path box
// reads only "Y$" and keeps the one-character constant type.
enum class TypeFields { GandY, YOnly };

// Reads a problem out of a loaded document by the markers. An entry whose own markers
// are missing or out of order is left empty (its row has empty fields). Throws
// ConvertError when a count ("Q$", "W$", "F$": the two characters after the first
// occurrence) or a position is not a number, and FormatError(damagedFileMessage())
// without "F$" or without the last entry's closing marker (a file cut short); nothing is
// returned then.
PbiProblem readPbif(RichQuizDocument &doc, TypeFields types = TypeFields::GandY);
// The message for a file that is not a cloned problem, damaged or cut short.
QString damagedFileMessage();
// Loads the file, then reads it. Throws IoError, FormatError(damagedFileMessage()) for a
// file that is not a rich document or is cut short, and as readPbif.
PbiProblem readPbifFile(const QString &path, TypeFields types = TypeFields::GandY);

// Assembles the document ("Criptare"): the statement and one blank, then the marker
// lines, each after one line break. positions[i] is written for result i (0:0 when
// missing). Throws UserError when a table holds more than 99 entries (its count could
// not be read back).
void buildPbif(RichQuizDocument &out, const PbiProblem &problem);

// The entry parsers, given the entry texts the reader cuts out.
void DCCst(const QString &entry, QString &id, QString &expr, QString &type);
void DCRsp(const QString &entry, QString &id, QString &expr, QString &type);
// Throws ConvertError for coordinates that are not numbers.
void DCCE(const QString &entry, double &x, double &y);

} // namespace zant::pbi
