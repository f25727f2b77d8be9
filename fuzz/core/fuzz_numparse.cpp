// The strict number parser on arbitrary bytes: it must never crash, and whatever
// it accepts must format and parse back to the same text.
#include "shared/core/numtext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const auto v = zant::TryStrToFloat(text);
    if (v) {
        const std::string s = zant::FloatToStdString(*v);
        const auto back = zant::TryStrToFloat(std::string_view(s));
        if (!back)
            std::abort();
        if (zant::FloatToStdString(*back) != s)
            std::abort();
    }
    const QString q = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)zant::TryStrToFloat(QStringView(q));
    (void)zant::TryStrToInt(QStringView(q));
    return 0;
}
