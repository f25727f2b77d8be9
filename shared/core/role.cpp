#include "role.h"

namespace zant {

namespace {
const QString kTeacher = QStringLiteral("rivovore");
const QString kStudent = QStringLiteral("zeri");
} // namespace

QString roleText(Role role)
{
    switch (role) {
    case Role::Teacher: return kTeacher;
    case Role::Student: return kStudent;
    case Role::None: break;
    }
    return {};
}

Role roleFromText(const QString &text)
{
    if (text == kTeacher)
        return Role::Teacher;
    if (text == kStudent)
        return Role::Student;
    return Role::None;
}

} // namespace zant
