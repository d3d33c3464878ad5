// Stand-in for the picture checks until they are committed: what Qt's readers say.
#include "korvelin/picturecheck.h"

#include <QBuffer>
#include <QImageReader>

namespace kv
{

PictureFacts inspectPicture(QIODevice &device)
{
    PictureFacts facts;
    QImageReader reader(&device);
    const QByteArray format = reader.format();
    const struct {
        const char *name;
        PictureFormat format;
    } known[] = {{"png", PictureFormat::Png}, {"jpeg", PictureFormat::Jpeg}, {"gif", PictureFormat::Gif},
                 {"bmp", PictureFormat::Bmp}, {"webp", PictureFormat::WebP}, {"ico", PictureFormat::Ico}};
    for (const auto &k : known)
        if (format == k.name)
            facts.format = k.format;
    // Qt gives an empty format name for data it cannot recognise; that and a format outside the
    // list leave here with None, which pictureAllowed refuses.
    if (facts.format == PictureFormat::None)
        return facts;
    const QSize size = reader.size();
    // imageCount() is 0 for formats without animation, and a still picture has to count as one
    // frame.
    facts.frames = qMax(1, reader.imageCount());
    // Widened before multiplying, so 100000 x 100000 does not overflow an int. An invalid size is
    // -1 x -1 and gives 1 pixel, so only the damaged flag below tells it from a tiny picture.
    facts.largestFrame = qint64(size.width()) * size.height();
    facts.allFrames = facts.largestFrame * facts.frames;
    facts.damaged = !size.isValid();
    return facts;
}

PictureFacts inspectPicture(const QByteArray &data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return inspectPicture(buffer);
}

bool pictureAllowed(const PictureFacts &facts)
{
    return facts.format != PictureFormat::None && !facts.damaged && !facts.pngInIcon &&
           facts.largestFrame <= kMaxPicturePixels && facts.allFrames <= kMaxPicturePixels;
}

} // namespace kv
