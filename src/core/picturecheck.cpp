#include "core/picturecheck.h"

#include <QBuffer>
#include <QByteArray>
#include <QIODevice>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

namespace kv
{

namespace
{

// What a header walk may cost, whatever the file says. Real pictures stay far inside:
// a JPEG's frame header follows a few dozen segments, a PNG or WebP has a few thousand
// chunks, an icon a few dozen entries.
constexpr int kMaxJpegSegments = 512;
constexpr qint64 kMaxJpegFill = 64 * 1024; // 0xFF fill bytes before markers, in all
constexpr int kMaxChunks = 65536;          // PNG and WebP chunks walked
constexpr int kMaxFrames = 100'000;
// A GIF's blocks: every frame, and the extensions before it (a graphic control, a
// comment); extensions say nothing of pixels but cost a step each all the same.
constexpr int kMaxGifBlocks = 3 * kMaxFrames;
constexpr int kMaxIconEntries = 512;
constexpr qint64 kMinWindow = 512;
constexpr qint64 kMaxWindow = 256 * 1024;

constexpr uchar kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// The closing chunk's length (none) and type; its checksum follows, unchecked like the rest.
constexpr uchar kPngEnd[8] = {0, 0, 0, 0, 'I', 'E', 'N', 'D'};

quint32 be16(const uchar *p)
{
    return quint32(p[0]) << 8 | p[1];
}
quint32 be32(const uchar *p)
{
    return quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | p[3];
}
quint32 le16(const uchar *p)
{
    return quint32(p[1]) << 8 | p[0];
}
quint32 le24(const uchar *p)
{
    return quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
}
quint32 le32(const uchar *p)
{
    return quint32(p[3]) << 24 | quint32(p[2]) << 16 | quint32(p[1]) << 8 | p[0];
}

qint64 mulSaturated(qint64 a, qint64 b)
{
    if (a <= 0 || b <= 0)
        return 0;
    if (a > std::numeric_limits<qint64>::max() / b)
        return std::numeric_limits<qint64>::max();
    return a * b;
}

// Bytes of the device by their offset from where the walk began, through a window that
// grows while the walk goes on through the file and shrinks again when it jumps, so that
// skipping a segment costs a seek, not a read. A jump no longer than the smallest window
// (a GIF's sub-block) counts as going on. Sequential devices are read forward only.
class Reader
{
public:
    Reader(QIODevice &device, PictureWork &left)
        : m_device(device), m_left(left), m_base(device.pos()), m_sequential(device.isSequential())
    {
        if (!m_sequential)
            m_size = device.size() - m_base;
    }

    qint64 size() const { return m_size; } // -1: not known
    bool exhausted() const { return m_left.exhausted; }

    // The n bytes at pos, valid until the next call; null when the data ends first.
    const uchar *at(qint64 pos, qint64 n)
    {
        if (pos < 0 || n <= 0 || n > kMaxWindow || m_left.exhausted)
            return nullptr;
        if (m_left.steps <= 0) {
            m_left.exhausted = true;
            return nullptr;
        }
        --m_left.steps;
        if (pos < m_start || pos + n > m_start + m_window.size()) {
            if (!fill(pos, n))
                return nullptr;
        }
        return reinterpret_cast<const uchar *>(m_window.constData()) + (pos - m_start);
    }

private:
    bool fill(qint64 pos, qint64 n)
    {
        const qint64 end = m_start + m_window.size();
        if (m_size >= 0 && pos + n > m_size)
            return false;
        const bool onward = pos >= m_start && pos <= end + kMinWindow;
        m_chunk = onward ? std::min(m_chunk * 2, kMaxWindow) : kMinWindow;
        QByteArray kept;
        qint64 from = pos;
        if (pos >= m_start && pos < end) {
            kept = m_window.mid(int(pos - m_start));
            from = end;
        }
        qint64 want = std::max(m_chunk, n - kept.size());
        if (m_size >= 0)
            want = std::min(want, m_size - from);
        if (!spend(want))
            return false;
        if (m_sequential) {
            if (from < m_devicePos)
                return false; // behind what was read already
            char scratch[4096];
            while (m_devicePos < from) {
                const qint64 step = std::min<qint64>(from - m_devicePos, sizeof scratch);
                if (!spend(step))
                    return false;
                const qint64 got = m_device.read(scratch, step);
                if (got <= 0)
                    return false;
                m_devicePos += got;
            }
        } else if (!m_device.seek(m_base + from)) {
            return false;
        }
        QByteArray fresh(int(want), Qt::Uninitialized);
        const qint64 got = m_device.read(fresh.data(), want);
        fresh.truncate(int(std::max<qint64>(got, 0)));
        m_devicePos = from + fresh.size();
        m_window = kept + fresh;
        m_start = pos;
        return pos + n <= m_start + m_window.size();
    }

