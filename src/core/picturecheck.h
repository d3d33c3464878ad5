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
// The largest picture file the backdrop takes. The engine holds some six bytes of address
// space for each byte of a picture file besides the decoded frame: a 32-megapixel
// picture of 64 MiB came within 70 MB of the web helper's 1 GiB cap, one of 80 MiB did
// not show, one of 96 MiB passed the cap. 48 MiB leaves some 200 MB.
constexpr qint64 kMaxPictureBytes = 48 * 1024 * 1024;
// The most bytes a PNG's chunks other than image data (text, profiles, private chunks)
// may hold before its image data, and between an animation's frames. The engine's PNG
// decoder gathers each such chunk whole before it reads past it, copying what it holds
// at every piece of the file it is handed, in time that grows with the square of the
// chunk: on loaded cores 2 MiB took under a second, 8 MiB eleven seconds, and 16 MiB
// held the helper's main thread for over forty.
constexpr qint64 kMaxPngMetadataBytes = 2 * 1024 * 1024;

enum class PictureFormat { None, Png, Jpeg, Gif, Bmp, WebP, Ico };

// A frame's pixels are those of the buffer the engine decodes it into: the frame's own
// size, or the picture's canvas (GIF screen, WebP canvas) when that is larger. Frames are
// counted until the limit is passed: past it, frames and allFrames are lower bounds.
struct PictureFacts {
    PictureFormat format = PictureFormat::None; // None: not one of the formats above (ICO and CUR: Ico)
    int width = 0;                              // the size the picture states first (canvas,
    int height = 0;                             // screen or first icon entry)
    int frames = 0;                             // frames (GIF, animated PNG or WebP), icon entries
    qint64 largestFrame = 0;                    // pixels of the largest frame
    qint64 allFrames = 0;                       // pixels of all frames together
    bool pngInIcon = false;                     // an icon entry that holds a PNG
    // Cut short, contradicting itself, zero-sized, more to walk than the bounds allow, or
    // (PNG) more than kMaxPngMetadataBytes of chunks besides the image data.
    bool damaged = false;
};

// What reading a picture's headers may cost, whatever the file holds: bytes read from
// the device, calls on it (each a seek and a read at most) and steps of the walk (each
// look at a block, chunk, segment or icon entry). A walk that would spend more than is
// left is refused as damaged: the picture is too complex to judge.
struct PictureWork {
    qint64 bytes = 0;
    qint64 reads = 0;
    qint64 steps = 0;
    bool exhausted = false; // a walk wanted more than was left, and was refused
};
// Enough for any picture of at most kMaxPictureBytes as writers make them: a GIF read
// whole in large reads, a few thousand chunks or frames skipped by seeks.
constexpr PictureWork kPictureWork{kMaxPictureBytes + 1024 * 1024, 8192, 2 * 1024 * 1024, false};

// Reads the headers of the picture on device, from its current position, without
// decoding pixels, spending from left (what it spent is taken off). A file is best
// opened Unbuffered: parts it skips are then not read at all. A GIF's frames are found
// only by walking all its data, and the ends of a PNG, an icon and a WebP are checked, so
// the whole picture must be there: a prefix of one of those is damaged. A JPEG is read
// to its frame header and a BMP to the start of its pixels. A sequential device is read
// forward only and keeps none of what was read.
PictureFacts inspectPicture(QIODevice &device, PictureWork &left);
PictureFacts inspectPicture(QIODevice &device); // with kPictureWork to spend
PictureFacts inspectPicture(const QByteArray &data);

// Whether a picture with these facts may go to the engine: a known format, undamaged,
// no frame and not all frames together above kMaxPicturePixels, no PNG in an icon.
bool pictureAllowed(const PictureFacts &facts);

} // namespace kv
