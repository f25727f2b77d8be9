#pragma once
// Who runs the program: the teacher's edition or a student. The start form keeps
// the role as the text of a hidden list; these are its two texts, compared exactly.

#include <QString>

namespace zant {

enum class Role {
    None,    // any other text: no folder of the table belongs to it
    Teacher, // "rivovore"
    Student, // "zeri"
};

// "rivovore", "zeri"; empty for Role::None.
QString roleText(Role role);
// The role whose text is exactly text ("Zeri" is Role::None).
Role roleFromText(const QString &text);

} // namespace zant
