// The roster reader on arbitrary bytes (the first two bytes choose the offset): it
// must never crash, and a roster it read that can be stored again must read back
// unchanged.
#include "shell/roster/rostercodec.h"
#include "shared/core/errors.h"
#include "fuzz/support/fuzzinput.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const uint16_t offset = uint16_t(data[0] | (data[1] << 8));
    const QByteArray bytes = zant::fuzz::inputBytes(data + 2, size - 2);
    const zant::shell::Roster r = zant::shell::readRoster(bytes, offset);
    QByteArray again;
    try {
        again = zant::shell::writeRoster(r, offset);
    } catch (const zant::UserError &) {
        return 0;
    }
    const zant::shell::Roster back = zant::shell::readRoster(again, offset);
    if (back.teacher != r.teacher || back.email != r.email || back.students != r.students)
        std::abort();
    if (zant::shell::writeRoster(back, offset) != again)
        std::abort();
    return 0;
}
