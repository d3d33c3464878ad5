// The drag check of a picture over the backdrop (Google Benchmark): a JPEG near the size limit,
// padded with marker segments, asked on the first move of a drag (the headers read) and
// on every move after (the kept verdict). Beside it, the same file judged by
// QImageReader's size, as the check did before it read headers alone. Then whole drags
// of GIFs at the size limit whose one frame never ends, each walked through before it is
// refused: one whose sub-blocks (254, 255 and 1 bytes) each land one byte past a
// 512-byte read, three links to it, and 70 links to one of 255-byte sub-blocks.
//
// The files are written once to a temporary folder; the first-move figures give the
// files a new modification time before each check, so that no kept verdict answers.
#include "core/picturecheck.h"
#include "web/backdropdrops.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QImageReader>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace
{

constexpr qint64 kFileBytes = kv::kMaxPictureBytes - 1024 * 1024;

QTemporaryDir *folder = nullptr;

QByteArray segment(int marker, int payload)
{
    QByteArray s;
    s.append(char(0xff)).append(char(marker)).append(char((payload + 2) >> 8)).append(char(payload + 2));
    return s + QByteArray(payload, 'p');
}

QByteArray frameAndScan()
{
    return QByteArray("\xff\xc0\x00\x11\x08\x01\xe0\x02\x80\x03\x01\x11\x00\x02\x11\x00\x03\x11\x00"
                      "\xff\xda\x00\x0c\x03\x01\x00\x02\x11\x03\x11\x00\x3f\x00",
                      33);
}

// layout 0: segments up to the end, the frame never reached; 1: the frame first, then
// segments; 2: fill bytes up to the end.
QString paddedJpeg(int layout)
{
    const QString path = folder->filePath(QStringLiteral("padded-%1.jpg").arg(layout));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QByteArray("\xff\xd8", 2));
    if (layout == 1)
        file.write(frameAndScan());
    const QByteArray block = layout == 2 ? QByteArray(1 << 20, '\xff') : segment(0xe1, 65533).repeated(16);
    while (file.size() + block.size() <= kFileBytes)
        file.write(block);
    file.write(frameAndScan());
    return path;
}

constexpr qint64 kGifBytes = kv::kMaxPictureBytes;

// A 16 x 16 GIF whose one frame's data runs to the end of its bytes without ending.
QString unendingGif(bool misaligned)
{
    const QString path =
        folder->filePath(misaligned ? QStringLiteral("misaligned.gif") : QStringLiteral("unending.gif"));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(QByteArray("GIF89a\x10\x00\x10\x00\x00\x00\x00"
                          "\x2c\x00\x00\x00\x00\x10\x00\x10\x00\x00\x02",
                          24));
    QByteArray blocks;
    for (const int size : misaligned ? QList<int>{254, 255, 1} : QList<int>{255})
        blocks.append(char(size)).append(QByteArray(size, 'g'));
    const QByteArray chunk = blocks.repeated((1 << 20) / blocks.size());
    while (file.size() + chunk.size() <= kGifBytes)
        file.write(chunk);
    return path;
}

// layout 0: the misaligned GIF; 1: three links to it; 2: 70 links to the other.
QList<QUrl> dragOf(int layout, QString *target)
{
    *target = unendingGif(layout != 2);
    const int links = layout == 0 ? 0 : layout == 1 ? 3 : 70;
    if (links == 0)
        return {QUrl::fromLocalFile(*target)};
    QList<QUrl> urls;
    for (int i = 0; i < links; ++i) {
        const QString link = folder->filePath(QStringLiteral("link-%1-%2.gif").arg(layout).arg(i));
        QFile::link(*target, link);
        urls << QUrl::fromLocalFile(link);
    }
    return urls;
}

void touch(const QString &path, qint64 step)
{
    QFile file(path);
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(QDateTime::fromSecsSinceEpoch(1'700'000'000 + step),
                         QFileDevice::FileModificationTime);
}

void DragCheckFirstMove(benchmark::State &state)
{
    const QString path = paddedJpeg(int(state.range(0)));
    qint64 step = 0;
    bool droppable = false;
    for (auto _ : state) {
        state.PauseTiming();
        touch(path, ++step);
        state.ResumeTiming();
        droppable = kv::isDroppablePicture(path);
    }
    state.counters["droppable"] = droppable;
}

void DragCheckLaterMoves(benchmark::State &state)
{
    const QString path = paddedJpeg(int(state.range(0)));
    bool droppable = kv::isDroppablePicture(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(droppable = kv::isDroppablePicture(path));
    state.counters["droppable"] = droppable;
}

void InspectHeaders(benchmark::State &state)
{
    const QString path = paddedJpeg(int(state.range(0)));
    for (auto _ : state) {
        QFile file(path);
        file.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
        benchmark::DoNotOptimize(kv::inspectPicture(file));
    }
}

void ImageReaderSize(benchmark::State &state)
{
    const QString path = paddedJpeg(int(state.range(0)));
    for (auto _ : state) {
        QImageReader reader(path);
        reader.setDecideFormatFromContent(true);
        benchmark::DoNotOptimize(reader.size());
    }
}

void DragOfGifsFirstMove(benchmark::State &state)
{
    QString target;
    const QList<QUrl> urls = dragOf(int(state.range(0)), &target);
    qint64 step = 0;
    for (auto _ : state) {
        state.PauseTiming();
        touch(target, ++step);
        state.ResumeTiming();
        benchmark::DoNotOptimize(kv::droppedPicture(urls, QString()));
    }
}

void DragOfGifsLaterMoves(benchmark::State &state)
{
    QString target;
    const QList<QUrl> urls = dragOf(int(state.range(0)), &target);
    kv::droppedPicture(urls, QString());
    for (auto _ : state)
        benchmark::DoNotOptimize(kv::droppedPicture(urls, QString()));
}

BENCHMARK(DragCheckFirstMove)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(DragCheckLaterMoves)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(InspectHeaders)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(DragOfGifsFirstMove)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(DragOfGifsLaterMoves)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ImageReaderSize)->DenseRange(0, 2)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    folder = &dir;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
