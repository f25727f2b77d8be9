// Packing and unpacking 20 MB of mixed files (text, PCM sound, incompressible
// picture-like data, many small documents) in a packed archive, beside zlib's own
// compress2 (level 9) and uncompress on the same bytes in memory as the reference.
#include "shared/archive/packedarchive.h"
#include "shared/core/paths.h"

#include "bench/support/benchsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cmath>
#include <fcntl.h>
#include <unistd.h>
#include <random>
#include <zlib.h>

namespace {

// Generates 216 files once, then times packing and unpacking them next to plain zlib on the same
// bytes. The constructor writes each file to src and appends it to all, then makes both the
// archive and the zlib stream, so a benchmark can run alone. The benchmarks reach this data
// through fixture() before their timed loops, which keeps the building out of the results. The two
// that unpack to files share the out folder and empty it, untimed, before each round. Throughput
// is counted in unpacked bytes everywhere, so the rates can be compared directly.
struct Fixture {
    QTemporaryDir dir;
    QStringList files;
    QByteArray all; // the same bytes, concatenated, for the reference
    QString archive;
    QString out;
    QByteArray refCompressed;

    Fixture()
    {
        // The fixed seed gives the same bytes in each run, so ratios can be compared between runs.
        // Adding or reordering files shifts all later draws.
        std::mt19937 rng(20240101);
        QDir().mkpath(dir.path() + "/src");
        QDir().mkpath(dir.path() + "/out");
        const char *words[] = {"elevul", "rezolvă", "problema", "numerelor", "naturale", "și", "scrie",
                               "răspunsul", "în", "caiet", "profesorul", "verifică", "fiecare", "exercițiu",
                               "pentru", "a", "doua", "zi", "de", "școală", "mulțimea", "fracții"};
        auto text = [&](qsizetype size) {
            QByteArray t;
            // The last word and separator may overshoot size by up to 12 bytes; the 32 spare bytes
            // avoid a reallocation.
            t.reserve(size + 32);
            while (t.size() < size) {
                t += words[rng() % (sizeof words / sizeof *words)];
                t += (rng() % 12 == 0) ? ".\r\n" : " ";
            }
            t.resize(size);
            return t;
        };
        auto add = [&](const QString &name, const QByteArray &bytes) {
            const QString path = dir.path() + "/src/" + name;
            QFile f(path);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
            // files and all must grow in the same order, because the POSIX benchmark cuts the
            // unpacked bytes back into files by walking both. The file closes when f goes out of
            // scope, so its bytes are flushed before CompressFiles reads them.
            files << path;
            all += bytes;
        };
        for (int i = 0; i < 8; ++i)
            add(QString("text%1.rtf").arg(i), text(1024 * 1024));
        for (int i = 0; i < 4; ++i) {
            QByteArray pcm(1536 * 1024, '\0');
            auto *s = reinterpret_cast<qint16 *>(pcm.data());
            // A sine of amplitude 8000 plus noise from -256 to 255 stays within 8256 either way,
            // inside qint16. With i = 0 the step is 0.01 radian, about 628 samples a wave; with i
            // = 3 it is 0.019, about 331.
            for (qsizetype k = 0; k < pcm.size() / 2; ++k)
                s[k] = qint16(8000 * std::sin(double(k) * (0.01 + 0.003 * i)) + int(rng() % 512) - 256);
            add(QString("record%1.wav").arg(i), pcm);
        }
        for (int i = 0; i < 4; ++i) {
            QByteArray noise(1024 * 1024, '\0');
            for (char &c : noise)
                c = char(rng());
            add(QString("picture%1.jpg").arg(i), noise);
        }
        // Many small files bring out the cost per file rather than per byte. The total is now 8192
        // + 6144 + 4096 + 2000 = 20432 KiB.
        for (int i = 0; i < 200; ++i)
            add(QString("item%1.txt").arg(i), text(10 * 1024));
        archive = dir.path() + "/bench.gim";
        out = dir.path() + "/out";
        zant::CompressFiles(files, archive);
        // compress2 takes the buffer's capacity in len and leaves the compressed size there.
        // compressBound gives the worst case, and the later resize drops the unused tail, because
        // uncompress is given the array's whole size as its input length.
        uLongf len = compressBound(uLong(all.size()));
        refCompressed.resize(qsizetype(len));
        compress2(reinterpret_cast<Bytef *>(refCompressed.data()), &len,
                  reinterpret_cast<const Bytef *>(all.constData()), uLong(all.size()), 9);
        refCompressed.resize(qsizetype(len));
    }
};

Fixture &fixture()
{
    // Built on the first call and kept until the program ends, when QTemporaryDir removes the
    // folder. Google Benchmark may call a function several times to settle its iteration count,
    // and the static spares a rebuild each time.
    static Fixture f;
    return f;
}

void BM_CompressFiles(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state)
        zant::CompressFiles(f.files, f.archive);
    state.SetBytesProcessed(int64_t(state.iterations()) * f.all.size());
    state.counters["ratio"] = double(QFile(f.archive).size()) / double(f.all.size());
}
BENCHMARK(BM_CompressFiles)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_Reference_compress2(benchmark::State &state)
{
    Fixture &f = fixture();
    QByteArray out(qsizetype(compressBound(uLong(f.all.size()))), '\0');
    uLongf len = 0;
    for (auto _ : state) {
        // compress2 replaces len with the compressed size, so the full capacity is restored each
        // round. The last value serves the ratio below.
        len = uLongf(out.size());
        compress2(reinterpret_cast<Bytef *>(out.data()), &len, reinterpret_cast<const Bytef *>(f.all.constData()),
                  uLong(f.all.size()), 9);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.all.size());
    state.counters["ratio"] = double(len) / double(f.all.size());
}
BENCHMARK(BM_Reference_compress2)->Unit(benchmark::kMillisecond)->Iterations(4);