    bool spend(qint64 bytes)
    {
        if (bytes > m_left.bytes || m_left.reads <= 0) {
            m_left.exhausted = true;
            return false;
        }
        m_left.bytes -= bytes;
        --m_left.reads;
        return true;
    }

    QIODevice &m_device;
    PictureWork &m_left;
    const qint64 m_base;
    const bool m_sequential;
    qint64 m_size = -1;
    QByteArray m_window;
    qint64 m_start = 0;
    qint64 m_chunk = kMinWindow;
    qint64 m_devicePos = 0;
};

// Adds one frame to the facts; false once the frames pass the limit, when nothing more
// needs walking.
bool addFrame(PictureFacts &facts, qint64 pixels)
{
    ++facts.frames;
    facts.largestFrame = std::max(facts.largestFrame, pixels);
    facts.allFrames = std::min(facts.allFrames + pixels, std::numeric_limits<qint64>::max() / 2);
    return facts.largestFrame <= kMaxPicturePixels && facts.allFrames <= kMaxPicturePixels;
}

void setSize(PictureFacts &facts, qint64 width, qint64 height)
{
    facts.width = int(std::min<qint64>(width, std::numeric_limits<int>::max()));
    facts.height = int(std::min<qint64>(height, std::numeric_limits<int>::max()));
}

bool damaged(PictureFacts &facts)
{
    facts.damaged = true;
    return false;
}

// --- PNG: IHDR first; an animation's acTL before the first IDAT, an fcTL per frame ---
bool inspectPng(Reader &r, PictureFacts &f)
{
    const uchar *ihdr = r.at(8, 25);
    if (!ihdr || be32(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0)
        return damaged(f);
    const quint32 width = be32(ihdr + 8), height = be32(ihdr + 12);
    const int depth = ihdr[16], type = ihdr[17];
    const bool depthFits =
        (type == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
        (type == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
        ((type == 2 || type == 4 || type == 6) && (depth == 8 || depth == 16));
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu || !depthFits ||
        ihdr[18] != 0 || ihdr[19] != 0 || ihdr[20] > 1)
        return damaged(f);
    setSize(f, width, height);
    const qint64 canvas = qint64(width) * height;

    qint64 pos = 33;
    bool image = false, animated = false, frameBeforeImage = false, ended = false;
    qint64 declaredFrames = 0, frameControls = 0, metadata = 0;
    for (int chunks = 0; chunks < kMaxChunks && !ended; ++chunks) {
        const uchar *head = r.at(pos, 8);
        if (!head)
            break;
        const quint32 length = be32(head);
        if (length > 0x7fffffffu)
            return damaged(f);
        // Text, profiles and private chunks where the decoder meets them before a picture
        // is whole: before the image data, and between an animation's frames (whose small
        // controls are judged below).
        const bool metadataChunk = std::memcmp(head + 4, "IDAT", 4) != 0 &&
                                   std::memcmp(head + 4, "fdAT", 4) != 0 &&
                                   std::memcmp(head + 4, "fcTL", 4) != 0;
        if (metadataChunk && (!image || animated) && (metadata += length) > kMaxPngMetadataBytes)
            return damaged(f);
        if (std::memcmp(head + 4, "IDAT", 4) == 0) {
            image = true;
            // A still picture's headers are all read; its end is looked at below.
            if (!animated && r.size() >= 0)
                break;
        } else if (std::memcmp(head + 4, "IEND", 4) == 0) {
            ended = length == 0 && !r.at(pos + 12, 1); // the last chunk
        } else if (std::memcmp(head + 4, "acTL", 4) == 0 && !image) {
            const uchar *p = r.at(pos + 8, 8);
            if (length != 8 || !p || be32(p) == 0 || animated)
                return damaged(f);
            animated = true;
            declaredFrames = be32(p);
        } else if (std::memcmp(head + 4, "fcTL", 4) == 0 && animated) {
            const uchar *p = r.at(pos + 8, 26);
            if (length != 26 || !p)
                return damaged(f);
            const quint32 w = be32(p + 4), h = be32(p + 8), x = be32(p + 12), y = be32(p + 16);
            if (w == 0 || h == 0 || qint64(x) + w > width || qint64(y) + h > height)
                return damaged(f);
            ++frameControls;
            frameBeforeImage = frameBeforeImage || !image;
        }
        pos += 12 + qint64(length);
    }
    // Cut short before the image data, or inside it: a decoder shows such a picture as
    // far as it goes, or fails on it. A still picture's last chunk is its end, however
    // many image chunks come before it.
    if (!ended && image && !animated && r.size() >= 12) {
        const uchar *end = r.at(r.size() - 12, 8);
        ended = end && std::memcmp(end, kPngEnd, 8) == 0;
    }
    if (r.exhausted() || !image || !ended)
        return damaged(f);
    if (!animated)
        return addFrame(f, canvas);
    // Every frame lies inside the canvas, and the engine composes each into a buffer of
    // the canvas' size; a default image outside the animation is one more.
    const qint64 frames = std::max(declaredFrames, frameControls) + (frameBeforeImage ? 0 : 1);
    f.frames = int(std::min<qint64>(frames, std::numeric_limits<int>::max()));
    f.largestFrame = canvas;
    f.allFrames = mulSaturated(frames, canvas);
    return true;
}

// --- JPEG: marker segments walked by their lengths to the frame header ---
bool isFrameMarker(int m)
{
    return m >= 0xc0 && m <= 0xcf && m != 0xc4 && m != 0xc8 && m != 0xcc;
}

bool inspectJpeg(Reader &r, PictureFacts &f)
{
    qint64 pos = 2, fill = 0;
    for (int segments = 0; segments < kMaxJpegSegments; ++segments) {
        const uchar *p = r.at(pos, 1);
        if (!p || *p != 0xff)
            return damaged(f); // cut short, or bytes outside any segment
        ++pos;
        int marker = 0xff;
        while (marker == 0xff) {
            p = r.at(pos, 1);
            if (!p)
                return damaged(f);
            marker = *p;
            ++pos;
            if (marker == 0xff && ++fill > kMaxJpegFill)
                return damaged(f);
        }
        if ((marker >= 0xd0 && marker <= 0xd7) || marker == 0x01)
            continue; // no length
        if (marker == 0x00 || marker == 0xd8 || marker == 0xd9 || marker == 0xda)
            return damaged(f); // a scan, an end or a second start before any frame
        p = r.at(pos, 2);
        if (!p || be16(p) < 2)
            return damaged(f);
        const quint32 length = be16(p);
        if (isFrameMarker(marker)) {
            p = r.at(pos, 8);
            if (!p || length < 8)
                return damaged(f);
            const quint32 height = be16(p + 3), width = be16(p + 5), components = p[7];
            // A height of 0 is given later (DNL), which the engine's decoder refuses.
            if (width == 0 || height == 0 || components == 0 || length != 8 + 3 * components)
                return damaged(f);
            setSize(f, width, height);
            return addFrame(f, qint64(width) * height);
        }
        pos += length;
    }
    return damaged(f);
}

// --- GIF: the logical screen and every image descriptor, data sub-blocks walked ---
bool skipSubBlocks(Reader &r, qint64 &pos)
{
    for (;;) {
        const uchar *p = r.at(pos, 1);
        if (!p)
            return false;
        ++pos;
        if (*p == 0)
            return true;
        pos += *p;
    }
}

bool inspectGif(Reader &r, PictureFacts &f)
{
    const uchar *p = r.at(0, 13);
    if (!p)
        return damaged(f);
    const qint64 screenWidth = le16(p + 6), screenHeight = le16(p + 8);
    if (screenWidth == 0 || screenHeight == 0)
        return damaged(f);
    setSize(f, screenWidth, screenHeight);
    qint64 pos = 13;
    if (p[10] & 0x80)
        pos += 3 << ((p[10] & 7) + 1);
    for (int blocks = 0; blocks < kMaxGifBlocks && f.frames < kMaxFrames; ++blocks) {
        p = r.at(pos, 1);
        if (!p) // no trailer: many writers leave it out, the engine shows what came
            return !r.exhausted() && f.frames > 0 ? true : damaged(f);
        const int block = *p;
        ++pos;
        if (block == 0x3b)
            return f.frames > 0 ? true : damaged(f);
        if (block == 0x21) {
            ++pos; // the extension's label
            if (!skipSubBlocks(r, pos))
                return damaged(f);
        } else if (block == 0x2c) {
            p = r.at(pos, 9);
            if (!p)
                return damaged(f);
            const qint64 width = le16(p + 4), height = le16(p + 6);
            const int flags = p[8];
            if (width == 0 || height == 0)
                return damaged(f);
            pos += 9;
            if (flags & 0x80)
                pos += 3 << ((flags & 7) + 1);
            p = r.at(pos, 1); // the code size
            if (!p || *p > 12)
                return damaged(f);
            ++pos;
            if (!skipSubBlocks(r, pos))
                return damaged(f);
            // A frame bigger than the screen is decoded at its own size.
            if (!addFrame(f, std::max(screenWidth, width) * std::max(screenHeight, height)))
                return true;
        } else {
            return damaged(f);
        }
    }
    return damaged(f);
}

// --- BMP: file header and the device-independent bitmap header ---
struct Bitmap {
    qint64 width = 0;
    qint64 height = 0; // as stored: negative for rows top-down
};

// The header at pos: its size, then the size in the form the header's size names.
bool readBitmapHeader(Reader &r, qint64 pos, Bitmap &b, quint32 *headerSize)
{
    const uchar *p = r.at(pos, 16);
    if (!p)
        return false;
    *headerSize = le32(p);
    int planes = 0, depth = 0;
    if (*headerSize == 12) {
        b.width = le16(p + 4);
        b.height = le16(p + 6);
        planes = le16(p + 8);
        depth = le16(p + 10);
    } else if (*headerSize == 16 || *headerSize == 40 || *headerSize == 52 || *headerSize == 56 ||
               *headerSize == 64 || *headerSize == 108 || *headerSize == 124) {
        b.width = qint32(le32(p + 4));
        b.height = qint32(le32(p + 8));
        planes = le16(p + 12);
        depth = le16(p + 14);
    } else {
        return false;
    }
    const bool depthFits =
        depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16 || depth == 24 || depth == 32;
    return planes == 1 && depthFits && b.width > 0 && b.height != 0;
}

bool inspectBmp(Reader &r, PictureFacts &f)
{
    const uchar *p = r.at(0, 14);
    if (!p)
        return damaged(f);
    const quint32 dataOffset = le32(p + 10);
    Bitmap b;
    quint32 headerSize = 0;
    if (!readBitmapHeader(r, 14, b, &headerSize))
        return damaged(f);
    const qint64 height = b.height < 0 ? -b.height : b.height;
    if (height > 0x7fffffff || dataOffset < 14 + headerSize || !r.at(dataOffset, 1))
        return damaged(f); // no row order for -2^31; the pixels cut off
    setSize(f, b.width, height);
    return addFrame(f, b.width * height);
}

// --- ICO and CUR: every directory entry, and the picture it points at ---
bool inspectIco(Reader &r, PictureFacts &f)
{
    const uchar *p = r.at(0, 6);
    if (!p)
        return damaged(f);
    const int count = int(le16(p + 4));
    if (count == 0 || count > kMaxIconEntries)
        return damaged(f);
    struct Entry {
        qint64 width, height, bytes, offset;
    };
    std::vector<Entry> entries;
    qint64 end = 0;
    for (int i = 0; i < count; ++i) {
        p = r.at(6 + 16 * i, 16);
        if (!p)
            return damaged(f);
        const Entry e{p[0] ? p[0] : 256, p[1] ? p[1] : 256, le32(p + 8), le32(p + 12)};
        if (e.bytes == 0 || e.offset < 6 + 16 * count || (r.size() >= 0 && e.offset + e.bytes > r.size()))
            return damaged(f);
        if (i == 0)
            setSize(f, e.width, e.height);
        entries.push_back(e);
        end = std::max(end, e.offset + e.bytes);
    }
    // In the order they lie in the file, so that a stream is read forward.
    std::sort(entries.begin(), entries.end(),
              [](const Entry &a, const Entry &b) { return a.offset < b.offset; });
    for (const Entry &e : entries) {
        qint64 pixels = e.width * e.height;
        p = r.at(e.offset, 8);
        if (!p)
            return damaged(f);
        if (std::memcmp(p, kPngSignature, 8) == 0) {
            f.pngInIcon = true;
            if (const uchar *ihdr = r.at(e.offset + 16, 8))
                pixels = std::max(pixels, mulSaturated(be32(ihdr), be32(ihdr + 4)));
        } else {
            Bitmap b;
            quint32 headerSize = 0;
            if (!readBitmapHeader(r, e.offset, b, &headerSize) || b.height < 0)
                return damaged(f);
            // The height counts the picture and its mask.
            pixels = std::max(pixels, b.width * std::max<qint64>(b.height / 2, 1));
        }
        if (!addFrame(f, pixels))
            return true;
    }
    return r.at(end - 1, 1) ? true : damaged(f); // the last entry cut short
}

// --- WebP: RIFF chunks; a simple VP8 or VP8L picture, or a VP8X canvas with frames ---
bool webpImageSize(Reader &r, qint64 pos, const uchar *fourcc, quint32 length, qint64 *width, qint64 *height)
{
    if (std::memcmp(fourcc, "VP8 ", 4) == 0) {
        const uchar *p = r.at(pos, 10);
        if (!p || length < 10 || (p[0] & 1) != 0 || p[3] != 0x9d || p[4] != 0x01 || p[5] != 0x2a)
            return false;
        *width = le16(p + 6) & 0x3fff;
        *height = le16(p + 8) & 0x3fff;
        return *width > 0 && *height > 0;
    }
    const uchar *p = r.at(pos, 5);
    if (!p || length < 5 || p[0] != 0x2f)
        return false;
    const quint32 bits = le32(p + 1);
    *width = (bits & 0x3fff) + 1;
    *height = ((bits >> 14) & 0x3fff) + 1;
    return (bits >> 29) == 0;
}

bool isImageChunk(const uchar *fourcc)
{
    return std::memcmp(fourcc, "VP8 ", 4) == 0 || std::memcmp(fourcc, "VP8L", 4) == 0;
}

bool inspectWebp(Reader &r, PictureFacts &f)
{
    const uchar *p = r.at(0, 20);
    if (!p)
        return damaged(f);
    const qint64 end = 8 + qint64(le32(p + 4));
    if (end < 20 || (r.size() >= 0 && end > r.size()))
        return damaged(f);
    uchar fourcc[4];
    std::memcpy(fourcc, p + 12, 4);
    const quint32 length = le32(p + 16);
    if (20 + qint64(length) > end)
        return damaged(f);
    qint64 width = 0, height = 0;
    if (isImageChunk(fourcc)) {
        if (!webpImageSize(r, 20, fourcc, length, &width, &height))
            return damaged(f);
        setSize(f, width, height);
        return r.at(end - 1, 1) ? addFrame(f, width * height) : damaged(f);
    }
    if (std::memcmp(fourcc, "VP8X", 4) != 0)
        return damaged(f);
    p = r.at(20, 10);
    if (!p || length < 10)
        return damaged(f);
    const bool animated = p[0] & 0x02;
    width = qint64(le24(p + 4)) + 1;
    height = qint64(le24(p + 7)) + 1;
    const qint64 canvas = width * height;
    if (canvas > (qint64(1) << 32))
        return damaged(f);
    setSize(f, width, height);
    qint64 pos = 20 + length + (length & 1);
    for (int chunks = 0; chunks < kMaxChunks && pos < end; ++chunks) {
        p = r.at(pos, 8);
        if (!p)
            return damaged(f);
        std::memcpy(fourcc, p, 4);
        const quint32 size = le32(p + 4);
        if (pos + 8 + qint64(size) > end)
            return damaged(f);
        if (std::memcmp(fourcc, "ANMF", 4) == 0) {
            p = r.at(pos + 8, 16);
            if (!animated || !p || size < 16)
                return damaged(f);
            const qint64 x = qint64(le24(p)) * 2, y = qint64(le24(p + 3)) * 2;
            const qint64 w = qint64(le24(p + 6)) + 1, h = qint64(le24(p + 9)) + 1;
            if (x + w > width || y + h > height)
                return damaged(f);
            // Each frame is composed into a buffer of the canvas' size.
            if (!addFrame(f, canvas))
                return true;
        } else if (isImageChunk(fourcc)) {
            qint64 w = 0, h = 0;
            if (animated || !webpImageSize(r, pos + 8, fourcc, size, &w, &h) || w != width || h != height ||
                !r.at(end - 1, 1))
                return damaged(f);
            return addFrame(f, canvas);
        }
        pos += 8 + qint64(size) + (size & 1);
    }
    if (!animated || f.frames == 0 || pos < end || !r.at(end - 1, 1))
        return damaged(f); // no picture in it, more chunks than any picture has, or cut short
    return true;
}

PictureFormat formatOf(Reader &r)
{
    if (const uchar *p = r.at(0, 8); p && std::memcmp(p, kPngSignature, 8) == 0)
        return PictureFormat::Png;
    if (const uchar *p = r.at(0, 12);
        p && std::memcmp(p, "RIFF", 4) == 0 && std::memcmp(p + 8, "WEBP", 4) == 0)
        return PictureFormat::WebP;
    if (const uchar *p = r.at(0, 6);
        p && (std::memcmp(p, "GIF87a", 6) == 0 || std::memcmp(p, "GIF89a", 6) == 0))
        return PictureFormat::Gif;
    if (const uchar *p = r.at(0, 4); p && p[0] == 0 && p[1] == 0 && (p[2] == 1 || p[2] == 2) && p[3] == 0)
        return PictureFormat::Ico;
    if (const uchar *p = r.at(0, 3); p && p[0] == 0xff && p[1] == 0xd8 && p[2] == 0xff)
        return PictureFormat::Jpeg;
    if (const uchar *p = r.at(0, 2); p && p[0] == 'B' && p[1] == 'M')
        return PictureFormat::Bmp;
    return PictureFormat::None;
}

} // namespace

PictureFacts inspectPicture(QIODevice &device, PictureWork &left)
{
    PictureFacts facts;
    if (!device.isOpen() || !device.isReadable())
        return facts;
    Reader reader(device, left);
    facts.format = formatOf(reader);
    switch (facts.format) {
    case PictureFormat::Png:
        inspectPng(reader, facts);
        break;
    case PictureFormat::Jpeg:
        inspectJpeg(reader, facts);
        break;
    case PictureFormat::Gif:
        inspectGif(reader, facts);
        break;
    case PictureFormat::Bmp:
        inspectBmp(reader, facts);
        break;
    case PictureFormat::WebP:
        inspectWebp(reader, facts);
        break;
    case PictureFormat::Ico:
        inspectIco(reader, facts);
        break;
    case PictureFormat::None:
        break;
    }
    if (reader.exhausted())
        facts.damaged = true;
    return facts;
}

PictureFacts inspectPicture(QIODevice &device)
{
    PictureWork left = kPictureWork;
    return inspectPicture(device, left);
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
    return facts.format != PictureFormat::None && !facts.damaged && !facts.pngInIcon && facts.frames > 0 &&
           facts.largestFrame > 0 && facts.largestFrame <= kMaxPicturePixels &&
           facts.allFrames <= kMaxPicturePixels;
}

} // namespace kv
