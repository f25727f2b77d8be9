#pragma once
// A small working folder tree for trying the program: both roles' folders, a
// generated textbook of a few spreads (scrambled), the settings grid, empty
// resource lists and a roster with two students.

#include <QString>
#include <QStringList>

namespace zant::shell {

inline const QStringList kDemoStudents = {QStringLiteral("Popescu Ana"), QStringLiteral("Ionescu Mihai")};

// Builds the tree under root (created when missing); existing files are replaced.
// Throws IoError.
void makeDemoWorkspace(const QString &root, int spreads = 6);

} // namespace zant::shell
