/*
 * Works out the name a sound file is saved under and the path of the speech program.
 */
#include "readaloudrules.h"

#include "shared/core/folders.h"

namespace zant::readaloud {

QString savedName(const QString &chosen, const QString &ext)
{
    // With ".wav", "a.WAV" becomes "a.WAV.wav", while "a.wav.bak" stays.
    return chosen.contains(ext, Qt::CaseSensitive) ? chosen : chosen + ext;
}

QString textToSpeechProgram(Role role)
{
    return folderFile(Folder::ExeS, role == Role::Student ? Role::Student : Role::Teacher,
                      QStringLiteral("TextToSpeech.exe"));
}

} // namespace zant::readaloud
