// The resource lists' reader ("ResPM.txt", "ResCMP.txt", "ResCME.txt") on arbitrary
// bytes: it must never crash; the lines it gives must save and read back the same;
// an on-page line that splits must give, once written again, a line that splits to
// the same parts; and the spread, margin and icon rules must stay in their ranges.
#include "shell/resources/resourceedit.h"
#include "shell/resources/resourcelists.h"
#include "fuzz/support/fuzzinput.h"

#include <cstdint>
#include <cstdlib>

using namespace zant::shell;

namespace {
void check(bool ok)
{
    if (!ok)
        std::abort();
}

bool hasLoneSurrogate(const QString &s)
{
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
            ++i;
        else if (s[i].isSurrogate())
            return true;
    }
    return false;
}

void checkLine(const QString &line)
{
    check(!line.contains(QLatin1Char('\r')) && !line.contains(QLatin1Char('\n')));
    const int page = linePage(line);
    check(page >= -1 && page <= 999);
    if (page >= 0) {
        check(pageText(page).size() == 3);
        // A line belongs to the spread of its page, on the side of its parity.
        const int spread = page / 2 + 1;
        QStringList left, right;
        spreadMarginLines({line}, spread, left, right);
        if (!line.isEmpty())
            check((page % 2 == 0 ? left : right) == QStringList{line});
        check(spreadPageLines({line}, spread) == (line.isEmpty() ? QStringList() : QStringList{line}));
    }
    const int icon = iconForExtension(resourceExtension(marginFile(line)));
    check(icon >= -1 && icon <= 37);
    check(iconForExtension(resourceExtension(pageLineFile(line))) <= 37);
    check(marginLineFile(line).size() <= 100);
    if (const auto p = parsePageLine(line)) {
        check(p->file.size() <= 500);
        const QString again = formatPageLine(*p);
        const auto q = parsePageLine(again);
        check(q.has_value());
        check(q->name == p->name && q->file == p->file);
        check(formatPageLine(*q) == again);
    }
}
} // namespace

// The address sanitizer keeps freed memory aside (256 MB by default) to catch a use
// after free. This harness runs thousands of inputs a second, each freeing many small
// strings, so the memory set aside - with its padding, and spread over more allocation
// sizes as the inputs change - made the resident size climb past 800 MB in five
// minutes, though neither the lists' code nor the corpus grows. A few megabytes hold
// all that one input frees, which is where a use after free is looked for.
// ASAN_OPTIONS still overrides it.
extern "C" const char *__asan_default_options() { return "quarantine_size_mb=32"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = zant::fuzz::inputBytes(data, size);
    bool mark = false;
    const QStringList lines = decodeListLines(bytes, &mark);
    check(mark == bytes.startsWith("\xEF\xBB\xBF"));
    bool lone = false;
    for (const QString &l : lines) {
        checkLine(l);
        lone = lone || hasLoneSurrogate(l);
    }
    // What is read is written back whole: in UTF-8 every line comes back as it was.
    if (!lone) {
        bool again = false;
        check(decodeListLines(encodeListLines(lines, true), &again) == lines && again);
    }
    QStringList kept = lines;
    dropIncompleteLines(kept);
    for (const QString &l : kept)
        check(!isIncompleteLine(l));
    QStringList added = kept;
    if (!lines.isEmpty())
        AddToLBox3(added, lines.first());
    check(added.size() <= kept.size() + 1);
    return 0;
}
