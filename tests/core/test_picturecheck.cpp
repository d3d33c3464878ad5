// The picture inspector stands between untrusted files and the web engine, which decodes
// every frame whole: a few kilobytes that promise a huge frame, or many frames, must be
// caught from the headers, and no input may make the inspector itself crash or read on.
#include "core/picturecheck.h"

#include <QBuffer>
#include <QtTest>
#include <random>

using kv::PictureFacts;
using kv::PictureFormat;

// addColumn, QFETCH and QTEST carry each column's value through Qt's meta type system, so the
// format enum is registered here to serve as a column of its own.
Q_DECLARE_METATYPE(PictureFormat)

namespace pic
{

// PNG and JPEG fields are written high byte first. char() keeps just the low eight bits of each
// shifted value, so no masking is needed: 0x01020304 comes out as 01 02 03 04.
void be32(QByteArray &b, quint32 v)
{
    b.append(char(v >> 24)).append(char(v >> 16)).append(char(v >> 8)).append(char(v));
}
void be16(QByteArray &b, quint32 v)
{
    b.append(char(v >> 8)).append(char(v));
}
// Bits above the sixteenth are dropped silently, which lets a signed size cast to quint32 pass
// through when dib writes its 16-bit header.
void le16(QByteArray &b, quint32 v)
{
    b.append(char(v)).append(char(v >> 8));
}
void le24(QByteArray &b, quint32 v)
{
    b.append(char(v)).append(char(v >> 8)).append(char(v >> 16));
}
void le32(QByteArray &b, quint32 v)
{
    b.append(char(v)).append(char(v >> 8)).append(char(v >> 16)).append(char(v >> 24));
}

// CRC-32 as PNG uses it, worked out bit by bit without a table. The term 0u - (crc & 1) is a mask:
// it is 0xffffffff when the low bit is set, so the polynomial is mixed in, and 0 when it is clear,
// leaving a plain shift.
quint32 crc32(const QByteArray &data)
{
    quint32 crc = 0xffffffffu;
    for (const char c : data) {
        crc ^= uchar(c);
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// The length field counts the payload alone, while the checksum covers the type and the payload.
// Each chunk is thus 12 bytes longer than its payload, a figure the rows that cut files at exact
// places rely on. The type must have at least four characters, as four are copied without looking
// for an end.
QByteArray pngChunk(const char *type, const QByteArray &payload)
{
    QByteArray c;
    be32(c, quint32(payload.size()));
    const QByteArray body = QByteArray(type, 4) + payload;
    c += body;
    be32(c, crc32(body));
    return c;
}

// The payload is 13 bytes and the whole chunk 25, so signature and IHDR together end at byte 33.
// Zero and oversized dimensions are written as given, for the rows that need bad headers.
QByteArray ihdr(quint32 w, quint32 h)
{
    QByteArray p;
    be32(p, w);
    be32(p, h);
    // Bit depth 8, colour type 6 (RGB with alpha), then the default compression and filter methods
    // and no interlacing.
    p.append(char(8)).append(char(6)).append(char(0)).append(char(0)).append(char(0));
    return pngChunk("IHDR", p);
}

const QByteArray kPngSignature("\x89PNG\r\n\x1a\n", 8);
const QByteArray kIdatData = QByteArray::fromHex("789c636000000001000157"); // any bytes do

QByteArray png(quint32 w, quint32 h)
{
    return kPngSignature + ihdr(w, h) + pngChunk("IDAT", kIdatData) + pngChunk("IEND", {});
}

// Builds a 26-byte frame control: five 32-bit fields, a delay of 1/10 second as two 16-bit
// numbers, then the dispose and blend bytes. Nothing checks that the frame lies inside the canvas,
// so a caller can place it outside on purpose.
QByteArray fcTL(quint32 seq, quint32 w, quint32 h, quint32 x = 0, quint32 y = 0)
{
    QByteArray p;
    for (quint32 v : {seq, w, h, x, y})
        be32(p, v);
    be16(p, 1);
    be16(p, 10);
    p.append(char(0)).append(char(0));
    return pngChunk("fcTL", p);
}

// An animated PNG whose first frame is the default image.
QByteArray apng(quint32 w, quint32 h, quint32 frames, quint32 declared)
{
    // The declared frame count is independent of the frames written below, so a file can promise
    // far more than it holds. The second field is the number of plays, where 0 means endless.
    QByteArray actl;
    be32(actl, declared);
    be32(actl, 0);
    QByteArray b =
        kPngSignature + ihdr(w, h) + pngChunk("acTL", actl) + fcTL(0, w, h) + pngChunk("IDAT", kIdatData);
    // Frame controls and frame data share one sequence. The default image used number 0, so frame
    // 1 takes 1 and 2, frame 2 takes 3 and 4, and so on. Later frames are a quarter of the canvas'
    // area, centred, and so stay inside it.
    for (quint32 i = 1; i < frames; ++i) {
        b += fcTL(2 * i - 1, w / 2, h / 2, w / 4, h / 4);
        QByteArray fdat;
        be32(fdat, 2 * i);
        b += pngChunk("fdAT", fdat + kIdatData);
    }
    return b + pngChunk("IEND", {});
}

// A JPEG segment's length includes its own two bytes, so an empty payload is stored as 2, and
// 65533 is the largest payload the 16-bit field can describe.
QByteArray jpegSegment(int marker, const QByteArray &payload)
{
    QByteArray s;
    s.append(char(0xff)).append(char(marker));
    be16(s, quint32(payload.size() + 2));
    return s + payload;
}

// SOI, JFIF, padding before the frame header, the frame, a table, a scan, EOI.
QByteArray jpeg(quint32 w, quint32 h, const QByteArray &padding = {}, int fill = 0)
{
    QByteArray b("\xff\xd8", 2);
    b += jpegSegment(0xe0, QByteArray("JFIF\0\1\1\0\0\1\0\1\0\0", 14));
    b += padding;
    // Any number of 0xff bytes may stand before a marker. They come right before the frame header,
    // so a reader has to skip them to find the size.
    b += QByteArray(fill, char(0xff));
    QByteArray sof;
    sof.append(char(8));
    // The frame header stores height before width, the reverse of this function's parameters.
    be16(sof, h);
    be16(sof, w);
    sof.append(char(3));
    for (int c = 1; c <= 3; ++c)
        sof.append(char(c)).append(char(0x11)).append(char(0));
    b += jpegSegment(0xc0, sof);
    b += jpegSegment(0xc4, QByteArray(29, '\1'));
    b += jpegSegment(0xda, QByteArray("\3\1\0\2\x11\3\x11\0\x3f\0", 10));
    // The scan data holds no 0xff byte, so nothing in it can be mistaken for a marker.
    b += QByteArray(64, '\x55');
    return b + QByteArray("\xff\xd9", 2);
}

struct GifFrame {
    quint32 w, h;
    int dataBytes = 16;
};

// Builds a GIF whose screen size and frame sizes are independent, so the two can contradict each
// other. Before the first frame come 19 bytes: 6 of signature, 7 of screen descriptor and 6 of
// colour table.
QByteArray gif(quint32 screenW, quint32 screenH, const QList<GifFrame> &frames, bool trailer = true)
{
    QByteArray b("GIF89a");
    le16(b, screenW);
    le16(b, screenH);
    b.append(char(0x80)).append(char(0)).append(char(0)); // a global table of 2 colours
    b += QByteArray(6, '\0');
    for (const GifFrame &f : frames) {
        b += QByteArray("\x21\xf9\x04\x04\x0a\x00\x00\x00", 8); // graphic control
        b.append(char(0x2c));
        le16(b, 0);
        le16(b, 0);
        le16(b, f.w);
        le16(b, f.h);
        b.append(char(0));
        b.append(char(2)); // code size
        // Image data is split into sub-blocks of at most 255 bytes, each led by its length: 600
        // bytes become 255, 255 and 90. The zero byte after the loop ends the chain, and with
        // dataBytes 0 it is all that is written.
        for (int left = f.dataBytes; left > 0; left -= 255) {
            const int n = std::min(left, 255);
            b.append(char(n));
            b += QByteArray(n, '\x44');
        }
        b.append(char(0));
    }
    if (trailer)
        b.append(char(0x3b));
    return b;
}

// Writes a bitmap header alone, without pixels, shared by the BMP and icon builders. Size 12 is
// the old core header with 16-bit dimensions. For other sizes the first 16 bytes are filled in and
// the rest are zero, so headerSize must be at least 16 for the length to match the field.
QByteArray dib(qint32 w, qint32 h, quint32 headerSize = 40, int depth = 24)
{
    QByteArray d;
    le32(d, headerSize);
    if (headerSize == 12) {
        le16(d, quint32(w));
        le16(d, quint32(h));
        le16(d, 1);
        le16(d, quint32(depth));
        return d;
    }
    le32(d, quint32(w));
    le32(d, quint32(h));
    le16(d, 1);
    le16(d, quint32(depth));
    return d + QByteArray(int(headerSize) - 16, '\0');
}

// The file header takes 14 bytes, so with the 40-byte header the pixels start at byte 54. There
// are 16 pixel bytes whatever the dimensions claim, so the rows that expect such a file to be
// accepted also show that a short pixel area is not counted as damage.
QByteArray bmp(qint32 w, qint32 h, quint32 headerSize = 40)
{
    const QByteArray header = dib(w, h, headerSize);
    QByteArray b("BM");
    le32(b, quint32(14 + header.size() + 16));
    le32(b, 0);
    le32(b, quint32(14 + header.size()));
    return b + header + QByteArray(16, '\x7f');
}

struct IconEntry {
    int w, h;
    QByteArray data;
};

// Lays out the directory first and the images behind it in the same order. The first image starts
// at 6 + 16 * n, which is 38 for two entries, and each later offset grows by the size of the data
// before it.
QByteArray ico(const QList<IconEntry> &entries, int type = 1)
{
    QByteArray b;
    le16(b, 0);
    le16(b, quint32(type));
    le16(b, quint32(entries.size()));
    quint32 offset = quint32(6 + 16 * entries.size());
    QByteArray data;
    for (const IconEntry &e : entries) {
        // The directory has one byte for each dimension, so the mask turns 256 into 0, which is
        // how the format spells 256.
        b.append(char(e.w & 0xff)).append(char(e.h & 0xff)).append(char(0)).append(char(0));
        le16(b, 1);
        le16(b, 32);
        le32(b, quint32(e.data.size()));
        le32(b, offset);
        offset += quint32(e.data.size());
        data += e.data;
    }
    return b + data;
}

// An icon's bitmap states twice its height, because the colour rows are followed by a one-bit
// mask. The data is 4 bytes a pixel plus 4 bytes of mask a row, which is what a row of 16 or 32
// pixels takes once padded to 32 bits.
QByteArray iconBitmap(int w, int h)
{
    return dib(w, 2 * h, 40, 32) + QByteArray(w * h * 4 + h * 4, '\0');
}

// The stored size leaves out the 8 bytes of tag and size but includes the four of \"WEBP\", hence
// the 4 added.
QByteArray riff(const QByteArray &chunks)
{
    QByteArray b("RIFF");
    le32(b, quint32(4 + chunks.size()));
    return b + "WEBP" + chunks;
}

// A chunk with an odd payload is followed by one padding byte that its size field does not count,
// so that the next chunk starts at an even offset.
QByteArray riffChunk(const char *fourcc, const QByteArray &payload)
{
    QByteArray c(fourcc, 4);
    le32(c, quint32(payload.size()));
    c += payload;
    if (payload.size() & 1)
        c.append('\0');
    return c;
}

QByteArray vp8(quint32 w, quint32 h)
{
    QByteArray p("\x10\x02\x00\x9d\x01\x2a", 6); // a key frame and the start code
    le16(p, w);
    le16(p, h);
    return riffChunk("VP8 ", p + QByteArray(8, '\0'));
}

// After the signature byte, one 32-bit word packs width - 1 in bits 0 to 13, height - 1 in bits 14
// to 27 and the alpha flag in bit 28. Each side must therefore be 1 to 16384: a larger width would
// spill into the height, and 0 would wrap around.
QByteArray vp8l(quint32 w, quint32 h)
{
    QByteArray p("\x2f", 1);
    le32(p, (w - 1) | (h - 1) << 14 | 1u << 28);
    return riffChunk("VP8L", p + QByteArray(5, '\0'));
}

// The flag 0x10 announces alpha, matching the bit vp8l sets, and 0x02 adds animation. Sizes are
// stored less one, so a canvas of 0 cannot be expressed.
QByteArray vp8x(quint32 w, quint32 h, bool animated)
{
    QByteArray p;
    p.append(char(animated ? 0x12 : 0x10)).append(QByteArray(3, '\0'));
    le24(p, w - 1);
    le24(p, h - 1);
    return riffChunk("VP8X", p);
}

// The two zero fields place the frame at the canvas' top left corner. Then come the size less one,
// a duration of 100 ms and an empty flag byte, 16 bytes in all before the nested image chunk.
QByteArray anmf(quint32 w, quint32 h, const QByteArray &image)
{
    QByteArray p;
    le24(p, 0);
    le24(p, 0);
    le24(p, w - 1);
    le24(p, h - 1);
    le24(p, 100);
    p.append('\0');
    return riffChunk("ANMF", p + image);
}

QByteArray animatedWebp(quint32 w, quint32 h, int frames)
{
    QByteArray chunks = vp8x(w, h, true) + riffChunk("ANIM", QByteArray(6, '\0'));
    for (int i = 0; i < frames; ++i)
        chunks += anmf(w, h, vp8l(w, h));
    return riff(chunks);
}

// One 16x16 entry holding a PNG whose data stops short: 62 bytes in all.
QByteArray iconWithShortPng()
{
    // The directory takes 22 bytes (6 + 16), leaving 40 for the PNG: 8 of signature, 25 of IHDR
    // and the first 7 of the IDAT chunk, which therefore breaks off inside its type.
    const QByteArray cut = (kPngSignature + ihdr(16, 16) + pngChunk("IDAT", kIdatData)).left(62 - 22);
    return ico({{16, 16, cut}});
}

QByteArray padding(int segments, int bytes)
{
    QByteArray p;
    // Markers cycle through 0xe1 to 0xee, so the padding consists of application segments and
    // never repeats the 0xe0 that jpeg writes itself.
    for (int i = 0; i < segments; ++i)
        p += jpegSegment(0xe1 + i % 14, QByteArray(bytes, '\x20'));
    return p;
}

} // namespace pic

// A file made on the fly from a head and a pattern repeated to its size: a 100 MB
// picture without 100 MB in memory, counting what is read of it.
class PatternDevice : public QIODevice
{
public:
    PatternDevice(QByteArray head, QByteArray pattern, qint64 size)
        : m_head(std::move(head)), m_pattern(std::move(pattern)), m_size(size)
    {
        // Without Unbuffered, QIODevice would read ahead into its own buffer and bytesRead would
        // count bytes the inspector never asked for.
        open(ReadOnly | Unbuffered); // as the drag check opens a file
    }
    qint64 size() const override { return m_size; }
    qint64 bytesRead = 0;

protected:
    // Each byte is computed from the device's position, so a seek costs nothing and is not
    // counted. With a head of 2 bytes and a pattern of 3, position 6 gives pattern byte (6 - 2) %
    // 3 = 1. The pattern must not be empty if the size reaches past the head, as the remainder
    // would divide by zero.
    qint64 readData(char *data, qint64 max) override
    {
        qint64 n = 0;
        for (qint64 at = pos(); n < max && at < m_size; ++n, ++at)
            data[n] = at < m_head.size() ? m_head[int(at)]
                                         : m_pattern[int((at - m_head.size()) % m_pattern.size())];
        bytesRead += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_head, m_pattern;
    qint64 m_size;
};

// The bytes as a pipe or socket gives them: forward only, size unknown.
class StreamDevice : public QIODevice
{
public:
    explicit StreamDevice(QByteArray data) : m_data(std::move(data)) { open(ReadOnly); }
    // Being sequential makes QIODevice refuse to seek and report position 0 throughout, which is
    // why this device keeps its own m_at where PatternDevice can use pos().
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 max) override
    {
        // Clamping to what is left makes a read at the end copy nothing and return 0.
        const qint64 n = std::min<qint64>(max, m_data.size() - m_at);
        memcpy(data, m_data.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_at = 0;
};

// Qt Test runs each private slot as a test, and a slot with the same name plus _data supplies the
// rows for it. Renaming one of a pair without the other would leave the test without its data.
class TestPictureCheck : public QObject
{
    Q_OBJECT
private slots:
    void facts_data();
    void facts();
    void readsFromTheDevicesPosition();
    void paddedJpegIsAnsweredFromFewBytes_data();
    void paddedJpegIsAnsweredFromFewBytes();
    void mutatedHeadersNeverCrash();
    void hostileFilesCostBoundedWork_data();
    void hostileFilesCostBoundedWork();
};

namespace
{

// The seeds for the mutation test, covering each format facts_data accepts. Both icon entries are
// bitmaps, because an icon holding a PNG is refused even when whole and would be a poor start for
// mutations meant to be accepted at times.
QList<QPair<const char *, QByteArray>> validPictures()
{
    using namespace pic;
    return {
        {"png", png(640, 480)},
        {"apng", apng(100, 80, 4, 4)},
        {"jpeg", jpeg(1024, 768, padding(3, 40), 5)},
        {"gif", gif(32, 16, {{32, 16}, {16, 8}})},
        {"bmp", bmp(33, -7)},
        {"ico", ico({{16, 16, iconBitmap(16, 16)}, {32, 32, iconBitmap(32, 32)}})},
        {"webp-vp8", riff(vp8(300, 200))},
        {"webp-vp8l", riff(vp8l(300, 200))},
        {"webp-vp8x", riff(vp8x(300, 200, false) + vp8l(300, 200))},
        {"webp-animated", animatedWebp(50, 40, 3)},
    };
}

} // namespace

// Values in a row follow the order of the columns and must have exactly their types, hence the LL
// on pixel counts. When a file breaks after its size was read, the row expects the size to be
// kept; when it breaks earlier, width and height stay 0. Damage and refusal are separate: a
// picture may be sound and still not allowed.
void TestPictureCheck::facts_data()
{
    using namespace pic;
    QTest::addColumn<QByteArray>("data");
    QTest::addColumn<PictureFormat>("format");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("frames");
    QTest::addColumn<qint64>("largestFrame");
    QTest::addColumn<qint64>("allFrames");
    QTest::addColumn<bool>("pngInIcon");
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("allowed");
    const qint64 limit = kv::kMaxPicturePixels;

    // PNG
    QTest::newRow("png") << png(640, 480) << PictureFormat::Png << 640 << 480 << 1 << 307200LL << 307200LL
                         << false << false << true;
    QTest::newRow("png 20000x20000 header") << png(20000, 20000) << PictureFormat::Png << 20000 << 20000 << 1
                                            << 400000000LL << 400000000LL << false << false << false;
    // 8000 x 4000 is 32000000, which must equal kMaxPicturePixels for this row to hold, so a
    // change of the limit means new dimensions here. The limit itself is still allowed, and the
    // next row goes one line of 8000 pixels beyond it.
    QTest::newRow("png at the limit") << png(8000, 4000) << PictureFormat::Png << 8000 << 4000 << 1 << limit
                                      << limit << false << false << true;
    QTest::newRow("png one row past the limit") << png(8000, 4001) << PictureFormat::Png << 8000 << 4001 << 1
                                                << limit + 8000 << limit + 8000 << false << false << false;
    QTest::newRow("png zero-sized") << png(0, 10) << PictureFormat::Png << 0 << 0 << 0 << 0LL << 0LL << false
                                    << true << false;
    QTest::newRow("png width past 2^31")
        << png(0x80000000u, 1) << PictureFormat::Png << 0 << 0 << 0 << 0LL << 0LL << false << true << false;
    // Twenty bytes are the signature, the chunk's length and type, and the width: the cut falls
    // just before the height.
    QTest::newRow("png cut in IHDR") << png(64, 64).left(20) << PictureFormat::Png << 0 << 0 << 0 << 0LL
                                     << 0LL << false << true << false;
    QTest::newRow("png cut before IDAT") << png(64, 64).left(33) << PictureFormat::Png << 64 << 64 << 0 << 0LL
                                         << 0LL << false << true << false;
    QTest::newRow("png cut in its image data")
        << (kPngSignature + ihdr(64, 64) + pngChunk("IDAT", QByteArray(4000, 'x'))).left(2000)
        << PictureFormat::Png << 64 << 64 << 0 << 0LL << 0LL << false << true << false;
    QTest::newRow("png without its end") << png(64, 64).chopped(12) << PictureFormat::Png << 64 << 64 << 0
                                         << 0LL << 0LL << false << true << false;
    QTest::newRow("png with bytes after its end") << png(64, 64) + "trailing" << PictureFormat::Png << 64
                                                  << 64 << 0 << 0LL << 0LL << false << true << false;
    // The end chunk takes 12 bytes and the last fdAT 27, so chopping 40 also removes the last byte
    // of the final fcTL's checksum.
    QTest::newRow("apng cut in a frame") << apng(100, 80, 4, 4).chopped(40) << PictureFormat::Png << 100 << 80
                                         << 0 << 0LL << 0LL << false << true << false;
    // The length 0x80000000 would turn negative in a signed 32-bit number, and a walk adding it to
    // its position could go backwards.
    QTest::newRow("png chunk length past 2^31")
        << kPngSignature + ihdr(64, 64) + QByteArray("\x80\0\0\0IDAT", 8) << PictureFormat::Png << 64 << 64
        << 0 << 0LL << 0LL << false << true << false;
    {
        // Text, profiles and private chunks: the engine's decoder gathers each whole.
        const auto padded = [](const char *type, qint64 before, qint64 after) {
            QByteArray b = kPngSignature + ihdr(64, 64);
            if (before > 0)
                b += pngChunk(type, QByteArray(int(before), 'm'));
            b += pngChunk("IDAT", kIdatData);
            if (after > 0)
                b += pngChunk(type, QByteArray(int(after), 'm'));
            return b + pngChunk("IEND", {});
        };
        const qint64 most = kv::kMaxPngMetadataBytes;
        // The payload alone equals the limit and is accepted, so the limit is inclusive and the 12
        // bytes around each chunk do not count towards it.
        QTest::newRow("png with the most metadata before its image data")
            << padded("iTXt", most, 0) << PictureFormat::Png << 64 << 64 << 1 << 4096LL << 4096LL << false
            << false << true;
        QTest::newRow("png with a private chunk a byte past the most metadata")
            << padded("prVt", most + 1, 0) << PictureFormat::Png << 64 << 64 << 0 << 0LL << 0LL << false
            << true << false;
        // Each chunk fits by itself, but the two together exceed the limit by one byte, given that
        // it is an even number. This shows the count runs across chunks and chunk types.
        QTest::newRow("png with metadata past the most in two chunks")
            << kPngSignature + ihdr(64, 64) + pngChunk("tEXt", QByteArray(int(most / 2), 't')) +
                   pngChunk("zTXt", QByteArray(int(most / 2) + 1, 'z')) + pngChunk("IDAT", kIdatData) +
                   pngChunk("IEND", {})
            << PictureFormat::Png << 64 << 64 << 0 << 0LL << 0LL << false << true << false;
        // Four times the limit is accepted here because it comes after the image data: only what
        // stands before IDAT is counted.
        QTest::newRow("png with a large private chunk after its image data")
            << padded("prVt", 0, 4 * most) << PictureFormat::Png << 64 << 64 << 1 << 4096LL << 4096LL << false
            << false << true;
    }
    // The later frames are 50 x 40, yet each is counted as the full canvas: 4 x 8000 = 32000.
    QTest::newRow("apng 4 frames") << apng(100, 80, 4, 4) << PictureFormat::Png << 100 << 80 << 4 << 8000LL
                                   << 32000LL << false << false << true;
    QTest::newRow("apng frames x pixels past the limit")
        << apng(4000, 4000, 3, 3) << PictureFormat::Png << 4000 << 4000 << 3 << 16000000LL << 48000000LL
        << false << false << false;
    // The count declared in acTL is the one that matters, though only two frames follow. 10000
    // pixels times 1000000 is 10000000000, too large for 32 bits.
    QTest::newRow("apng declaring 1000000 frames")
        << apng(100, 100, 2, 1000000) << PictureFormat::Png << 100 << 100 << 1000000 << 10000LL
        << 10000000000LL << false << false << false;
    {
        QByteArray outside = apng(100, 80, 2, 2);
        // The text searched for must match what apng wrote byte for byte, checksum included:
        // sequence 1, half the canvas, offset by a quarter. The new offset puts the right edge at
        // 60 + 50 = 110 on a canvas 100 wide.
        outside.replace(fcTL(1, 50, 40, 25, 20), fcTL(1, 50, 40, 60, 20)); // past the canvas' right edge
        QTest::newRow("apng frame outside the canvas")
            << outside << PictureFormat::Png << 100 << 80 << 0 << 0LL << 0LL << false << true << false;
    }

    // JPEG
    QTest::newRow("jpeg") << jpeg(1024, 768) << PictureFormat::Jpeg << 1024 << 768 << 1 << 786432LL
                          << 786432LL << false << false << true;
    QTest::newRow("jpeg with APP padding and fill bytes")
        << jpeg(640, 480, padding(40, 60000), 3000) << PictureFormat::Jpeg << 640 << 480 << 1 << 307200LL
        << 307200LL << false << false << true;
    // 65535 squared is 4294836225, which would be negative in a signed 32-bit integer and so could
    // slip under the limit.
    QTest::newRow("jpeg 65535x65535") << jpeg(65535, 65535) << PictureFormat::Jpeg << 65535 << 65535 << 1
                                      << 4294836225LL << 4294836225LL << false << false << false;
    QTest::newRow("jpeg height given later (DNL)")
        << jpeg(640, 0) << PictureFormat::Jpeg << 0 << 0 << 0 << 0LL << 0LL << false << true << false;
    // The frame header is valid but lies behind 600 small segments, so the file is refused for
    // their number; the row above gets through with 40 much larger ones.
    QTest::newRow("jpeg more segments than any picture has")
        << jpeg(640, 480, padding(600, 2)) << PictureFormat::Jpeg << 0 << 0 << 0 << 0LL << 0LL << false
        << true << false;
    // mid(2) drops the second picture's own start marker, so its segments continue the file begun
    // here.
    QTest::newRow("jpeg scan before the frame")
        << QByteArray("\xff\xd8", 2) + jpegSegment(0xda, QByteArray(10, '\0')) + jpeg(8, 8).mid(2)
        << PictureFormat::Jpeg << 0 << 0 << 0 << 0LL << 0LL << false << true << false;
    QTest::newRow("jpeg garbage between segments")
        << QByteArray("\xff\xd8", 2) + jpegSegment(0xe0, "x") + "junk" + jpeg(8, 8).mid(2)
        << PictureFormat::Jpeg << 0 << 0 << 0 << 0LL << 0LL << false << true << false;
    // The first 20 bytes are the start marker and JFIF, and each padding segment takes 1004, so
    // byte 1500 falls inside the second one, before any size is known.
    QTest::newRow("jpeg cut in padding") << jpeg(640, 480, padding(3, 1000)).left(1500) << PictureFormat::Jpeg
                                         << 0 << 0 << 0 << 0LL << 0LL << false << true << false;

    // GIF
    QTest::newRow("gif two frames") << gif(32, 16, {{32, 16}, {16, 8}}) << PictureFormat::Gif << 32 << 16 << 2
                                    << 512LL << 1024LL << false << false << true;
    QTest::newRow("gif without trailer") << gif(32, 16, {{32, 16}}, false) << PictureFormat::Gif << 32 << 16
                                         << 1 << 512LL << 512LL << false << false << true;
    const QByteArray lying = gif(1, 1, {{20000, 20000, 4000}});
    QVERIFY(lying.size() < 4200);
    // Width and height report the screen as written, while the pixel counts take the frame, as it
    // is the larger of the two. The row with the 60000 x 60000 screen below is the opposite case,
    // where the screen decides.
    QTest::newRow("gif lying screen: 1x1, frame 20000x20000")
        << lying << PictureFormat::Gif << 1 << 1 << 1 << 400000000LL << 400000000LL << false << false
        << false;
    QList<pic::GifFrame> hundred;
    for (int i = 0; i < 100; ++i)
        hundred.append({5656, 5656});
    // 5656 x 5656 is within the limit; the walk stops at the frame that passes it.
    QTest::newRow("gif 100 frames of 5656x5656")
        << gif(5656, 5656, hundred) << PictureFormat::Gif << 5656 << 5656 << 2 << 31990336LL << 63980672LL
        << false << false << false;
    QTest::newRow("gif frame smaller than a huge screen")
        << gif(60000, 60000, {{1, 1}}) << PictureFormat::Gif << 60000 << 60000 << 1 << 3600000000LL
        << 3600000000LL << false << false << false;
    QTest::newRow("gif zero screen") << gif(0, 16, {{8, 8}}) << PictureFormat::Gif << 0 << 0 << 0 << 0LL
                                     << 0LL << false << true << false;
    QTest::newRow("gif zero frame") << gif(16, 16, {{0, 8}}) << PictureFormat::Gif << 16 << 16 << 0 << 0LL
                                    << 0LL << false << true << false;
    QTest::newRow("gif no frame") << gif(16, 16, {}) << PictureFormat::Gif << 16 << 16 << 0 << 0LL << 0LL
                                  << false << true << false;
    // The frame's data begins at byte 38 and its first sub-block takes 256 bytes, so the cut at
    // 300 lands inside the second.
    QTest::newRow("gif cut in a frame's data") << gif(16, 16, {{16, 16, 600}}).left(300) << PictureFormat::Gif
                                               << 16 << 16 << 0 << 0LL << 0LL << false << true << false;
    QTest::newRow("gif cut in the screen") << gif(16, 16, {{16, 16}}).left(9) << PictureFormat::Gif << 0 << 0
                                           << 0 << 0LL << 0LL << false << true << false;
    // The frame before the bad byte is complete and remains in the counts, unlike in most damaged
    // rows, yet the file is refused.
    QTest::newRow("gif unknown block") << gif(16, 16, {{16, 16}}, false) + "\x99" << PictureFormat::Gif << 16
                                       << 16 << 1 << 256LL << 256LL << false << true << false;

    // BMP
    QTest::newRow("bmp") << bmp(33, 7) << PictureFormat::Bmp << 33 << 7 << 1 << 231LL << 231LL << false
                         << false << true;
    // A negative height means the rows are stored from the top down. The facts give it without its
    // sign.
    QTest::newRow("bmp top-down") << bmp(33, -7) << PictureFormat::Bmp << 33 << 7 << 1 << 231LL << 231LL
                                  << false << false << true;
    QTest::newRow("bmp core header") << bmp(20, 10, 12) << PictureFormat::Bmp << 20 << 10 << 1 << 200LL
                                     << 200LL << false << false << true;
    QTest::newRow("bmp v5 header") << bmp(20, 10, 124) << PictureFormat::Bmp << 20 << 10 << 1 << 200LL
                                   << 200LL << false << false << true;
    // The product of the two sides, just under 2^62, still fits a signed 64-bit integer, so the
    // count needs no clamping to be refused.
    QTest::newRow("bmp absurd size") << bmp(0x7fffffff, -0x7fffffff) << PictureFormat::Bmp << 0x7fffffff
                                     << 0x7fffffff << 1 << 0x3fffffff00000001LL << 0x3fffffff00000001LL
                                     << false << false << false;
    // -2^31 has no positive counterpart in 32 bits, so it cannot simply be negated like the height
    // above.
    QTest::newRow("bmp height -2^31") << bmp(10, qint32(0x80000000u)) << PictureFormat::Bmp << 0 << 0 << 0
                                      << 0LL << 0LL << false << true << false;
    QTest::newRow("bmp negative width")
        << bmp(-10, 10) << PictureFormat::Bmp << 0 << 0 << 0 << 0LL << 0LL << false << true << false;
    QTest::newRow("bmp zero height") << bmp(10, 0) << PictureFormat::Bmp << 0 << 0 << 0 << 0LL << 0LL << false
                                     << true << false;
    QTest::newRow("bmp unknown header size")
        << bmp(10, 10, 44) << PictureFormat::Bmp << 0 << 0 << 0 << 0LL << 0LL << false << true << false;
    QTest::newRow("bmp cut in its header")
        << bmp(10, 10).left(30) << PictureFormat::Bmp << 0 << 0 << 0 << 0LL << 0LL << false << true << false;
    QTest::newRow("bmp cut before its pixels")
        << bmp(10, 10).left(54) << PictureFormat::Bmp << 0 << 0 << 0 << 0LL << 0LL << false << true << false;

    // ICO and CUR
    QTest::newRow("ico two bitmap entries")
        << ico({{16, 16, iconBitmap(16, 16)}, {32, 32, iconBitmap(32, 32)}}) << PictureFormat::Ico << 16 << 16
        << 2 << 1024LL << 1280LL << false << false << true;
    QTest::newRow("cur bitmap entry") << ico({{32, 32, iconBitmap(32, 32)}}, 2) << PictureFormat::Ico << 32
                                      << 32 << 1 << 1024LL << 1024LL << false << false << true;
    QTest::newRow("ico 256 (stored as 0)") << ico({{256, 256, iconBitmap(256, 256)}}) << PictureFormat::Ico
                                           << 256 << 256 << 1 << 65536LL << 65536LL << false << false << true;
    const QByteArray shortPng = iconWithShortPng();
    QCOMPARE(shortPng.size(), 62);
    QTest::newRow("ico 62 bytes: a 16x16 PNG entry cut short")
        << shortPng << PictureFormat::Ico << 16 << 16 << 1 << 256LL << 256LL << true << false << false;
    // The PNG is sound and 48 x 48 is small, so the refusal comes from its being a PNG inside an
    // icon. The counts still add up both entries: 256 + 2304 = 2560.
    QTest::newRow("ico whole PNG entry after a bitmap one")
        << ico({{16, 16, iconBitmap(16, 16)}, {48, 48, png(48, 48)}}) << PictureFormat::Ico << 16 << 16 << 2
        << 2304LL << 2560LL << true << false << false;
    // The reported size comes from the directory, but the pixels are taken from the bitmap's own
    // header, halved in height for the mask: 8000 x 8000.
    QTest::newRow("ico bitmap entry bigger than its directory says")
        << ico({{16, 16, dib(8000, 2 * 8000, 40, 32) + QByteArray(64, '\0')}}) << PictureFormat::Ico << 16
        << 16 << 1 << 64000000LL << 64000000LL << false << false << false;
    QTest::newRow("ico entry past the end")
        << ico({{16, 16, iconBitmap(16, 16)}}).left(200) << PictureFormat::Ico << 0 << 0 << 0 << 0LL << 0LL
        << false << true << false;
    QTest::newRow("ico no entries") << ico({}) << PictureFormat::Ico << 0 << 0 << 0 << 0LL << 0LL << false
                                    << true << false;
    QTest::newRow("ico cut in its directory")
        << ico({{16, 16, iconBitmap(16, 16)}}).left(12) << PictureFormat::Ico << 0 << 0 << 0 << 0LL << 0LL
        << false << true << false;
    QTest::newRow("ico entry neither bitmap nor PNG")
        << ico({{16, 16, QByteArray(64, 'z')}}) << PictureFormat::Ico << 16 << 16 << 0 << 0LL << 0LL << false
        << true << false;

    // WebP
    QTest::newRow("webp lossy") << riff(vp8(300, 200)) << PictureFormat::WebP << 300 << 200 << 1 << 60000LL
                                << 60000LL << false << false << true;
    QTest::newRow("webp lossless") << riff(vp8l(300, 200)) << PictureFormat::WebP << 300 << 200 << 1
                                   << 60000LL << 60000LL << false << false << true;
    QTest::newRow("webp extended still")
        << riff(vp8x(300, 200, false) + vp8l(300, 200)) << PictureFormat::WebP << 300 << 200 << 1 << 60000LL
        << 60000LL << false << false << true;
    QTest::newRow("webp extended canvas and picture disagree")
        << riff(vp8x(300, 200, false) + vp8l(30, 20)) << PictureFormat::WebP << 300 << 200 << 0 << 0LL << 0LL
        << false << true << false;
    QTest::newRow("webp canvas 16384x16384, no picture")
        << riff(vp8x(16384, 16384, false)) << PictureFormat::WebP << 16384 << 16384 << 0 << 0LL << 0LL
        << false << true << false;
    QTest::newRow("webp animated 3 frames") << animatedWebp(50, 40, 3) << PictureFormat::WebP << 50 << 40 << 3
                                            << 2000LL << 6000LL << false << false << true;
    QTest::newRow("webp animated, frames x canvas past the limit")
        << animatedWebp(4000, 4000, 3) << PictureFormat::WebP << 4000 << 4000 << 3 << 16000000LL << 48000000LL
        << false << false << false;
    QTest::newRow("webp lossless 16384x16384")
        << riff(vp8l(16384, 16384)) << PictureFormat::WebP << 16384 << 16384 << 1 << 268435456LL
        << 268435456LL << false << false << false;
    // The RIFF header takes 12 bytes and the chunk header 8, so 4 bytes of the frame remain, and
    // its dimensions start only at the seventh.
    QTest::newRow("webp cut short") << riff(vp8(300, 200)).left(24) << PictureFormat::WebP << 0 << 0 << 0
                                    << 0LL << 0LL << false << true << false;
    // The chunk claims 0x3e8 = 1000 bytes where 10 follow. The canvas size had been read before
    // that and is kept.
    QTest::newRow("webp chunk past the RIFF end")
        << riff(vp8x(300, 200, false) + QByteArray("VP8L\xe8\x03\0\0", 8) + QByteArray(10, '\0'))
        << PictureFormat::WebP << 300 << 200 << 0 << 0LL << 0LL << false << true << false;

    // Not pictures
    QTest::newRow("empty") << QByteArray() << PictureFormat::None << 0 << 0 << 0 << 0LL << 0LL << false
                           << false << false;
    QTest::newRow("svg") << QByteArray("<svg xmlns='http://www.w3.org/2000/svg'/>") << PictureFormat::None
                         << 0 << 0 << 0 << 0LL << 0LL << false << false << false;
    QTest::newRow("png signature only, cut") << kPngSignature.left(5) << PictureFormat::None << 0 << 0 << 0
                                             << 0LL << 0LL << false << false << false;
}

// Checks the in-memory answer against the whole row, then asks again through a device that cannot
// seek.
void TestPictureCheck::facts()
{
    QFETCH(QByteArray, data);
    const PictureFacts f = kv::inspectPicture(data);
    QTEST(f.format, "format");
    QTEST(f.width, "width");
    QTEST(f.height, "height");
    QTEST(f.frames, "frames");
    QTEST(f.largestFrame, "largestFrame");
    QTEST(f.allFrames, "allFrames");
    QTEST(f.pngInIcon, "pngInIcon");
    QTEST(f.damaged, "damaged");
    QTEST(kv::pictureAllowed(f), "allowed");

    // A stream gives the same facts, read forward only.
    StreamDevice stream(data);
    const PictureFacts s = kv::inspectPicture(stream);
    QCOMPARE(s.format, f.format);
    QCOMPARE(s.damaged, f.damaged);
    QCOMPARE(kv::pictureAllowed(s), kv::pictureAllowed(f));
    // For a damaged file the two paths need only agree on format, damage and refusal, as they may
    // have counted differently by the time they gave up.
    if (!f.damaged) {
        QCOMPARE(s.frames, f.frames);
        QCOMPARE(s.allFrames, f.allFrames);
        QCOMPARE(s.pngInIcon, f.pngInIcon);
    }
}

void TestPictureCheck::readsFromTheDevicesPosition()
{
    QByteArray data = "leading bytes" + pic::gif(30, 20, {{30, 20}});
    QBuffer buffer(&data);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    // \"leading bytes\" is 13 characters, so the GIF begins exactly here. An inspector that went
    // back to the start of the device would find no known signature.
    QVERIFY(buffer.seek(13));
    const PictureFacts f = kv::inspectPicture(buffer);
    QCOMPARE(f.format, PictureFormat::Gif);
    QCOMPARE(f.allFrames, 600);
    QVERIFY(kv::pictureAllowed(f));
}

// Each pattern is repeated to 100 MB after its head. In the first three rows no frame header ever
// comes; the fourth puts one first and must be answered from it.
void TestPictureCheck::paddedJpegIsAnsweredFromFewBytes_data()
{
    using namespace pic;
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<bool>("allowed");
    const QByteArray start("\xff\xd8", 2);
    // A payload of 65533 is the largest possible, making 65537 bytes with marker and length, so
    // about 1600 such segments fill the file.
    QTest::newRow("APP segments to the end") << start << jpegSegment(0xe1, QByteArray(65533, 'p')) << false;
    QTest::newRow("fill bytes to the end") << start << QByteArray(4096, '\xff') << false;
    QTest::newRow("empty segments to the end") << start << jpegSegment(0xe2, {}) << false;
    // The head is cut at the table segment's marker, right after the frame header, so the size is
    // known before the padding begins.
    QTest::newRow("frame first, padding after") << jpeg(4000, 3000).left(jpeg(4000, 3000).indexOf("\xff\xc4"))
                                                << jpegSegment(0xe1, QByteArray(65533, 'p')) << true;
}

// 100 MB of padding costs no more than a few segments: the walk seeks past each and
// gives up after a bounded number.
void TestPictureCheck::paddedJpegIsAnsweredFromFewBytes()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, pattern);
    PatternDevice device(head, pattern, 100LL * 1024 * 1024);
    const PictureFacts f = kv::inspectPicture(device);
    QCOMPARE(f.format, PictureFormat::Jpeg);
    QTEST(kv::pictureAllowed(f), "allowed");
    QVERIFY2(device.bytesRead < 4 * 1024 * 1024, QByteArray::number(device.bytesRead));
}

// Mutations of valid headers: every answer must come without a crash, an endless walk
// or a read out of bounds (the sanitizer build runs this too).
void TestPictureCheck::mutatedHeadersNeverCrash()
{
    // The fixed seed makes a run repeatable, so a failing round can be reached again.
    std::mt19937 random(20261213);
    const auto pictures = validPictures();
    // Gives a number from 0 to n - 1. The clamp makes below(0) return 0 instead of dividing by
    // zero.
    const auto below = [&](int n) { return int(random() % quint32(std::max(n, 1))); };
    int allowed = 0;
    for (int round = 0; round < 6000; ++round) {
        QByteArray data = pictures[below(pictures.size())].second;
        const int mutations = 1 + below(6);
        // A truncation at 0 leaves nothing to mutate, and writing to data[at] would then be out of
        // range, so the loop also stops on empty data.
        for (int m = 0; m < mutations && !data.isEmpty(); ++m) {
            // Half of the mutations are confined to the first 64 bytes; spread evenly over the
            // larger pictures, few would touch a field that matters.
            const int at = below(below(2) ? std::min(data.size(), 64) : data.size()); // headers first
            switch (below(6)) {
            case 0:
                data[at] = char(random());
                break;
            case 1:
                data[at] = char(below(2) ? 0xff : 0x00);
                break;
            case 2:
                data.truncate(at);
                break;
            case 3:
                data.insert(at, QByteArray(1 + below(8), char(random())));
                break;
            case 4:
                // Copies up to 64 bytes from elsewhere in the file, which yields repeated chunks,
                // frames and markers that random bytes would hardly ever form.
                data.insert(at, data.mid(below(data.size()), 1 + below(64)));
                break;
            default:
                data[at] = char(data[at] ^ (1 << below(8)));
                break;
            }
        }
        const PictureFacts f = kv::inspectPicture(data);
        StreamDevice stream(data);
        const PictureFacts s = kv::inspectPicture(stream);
        // A stream cannot go back: overlapping parts may be refused there, never taken.
        QVERIFY2(!kv::pictureAllowed(s) || kv::pictureAllowed(f), data.toHex().constData());
        if (kv::pictureAllowed(f)) {
            ++allowed;
            QVERIFY(f.largestFrame <= kv::kMaxPicturePixels && f.allFrames <= kv::kMaxPicturePixels);
        }
    }
    // Mutations that keep a picture valid must still be taken: the loop is not all refusals.
    QVERIFY2(allowed > 100, QByteArray::number(allowed));
}

void TestPictureCheck::hostileFilesCostBoundedWork_data()
{
    using namespace pic;
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<qint64>("maxReads");
    QTest::addColumn<qint64>("maxBytes");
    // A 16 x 16 screen without a colour table and a frame of the same size, ending with the code
    // size, so the pattern that follows is read as sub-blocks. The length is explicit because the
    // literal contains zero bytes.
    const QByteArray frame = QByteArray("GIF89a\x10\x00\x10\x00\x00\x00\x00"
                                        "\x2c\x00\x00\x00\x00\x10\x00\x10\x00\x00\x02",
                                        24);
    // Each size becomes a length byte and that many filler bytes: {254, 255, 1} gives 255 + 256 +
    // 2 = 513 bytes. No zero length is among them, so the frame's data never ends however often
    // the pattern repeats.
    const auto blocks = [](QList<int> sizes) {
        QByteArray b;
        for (int n : sizes)
            b.append(char(n)).append(QByteArray(n, 'g'));
        return b;
    };
    const qint64 mib = 1024 * 1024;
    // Each third sub-block lands one byte past a read of the smallest window.
    QTest::newRow("gif sub-blocks landing past each read")
        << frame << blocks({254, 255, 1}) << 16 * mib << false << 200LL << 17 * mib;
    // Two bytes a sub-block would make about eight million steps. The byte bound is half the
    // file's size, so the walk has to give up well before the end.
    QTest::newRow("gif of one-byte sub-blocks")
        << frame << blocks({1}) << 16 * mib << false << 200LL << 8 * mib;
    // One whole frame, then nothing but empty comments to the end.
    const QByteArray whole = frame + blocks({4}) + QByteArray(1, '\0');
    // The frame is complete and a missing trailer is accepted elsewhere, so the refusal here comes
    // from the number of extensions, about a million at 3 bytes each.
    QTest::newRow("gif of a million empty extensions")
        << whole << QByteArray("\x21\xfe\x00", 3) << 3 * mib << false << 200LL << 4 * mib;
    // The counterpart to the row above: 3000 bytes hold 1000 comments, which must still be
    // accepted, and in no more than 10 reads.
    QTest::newRow("gif of a thousand comments")
        << whole << QByteArray("\x21\xfe\x00", 3) << whole.size() + 3000LL << true << 10LL << mib;
}

// Whatever a file holds, its check spends no more than kPictureWork: large reads through
// a GIF's data, a bounded number of steps, and extensions counted as blocks.
void TestPictureCheck::hostileFilesCostBoundedWork()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, pattern);
    QFETCH(qint64, size);
    QFETCH(qint64, maxReads);
    QFETCH(qint64, maxBytes);
    PatternDevice device(head, pattern, size);
    // A copy of the full budget that the inspector counts down. The difference from kPictureWork
    // afterwards is what the check spent.
    kv::PictureWork left = kv::kPictureWork;
    const PictureFacts f = kv::inspectPicture(device, left);
    QCOMPARE(f.format, PictureFormat::Gif);
    QTEST(kv::pictureAllowed(f), "allowed");
    const qint64 reads = kv::kPictureWork.reads - left.reads;
    QVERIFY2(reads <= maxReads, QByteArray::number(reads));
    QVERIFY2(device.bytesRead <= maxBytes, QByteArray::number(device.bytesRead));
    // What is charged to the budget must be at least what the device handed out, or the byte limit
    // would not bound the real reading.
    QVERIFY(kv::kPictureWork.bytes - left.bytes >= device.bytesRead);
    // The budget may run out but must not be overdrawn: a step, byte or read has to be refused
    // before it is taken, not noticed afterwards.
    QVERIFY(left.steps >= 0 && left.bytes >= 0 && left.reads >= 0);
}

// Runs the tests with a QCoreApplication, so they need no display.
QTEST_GUILESS_MAIN(TestPictureCheck)
#include "test_picturecheck.moc"
