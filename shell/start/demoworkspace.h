#pragma once
// A small working folder tree for trying the program: both roles' folders, a
// generated textbook of a few spreads (scrambled), the settings grid, empty
// resource lists and a roster with two students.

#include <QString>
#include <QStringList>

namespace zant::shell {

inline const QStringList kDemoStudents = {QStringLiteral("Popescu Ana"), QStringLiteral("Ionescu Mihai")};

// Builds the tree under root (created when missing); existing files are replaced.
// Every file of samplesDir (README.md aside) becomes an on-page resource of both
// editions, four to a spread from the first one. Throws IoError.
void makeDemoWorkspace(const QString &root, int spreads = 6, const QString &samplesDir = QString());

// The on-page list lines that place the given files, four to a spread.
QStringList demoSampleLines(const QStringList &files);

} // namespace zant::shell