void BM_Descomprimir(benchmark::State &state)
{
    Fixture &f = fixture();
    for (auto _ : state) {
        // The callers empty their temporary folder before extracting into it.
        state.PauseTiming();
        zant::emptyFolder(f.out);
        state.ResumeTiming();
        zant::Descomprimir(f.archive, f.out);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.all.size());
}
BENCHMARK(BM_Descomprimir)->Unit(benchmark::kMillisecond)->MinTime(3);

void BM_Reference_uncompress(benchmark::State &state)
{
    Fixture &f = fixture();
    QByteArray out(f.all.size(), '\0');
    for (auto _ : state) {
        uLongf len = uLongf(out.size());
        uncompress(reinterpret_cast<Bytef *>(out.data()), &len,
                   reinterpret_cast<const Bytef *>(f.refCompressed.constData()), uLong(f.refCompressed.size()));
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.all.size());
}
BENCHMARK(BM_Reference_uncompress)->Unit(benchmark::kMillisecond)->MinTime(3);

// uncompress, then the same files written with plain POSIX calls: the least that
// unpacking to files can cost, to tell the reader's own overhead from the kernel's.
void BM_Reference_uncompress_and_write(benchmark::State &state)
{
    Fixture &f = fixture();
    QByteArray out(f.all.size(), '\0');
    QList<QByteArray> names;
    QList<qint64> sizes;
    // Names and sizes are worked out before the loop, so that besides uncompress only opening,
    // writing and closing are timed.
    for (const QString &path : f.files) {
        names << QFile::encodeName(f.out + "/" + QFileInfo(path).fileName());
        sizes << QFileInfo(path).size();
    }
    for (auto _ : state) {
        state.PauseTiming();
        zant::emptyFolder(f.out);
        state.ResumeTiming();
        uLongf len = uLongf(out.size());
        uncompress(reinterpret_cast<Bytef *>(out.data()), &len,
                   reinterpret_cast<const Bytef *>(f.refCompressed.constData()), uLong(f.refCompressed.size()));
        const char *p = out.constData();
        // p moves through the unpacked bytes file by file: the eight texts take 1 MiB each, so
        // record0.wav starts at 8 MiB.
        for (qsizetype i = 0; i < names.size(); ++i) {
            const int fd = ::open(names[i].constData(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            benchmark::DoNotOptimize(::write(fd, p, size_t(sizes[i])));
            ::close(fd);
            p += sizes[i];
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * f.all.size());
}
BENCHMARK(BM_Reference_uncompress_and_write)->Unit(benchmark::kMillisecond)->MinTime(3);

} // namespace

ZANT_BENCH_MAIN(zant::bench::App::None)
