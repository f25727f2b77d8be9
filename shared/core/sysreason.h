#pragma once
// The system's own words for a failed read or write, for the messages that report it.

#include <QString>
#include <cstring>

namespace zant {

// The system's text for an errno value ("No space left on device").
inline QString systemReason(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

} // namespace zant
