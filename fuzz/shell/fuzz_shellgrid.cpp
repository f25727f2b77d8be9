// The "DefaultApps" reader on arbitrary bytes: it must never crash, and a grid it
// read must save and read back to the same grid (cells whose characters collide
// with the line-break escape are left out of that check).
#include "shell/settings/settingsgrid.h"
#include "shared/core/errors.h"
#include "fuzz/support/fuzzinput.h"

#include <cstdint>
#include <cstdlib>

namespace {
bool escapeSafe(const zant::shell::SettingsGrid &g)
{
    for (const QString &t : g.cells)
        for (QChar c : t)
            if (c.unicode() == 1 || c.unicode() == 8 || c.unicode() == 9 || c.isSurrogate())
                return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = zant::fuzz::inputBytes(data, size);
    zant::shell::SettingsGrid grid;
    try {
        zant::shell::loadGrid(bytes, grid, QStringLiteral("DefaultApps"));
    } catch (const zant::FormatError &) {
        return 0;
    }
    if (grid.cols < 1 || grid.rows < 1 || grid.widths.size() != grid.cols)
        std::abort();
    if (!escapeSafe(grid))
        return 0;
    const QByteArray saved = zant::shell::saveGrid(grid);
    zant::shell::SettingsGrid back;
    zant::shell::loadGrid(saved, back, QStringLiteral("DefaultApps"));
    if (back.cols != grid.cols || back.rows != grid.rows || back.widths != grid.widths)
        std::abort();
    for (auto it = grid.cells.cbegin(); it != grid.cells.cend(); ++it)
        if (it.key().first > 0 && back.cells.value(it.key()) != it.value())
            std::abort();
    if (zant::shell::saveGrid(back) != saved)
        std::abort();
    return 0;
}
