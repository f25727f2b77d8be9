#pragma once
// What the harnesses share in taking their input: the bytes, and a package written
// into a scratch working folder (fuzzdocument.h: the input as a rich document).
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace zant::fuzz {

inline QByteArray inputBytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// The scratch folder of the package harnesses, made the current directory on the first
// call, so that the work folder the readers unpack into lies inside it.
inline QTemporaryDir &scratchCurrentDir()
{
    static QTemporaryDir scratch;
    static const bool ready = QDir::setCurrent(scratch.path());
    (void)ready;
    return scratch;
}

// Writes the input to the file `name` in the scratch current directory, then runs
// body(path); an input that cannot be written is passed over.
template <class Body>
int withInputPackage(const uint8_t *data, size_t size, const QString &name, Body body)
{
    const QString package = scratchCurrentDir().path() + QLatin1Char('/') + name;
    {
        QFile f(package);
        if (!f.open(QIODevice::WriteOnly))
            return 0;
        f.write(reinterpret_cast<const char *>(data), qint64(size));
    }
    body(package);
    return 0;
}

} // namespace zant::fuzz
