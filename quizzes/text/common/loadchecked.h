#pragma once
// The checked load of the text quiz windows: a file is read whole and checked before
// a window shows any of it.

#include "shared/core/paths.h"
#include "shared/richdoc/richquizdocument.h"

#include <QString>
#include <functional>

namespace zant::textquiz {

// Reads the file at path (its name's case resolved) whole and checks it with check,
// which throws for a file that is not of the kind and otherwise gives its count; only
// then the file becomes work. A file that is not a rich document or is cut short throws
// FormatError(damaged), the kind's message. A file that cannot be read, or is not of the
// kind, leaves work as it was. Returns the count.
inline int loadChecked(RichQuizDocument &work, const QString &path, const QString &damaged,
                       const std::function<int(const RichQuizDocument &)> &check)
{
    RichQuizDocument loaded;
    loadQuizFile(loaded, resolveCase(path), damaged);
    const int count = check(loaded);
    work.Clear();
    work.LoadFromBytes(loaded.SaveToBytes());
    return count;
}

} // namespace zant::textquiz
