#pragma once
// What a picture file says of itself, read from its headers alone: the tutor's drag
// checks and the web helper's gate both judge pictures by it, before the engine decodes
// anything. The engine decodes every frame whole, so a small file that promises a huge
// frame, or many frames, is refused here.
#include <QtGlobal>

class QIODevice;
class QByteArray;

namespace kv
{

// The largest frame, and the most pixels of all frames together, a picture may have.
constexpr qint64 kMaxPicturePixels = 32'000'000;
// The largest picture file the backdrop takes.
constexpr qint64 kMaxPictureBytes = 128 * 1024 * 1024;

enum class PictureFormat { None, Png, Jpeg, Gif, Bmp, WebP, Ico };

struct PictureFacts {
    PictureFormat format = PictureFormat::None; // None: not one of the formats above
    int frames = 0;                             // frames (GIF, animated PNG or WebP), icon entries
    qint64 largestFrame = 0;                    // pixels of the largest frame
    qint64 allFrames = 0;                       // pixels of all frames together
    bool pngInIcon = false;                     // an icon entry that holds a PNG
    bool damaged = false;                       // headers cut short or contradicting themselves
};

// Reads the headers of the picture on device, from its current position, without
// decoding pixels; reads are bounded, whatever the file holds.
PictureFacts inspectPicture(QIODevice &device);
PictureFacts inspectPicture(const QByteArray &data);

// Whether a picture with these facts may go to the engine: a known format, undamaged,
// no frame and not all frames together above kMaxPicturePixels, no PNG in an icon.
bool pictureAllowed(const PictureFacts &facts);

} // namespace kv
