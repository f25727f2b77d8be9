#pragma once
// The read-aloud window's fixed rules: the name a save button writes under and the
// outside text-to-speech program.

#include "shared/core/role.h"

#include <QString>

namespace zant::readaloud {

// The chosen name, with ext (".wav", ".mp3") appended unless the name already
// contains it anywhere (compared with case).
QString savedName(const QString &chosen, const QString &ext);

// The outside text-to-speech program of a role: the student's package folder for a
// student, the teacher's otherwise ("...\RsZT_E\ExeS\TextToSpeech.exe"), resolved
// under the current directory.
QString textToSpeechProgram(Role role);

} // namespace zant::readaloud
