// Nothing the keyboard backdrop shows may crash, hold or exhaust the tutor. Each case
// drops a hostile file on the backdrop, types a hostile address or shows a hostile page
// and then watches the tutor for a few seconds: its event loop never stops for more
// than a second of its own (time spent waiting for a processor on a busy machine is
// not the tutor's), a click through the window is answered, its own memory grows by less
// than 100 MB, and a local page asks the loopback server for nothing.
//
// Every file is made here, from bytes: no picture in the repository could be opened
// by mistake. A case that holds the main thread for good (a named pipe nobody writes
// to) is released by a watchdog thread, and a case that would take the machine's
// memory ends the test, so that a failure never hangs or starves the machine.
#include "core/picturecheck.h"
#include "korvelin/webviews.h"
#include "loopbackserver.h"
#include "stallmeter.h"
#include "web/remoteweb.h"
#include "web/webmodule.h"
#include "webfixture.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QImageReader>
#include <QMimeData>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <zlib.h>

using kvtest::kDropGap;

namespace
{

// How long each case is watched, and the bounds it must keep.
constexpr int kCaseMs = 3000;
constexpr qint64 kMaxStallMs = 1000;
constexpr qint64 kMaxGrowthKB = 100 * 1024;
// What a helper that misbehaves may cost the tutor, and a page or a drop whose every
// part the tutor bounds itself (its messages, its drag checks).
constexpr qint64 kMaxTightGrowthKB = 30 * 1024;
// Beyond these the test ends at once: the verdict is clear, and the machine is shared.
constexpr qint64 kAbortGrowthKB = 2 * 1024 * 1024;
constexpr int kAbortStallS = 60;
// A main thread held this long in a named pipe is let go, so that the case can report.
constexpr int kReleasePipeS = 5;

qint64 residentKB()
{
    FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long long kb = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmRSS: %lld kB", &kb) == 1)
            break;
    std::fclose(status);
    return kb;
}

qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Watches the main thread from outside it: the last heartbeat, the peak of the resident
// memory, and the way out when a case goes too far.
class Watchdog
{
public:
    void start(const QString &dir, const QStringList &pipes)
    {
        m_dir = dir.toStdString();
        for (const QString &p : pipes)
            m_pipes.push_back(p.toStdString());
        m_lastBeat = nowMs();
        m_baseKB = residentKB();
        m_peakKB = m_baseKB.load();
        m_thread = std::thread([this] { run(); });
    }
    void stop()
    {
        m_stop = true;
        if (m_thread.joinable())
            m_thread.join();
    }
    void beat() { m_lastBeat = nowMs(); }
    // A new case: its name for the messages, and the memory it starts from.
    void startCase(const char *name)
    {
        std::snprintf(m_case, sizeof m_case, "%s", name);
        m_baseKB = residentKB();
        m_peakKB = m_baseKB.load();
    }
    qint64 growthKB() const { return m_peakKB - m_baseKB; }

private:
    void run()
    {
        qint64 released = 0; // when the pipes were last let go
        while (!m_stop) {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            const qint64 kb = residentKB();
            if (kb > m_peakKB)
                m_peakKB = kb;
            if (kb - m_baseKB > kAbortGrowthKB)
                leave("resident memory grew by more than %lld MB", kAbortGrowthKB / 1024);
            const qint64 held = nowMs() - m_lastBeat;
            if (held > kReleasePipeS * 1000 &&
                nowMs() - qMax<qint64>(released, m_lastBeat) > kReleasePipeS * 1000) {
                // Opening the other end wakes a reader blocked in open(); closing it
                // gives the reader an end of file. Nothing is written.
                std::fprintf(stderr,
                             "hostile case \"%s\": the main thread has been held for %lld s; the named "
                             "pipes are opened and closed, which lets it go if it waits on one.\n",
                             m_case, static_cast<long long>(held / 1000));
                for (const std::string &p : m_pipes) {
                    const int fd = ::open(p.c_str(), O_WRONLY | O_NONBLOCK);
                    if (fd >= 0)
                        ::close(fd);
                }
                released = nowMs();
            }
            if (held > kAbortStallS * 1000)
                leave("the main thread has been held for more than %lld s", qint64(kAbortStallS));
        }
    }
    void leave(const char *what, qint64 n)
    {
        std::fprintf(stderr, "FAIL! : hostile case \"%s\": ", m_case);
        std::fprintf(stderr, what, static_cast<long long>(n));
        std::fprintf(stderr, "; the test stops here.\n");
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
        std::_Exit(1);
    }

    std::thread m_thread;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_lastBeat{0};
    std::atomic<qint64> m_baseKB{0};
    std::atomic<qint64> m_peakKB{0};
    char m_case[200] = "";
    std::string m_dir;
    std::vector<std::string> m_pipes;
};

// --- Pictures, built byte by byte ---

QByteArray bigEndian32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[3 - i] = char((v >> (8 * i)) & 0xff);
    return b;
}

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    const QByteArray typed = type + data;
    return bigEndian32(quint32(data.size())) + typed +
           bigEndian32(
               quint32(crc32(0L, reinterpret_cast<const Bytef *>(typed.constData()), uInt(typed.size()))));
}

QByteArray pngHeader(quint32 width, quint32 height, char depth, char colourType)
{
    QByteArray ihdr = bigEndian32(width) + bigEndian32(height);
    ihdr.append(depth).append(colourType).append('\0').append('\0').append('\0');
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr);
}

// A black PNG of width x height, one bit a pixel: its rows are all zero bytes, deflated a
// megabyte at a time, so that neither the file nor its making holds the picture.
QByteArray blackPng(quint32 width, quint32 height)
{
    const qint64 raw = qint64(height) * (1 + (width + 7) / 8);
    const QByteArray zeros(1024 * 1024, '\0');
    z_stream z{};
    deflateInit(&z, 9);
    QByteArray data;
    QByteArray out(64 * 1024, '\0');
    for (qint64 left = raw; left >= 0;) {
        const qint64 n = qMin<qint64>(left, zeros.size());
        z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        z.avail_in = uInt(n);
        left -= n;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        int rc;
        do {
            z.next_out = reinterpret_cast<Bytef *>(out.data());
            z.avail_out = uInt(out.size());
            rc = deflate(&z, flush);
            data.append(out.constData(), out.size() - int(z.avail_out));
        } while (z.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&z);
    return pngHeader(width, height, 1, 0) + pngChunk("IDAT", data) + pngChunk("IEND", {});
}

// An icon file of one 16 x 16 entry that holds a PNG.
QByteArray icon(const QByteArray &png)
{
    QByteArray ico("\0\0\1\0\1\0", 6);
    ico.append(char(16)).append(char(16)).append('\0').append('\0');
    ico.append("\1\0\x20\0", 4); // one plane, 32 bits
    const auto le32 = [&ico](quint32 v) {
        for (int i = 0; i < 4; ++i)
            ico.append(char((v >> (8 * i)) & 0xff));
    };
    le32(quint32(png.size()));
    le32(22);
    return ico + png;
}

// 62 bytes: the entry's PNG ends inside the chunk after its header.
QByteArray iconCutShort()
{
    return icon(pngHeader(16, 16, 8, 6) + bigEndian32(64) + "IDA");
}

// The entry's PNG is whole but its header's checksum is wrong.
QByteArray iconBadChecksum()
{
    QByteArray png = pngHeader(16, 16, 8, 6);
    png[png.size() - 1] = char(png[png.size() - 1] ^ 0x5a);
    QByteArray rows;
    for (int y = 0; y < 16; ++y)
        rows += QByteArray(1 + 16 * 4, '\0');
    return icon(png + pngChunk("IDAT", qCompress(rows).mid(4)) + pngChunk("IEND", {}));
}

// A whole BMP of width x height in 64 bytes: eight bits a pixel, run-length coded, its
// data nothing but the end-of-picture mark.
QByteArray emptyBmp(qint32 width, qint32 height)
{
    QByteArray bmp;
    const auto le = [&bmp](quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            bmp.append(char((v >> (8 * i)) & 0xff));
    };
    const quint32 dataAt = 14 + 40 + 2 * 4;
    bmp.append("BM");
    le(dataAt + 2, 4);
    le(0, 4);
    le(dataAt, 4);
    le(40, 4);
    le(quint32(width), 4);
    le(quint32(height), 4);
    le(1, 2); // planes
    le(8, 2); // bits a pixel
    le(1, 4); // run-length coded, eight bits
    le(2, 4); // data size
    le(2835, 4);
    le(2835, 4);
    le(2, 4); // colours
    le(0, 4);
    bmp.append("\0\0\xff\0\xff\0\0\0", 8); // red, blue (as B, G, R, 0)
    return bmp.append("\0\1", 2);
}

void word(QByteArray &gif, quint16 v)
{
    gif.append(char(v & 0xff)).append(char(v >> 8));
}

// LZW data (minimum code size 2) for at least pixels pixels of colour 0, in runs: each
// code names the run one longer than the code before it, the string it defines itself,
// so n codes give some n * n / 2 pixels. The table is cleared before it is full.
QByteArray gifPixels(qint64 pixels)
{
    QByteArray packed;
    quint32 bits = 0;
    int count = 0;
    int width = 3;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        for (count += width; count >= 8; count -= 8, bits >>= 8)
            packed.append(char(bits & 0xff));
    };
    put(4);
    int next = 6;
    qint64 run = 0;
    for (qint64 done = 0; done < pixels;) {
        if (run == 0) {
            put(0);
            run = 1;
            done += 1;
            continue;
        }
        put(next);
        done += ++run;
        if (++next == 1 << width && width < 12)
            ++width;
        if (next == 4095) {
            put(4);
            width = 3;
            next = 6;
            run = 0;
        }
    }
    put(5);
    if (count > 0)
        packed.append(char(bits & 0xff));
    return kvtest::gifSubBlocks(packed);
}

QByteArray gifStart(quint16 width, quint16 height)
{
    QByteArray gif("GIF89a");
    word(gif, width);
    word(gif, height);
    gif.append("\x80\x00\x00\xff\x00\x00\x00\x00\xff", 9); // two colours: red, blue
    return gif;
}

QByteArray gifFrame(quint16 width, quint16 height, qint64 pixels)
{
    QByteArray frame(",");
    word(frame, 0);
    word(frame, 0);
    word(frame, width);
    word(frame, height);
    return frame.append('\0') + gifPixels(pixels);
}

// The logical screen says 1 x 1, the one frame 20000 x 20000 (150 rows of it coded): about
// 4 KB.
QByteArray lyingGif()
{
    return gifStart(1, 1) + gifFrame(20000, 20000, 3'000'000) + ';';
}

// frames frames of width x height, each of four rows, shown in a loop.
QByteArray animatedGif(quint16 width, quint16 height, int frames)
{
    QByteArray gif = gifStart(width, height);
    gif.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int i = 0; i < frames; ++i) {
        gif.append("\x21\xf9\x04\x04\x02\x00\x00\x00", 8); // 20 ms, left in place
        gif += gifFrame(width, height, qint64(width) * 4 + i);
    }
    return gif + ';';
}

// --- Pages ---

QByteArray nestedTables(int depth)
{
    return "<html><body>" + QByteArray("<div><table><tr><td>").repeated(depth) + "deep</body></html>";
}

QByteArray billionLaughs(const QByteArray &root)
{
    QByteArray doc = "<?xml version=\"1.0\"?>\n<!DOCTYPE " + root + " [\n<!ENTITY lol0 \"lol\">\n";
    for (int i = 1; i <= 10; ++i)
        doc += QStringLiteral("<!ENTITY lol%1 \"%2\">\n")
                   .arg(i)
                   .arg(QString("&lol%1;").arg(i - 1).repeated(10))
                   .toUtf8();
    return doc + "]>\n";
}

// Every way a page names another resource, each at its own path of the server, and at
// local files that name the server in turn (named pipes and huge pictures have rows of
// their own).
QByteArray allSubresources(const QString &server, bool xml)
{
    QString page;
    if (xml)
        page = "<?xml version='1.0'?>\n<?xml-stylesheet type='text/css' href='{s}/sub/xml-stylesheet'?>\n"
               "<html xmlns='http://www.w3.org/1999/xhtml' xmlns:xlink='http://www.w3.org/1999/xlink'>";
    else
        page = "<!DOCTYPE html><html>";
    page += "<head><link rel='stylesheet' href='{s}/sub/link-stylesheet'/>"
            "<link rel='stylesheet' href='other.css'/>"
            "<link rel='prefetch' href='{s}/sub/prefetch'/><link rel='icon' href='{s}/sub/icon'/>"
            "<link rel='shortcut icon' href='{s}/sub/shortcut-icon'/>"
            "<link rel='preload' href='{s}/sub/preload' as='image'/>"
            "<link rel='apple-touch-icon' href='{s}/sub/touch-icon'/>"
            "<script src='{s}/sub/script'></script>"
            "<style>@import url({s}/sub/import);"
            "@font-face { font-family: far; src: url({s}/sub/font-face); }"
            "body { font-family: far; background-image: url({s}/sub/background);"
            " cursor: url({s}/sub/cursor), auto; list-style-image: url({s}/sub/list-style); }"
            "p { border-image: url({s}/sub/border-image) 30 round; content: url({s}/sub/content); }"
            "</style></head>"
            "<body background='{s}/sub/body-background'>"
            "<p>all kinds</p>"
            "<img src='{s}/sub/img'/><img srcset='{s}/sub/srcset 1x, {s}/sub/srcset2 2x'/>"
            "<picture><source srcset='{s}/sub/picture-source'/><img src='{s}/sub/picture-img'/></picture>"
            "<iframe src='{s}/sub/iframe'></iframe><iframe src='other.html'></iframe>"
            "<frameset><frame src='{s}/sub/frame'/></frameset>"
            "<object data='{s}/sub/object' type='text/html'></object>"
            "<object data='{s}/sub/object-image' type='image/png'></object>"
            "<embed src='{s}/sub/embed' type='image/png'/>"
            "<video poster='{s}/sub/poster' src='{s}/sub/video'></video>"
            "<audio src='{s}/sub/audio' preload='auto'></audio>"
            "<input type='image' src='{s}/sub/input-image'/>"
            "<table background='{s}/sub/table-background'><tr><td background='{s}/sub/td-background'>x</td>"
            "</tr></table>"
            "<div style='background: url({s}/sub/inline-style); width: 10px; height: 10px'></div>"
            "<svg xmlns='http://www.w3.org/2000/svg' width='20' height='20'>"
            "<image href='{s}/sub/svg-image' xlink:href='{s}/sub/svg-xlink-image' width='10' height='10'/>"
            "<use xlink:href='{s}/sub/svg-use#x'/></svg>"
            "<img src='small.png'/>"
            "</body></html>";
    return page.replace("{s}", server).toUtf8();
}

using kvtest::writeFile;

// A GIF of 16 x 16 of exactly size bytes: after its start, unit again and again, cut
// where the size ends. Written a piece at a time.
bool writeLongGif(const QString &path, const QByteArray &start, const QByteArray &unit, qint64 size)
{
    const QByteArray piece = unit.repeated(qMax(1, (1 << 20) / unit.size()));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write("GIF89a\x10\0\x10\0\0\0\0" + start) < 0)
        return false;
    while (file.size() < size)
        if (file.write(piece) != piece.size())
            return false;
    return file.resize(size);
}

// One frame whose data runs on to the end in sub-blocks of the given sizes: it is refused
// only at its end.
QByteArray subBlocks(const QList<int> &sizes)
{
    QByteArray unit;
    for (int n : sizes)
        unit.append(char(n)).append(QByteArray(n, 'g'));
    return unit;
}

const QByteArray kFrameStart("\x2c\0\0\0\0\x10\0\x10\0\0\x02", 11);

// A page that shows a 6000 x 6000 picture given as a data: address, as a picture and as
// a background.
QByteArray dataPicturePage()
{
    const QByteArray data = "data:image/png;base64," + blackPng(6000, 6000).toBase64();
    return "<html><body><p>data</p><img src='" + data +
           "'><div style='width: 100px; height: 100px; "
           "background-image: url(" +
           data + ")'></div></body></html>";
}

// A small JPEG whose header is preceded by size bytes of comments, as far as they go
// below the drop limit: a reader must walk them all to learn its size. The comments'
// text is left as holes, so the file takes little disk.
bool writePaddedJpeg(const QString &path, qint64 size)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::red);
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    if (!image.save(&jpeg, "JPEG"))
        return false;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg.data().left(2)) != 2)
        return false;
    for (qint64 at = 2; at < size; at += 2 + 65535) {
        if (!file.seek(at) || file.write("\xff\xfe\xff\xff", 4) != 4)
            return false;
    }
    const qint64 end = 2 + ((size - 2 + 65536) / 65537) * 65537;
    return file.seek(end) && file.write(jpeg.data().mid(2)) == jpeg.data().size() - 2;
}

// A helper that misbehaves, as a script after kvtest::kFakeHelperPython: it answers
// the tutor's pings and sends what its mode says, about the backdrop (view 1). The flood
// raises its pipe to 1 MiB, as any program may, and sends 10-byte messages as fast as
// the tutor takes them.
const char kFakeHelper[] =
    "MODE = '@MODE@'\n"
    "\n"
    "# The answers to the pings that came, without waiting for any.\n"
    "def pongs():\n"
    "    return b''.join(pong(body) for body in take(False) if body[0] == 9)\n"
    "\n"
    "# One message of kind whose fields are head, count bytes of filler and tail, sent a\n"
    "# piece at a time: the tutor can judge it by its length before the rest comes.\n"
    "def long_message(kind, head, filler, count, tail):\n"
    "    send(struct.pack('>IB', 1 + len(head) + count + len(tail), kind) + head)\n"
    "    piece = filler * (65536 // len(filler))\n"
    "    while count > 0:\n"
    "        n = min(count, len(piece))\n"
    "        send(piece[:n])\n"
    "        count -= n\n"
    "    send(tail)\n"
    "\n"
    "try:\n"
    "    if MODE == 'flood':\n"
    "        fcntl.fcntl(1, 1031, 1 << 20)\n"
    "        block = message(3, struct.pack('>iIBB', 1, 0, 1, 0)) * 6500\n"
    "        while True:\n"
    "            send(pongs() + block)\n"
    "    url = b'http://example.org/'\n"
    "    if MODE == 'address':\n"
    "        n = 60 << 20\n"
    "        long_message(2, struct.pack('>iII', 1, 0, len(url) + n) + url, b'a', n,\n"
    "                     struct.pack('>I', 2) + 't'.encode('utf-16-be') + struct.pack('>ii', 1, 0))\n"
    "    if MODE == 'title':\n"
    "        n = 30_000_000\n"
    "        long_message(2, struct.pack('>iII', 1, 0, len(url)) + url + struct.pack('>I', 2 * n), "
    "'a'.encode('utf-16-be'),\n"
    "                     2 * n, struct.pack('>ii', 1, 0))\n"
    "    if MODE == 'frame':\n"
    "        n = 4 * 4096 * 4096\n"
    "        long_message(1, struct.pack('>iiiiiiii', 1, 4096, 4096, 0, 0, 4095, 4095, n), b'\\0', n, b'')\n"
    "    while True:\n"
    "        select.select([0], [], [])\n"
    "        send(pongs())\n"
    "except (BrokenPipeError, OSError):\n"
    "    sys.exit(0)\n";

// A helper that never reads what it is sent, as a script after kFakeHelperPython: it
// asks for a file it is refused, 16,000 times a second, so that the tutor has refusals
// to hand it. In mode guess it sends a pong a second, counting, each half a second after
// a ping numbered so would have gone; in mode silent it sends nothing else.
const char kDeafHelper[] = "MODE = '@MODE@'\n"
                           "\n"
                           "url = b'http://example.org/'\n"
                           "asks = message(6, struct.pack('>iII', 1, 1, len(url)) + url) * 160\n"
                           "start = time.monotonic()\n"
                           "guessed = 0\n"
                           "try:\n"
                           "    while True:\n"
                           "        out = asks\n"
                           "        if MODE == 'guess' and time.monotonic() - start >= guessed + 1.5:\n"
                           "            guessed += 1\n"
                           "            out += message(4, struct.pack('>Q', guessed))\n"
                           "        send(out)\n"
                           "        time.sleep(0.01)\n"
                           "except OSError:\n"
                           "    sys.exit(0)\n";

enum class Act { Drop, Type };

} // namespace

Q_DECLARE_METATYPE(Act)

class TestBackdropHostile : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void nothingShownHoldsTheTutor_data();
    void nothingShownHoldsTheTutor();
    void noHelperHoldsTheTutor_data();
    void noHelperHoldsTheTutor();
    void aHelperThatDoesNotReadIsEnded_data();
    void aHelperThatDoesNotReadIsEnded();

private:
    // The shared tutor, shown with its Drag and Drop window and its options open.
    korvelin &tutor();
    Ui_korvelin &ui() { return kvtest::formOf(tutor()); }
    // Types address into the address line and presses GO, as the learner does.
    void go(const QString &address);
    // Drags urls in from outside the window, moves them over the backdrop and drops them there.
    void drop(const QList<QUrl> &urls);
    // GO with an empty address, until the backdrop shows nothing and the helper has
    // caught up with it.
    void blank();
    // Ends the running helper and has the next start run script, in mode.
    void startNextAs(const char *script, const QString &mode);
    void startNextAsTheRealHelper();
    // A click on a keyboard colour swatch, answered at once; false when it is not.
    bool clickAnswered();
    // Does act and watches the tutor for a few seconds: the bounds it broke, each named.
    QStringList watch(const std::function<void()> &act, qint64 maxGrowthKB);
    QString fill(QString pattern) const;

    QTemporaryDir m_dir;
    QStringList m_links; // to one GIF that is refused only at its end
    std::unique_ptr<kvtest::LoopbackServer> m_server;
    Watchdog m_watchdog;
    std::unique_ptr<kvtest::StallMeter> m_stall;
    bool m_red = false;
    // A fake helper stands in for the real one: it answers no load.
    bool m_fakeHelper = false;
    QString m_realHelper;
};

void TestBackdropHostile::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_server = std::make_unique<kvtest::LoopbackServer>();
    QVERIFY(m_server->isListening());
    kvtest::LoopbackServer &s = *m_server;
    const auto file = [this](const QString &name) { return m_dir.filePath(name); };
    const QString server = m_server->address();
    const QByteArray html = "text/html";

    const QByteArray hugePng = blackPng(20000, 20000);
    const QByteArray bigPng = blackPng(3000, 3000);
    QVERIFY(hugePng.size() < 1024 * 1024);
    QCOMPARE(iconCutShort().size(), 62);
    QVERIFY(lyingGif().size() < 5000);
    // The hand-made pictures decode as meant.
    const QImage runs = QImage::fromData(gifStart(300, 200) + gifFrame(300, 200, 300 * 200) + ';');
    QCOMPARE(runs.size(), QSize(300, 200));
    QCOMPARE(runs.pixelColor(299, 199), QColor(Qt::red));
    const QImage black = QImage::fromData(blackPng(40, 30));
    QCOMPARE(black.size(), QSize(40, 30));
    QCOMPARE(black.pixelColor(39, 29), QColor(Qt::black));
    QCOMPARE(QImage::fromData(iconBadChecksum()), QImage());
    QVERIFY(animatedGif(5656, 5656, 100).size() < 40000);
    QVERIFY(writeFile(file("cut.ico"), iconCutShort()));
    QVERIFY(writeFile(file("checksum.ico"), iconBadChecksum()));
    QVERIFY(writeFile(file("lying.gif"), lyingGif()));
    QVERIFY(writeFile(file("animated.gif"), animatedGif(5656, 5656, 100)));
    QVERIFY(writeFile(file("huge.png"), hugePng));
    QVERIFY(writeFile(file("small.png"), blackPng(40, 30)));
    QCOMPARE(emptyBmp(5600, 5600).size(), 64);
    QCOMPARE(QImage::fromData(emptyBmp(30, 20)).size(), QSize(30, 20));
    QVERIFY(writeFile(file("empty.bmp"), emptyBmp(5600, 5600)));
    QVERIFY(writeFile(file("zero.html"), "<html><body><p>zero</p><img src='file:///dev/zero'>"
                                         "<iframe src='file:///dev/zero'></iframe></body></html>"));
    QVERIFY(writePaddedJpeg(file("padded.jpg"), kv::kMaxPictureBytes - 1024 * 1024));
    QCOMPARE(QImageReader(file("padded.jpg")).size(), QSize(40, 30));
    QVERIFY(writeFile(file("tables.html"), nestedTables(10000)));
    QVERIFY(writeFile(file("laughs.svg"), billionLaughs("svg") + "<svg xmlns='http://www.w3.org/2000/svg'>"
                                                                 "<text>&lol10;</text></svg>"));
    QVERIFY(writeFile(file("all.html"), allSubresources(server, false)));
    QVERIFY(writeFile(file("all.xhtml"), allSubresources(server, true)));
    QVERIFY(writeFile(file("other.css"), "@import url(" + server.toUtf8() +
                                             "/sub/import-from-local-css);\n"
                                             "html { background-image: url(" +
                                             server.toUtf8() + "/sub/from-local-css); }"));
    QVERIFY(writeFile(file("other.html"),
                      "<html><body><img src='" + server.toUtf8() + "/sub/from-local-frame'></body></html>"));
    QVERIFY(writeFile(file("hugepage.html"), "<html><body><img src='huge.png' width='100' height='100'>"
                                             "</body></html>"));
    QVERIFY(writeFile(file("pipes.html"), "<html><body><p>pipes</p><img src='pipe.png'>"
                                          "<link rel='stylesheet' href='pipe.css'><iframe src='pipe.html'>"
                                          "</iframe></body></html>"));
    QStringList pipes;
    for (const char *name : {"pipe.png", "pipe.html", "pipe.css"}) {
        pipes << file(name);
        QVERIFY(::mkfifo(QFile::encodeName(file(name)).constData(), 0600) == 0);
    }

    s.page("/cut.ico", "image/x-icon", iconCutShort());
    s.page("/checksum.ico", "image/x-icon", iconBadChecksum());
    s.page("/icon.html", html, "<html><body><img src='/cut.ico'><img src='/checksum.ico'></body></html>");
    s.page("/tables.html", html, nestedTables(10000));
    s.page("/lying.gif", "image/gif", lyingGif());
    s.page("/lying.html", html, "<html><body><img src='/lying.gif' width='100' height='100'></body></html>");
    s.page("/animated.gif", "image/gif", animatedGif(5656, 5656, 100));
    s.page("/animated.html", html,
           "<html><body><img src='/animated.gif' width='100' height='100'></body></html>");
    s.page("/huge.png", "image/png", hugePng);
    s.page("/huge.html", html, "<html><body><img src='/huge.png' width='100' height='100'></body></html>");
    s.page("/big.png", "image/png", bigPng);
    QByteArray copies = "<html><body>";
    for (int i = 0; i < 1000; ++i)
        copies += "<img src='/big.png?" + QByteArray::number(i) + "' width='8' height='8'>";
    s.page("/copies.html", html, copies + "</body></html>");
    s.page("/blur.html", html,
           "<html><body><div style='width: 30000px; height: 30000px; background: red; "
           "-webkit-filter: blur(40px); filter: blur(40px); box-shadow: 0 0 300px 300px blue'></div>"
           "</body></html>");
    kvtest::LoopbackServer::Reply bomb;
    bomb.type = html;
    bomb.encoding = "gzip";
    bomb.body = kvtest::LoopbackServer::gzipZeros(qint64(4) << 30);
    QVERIFY(bomb.body.size() < 8 * 1024 * 1024);
    s.serve("/gzip.html", bomb);
    kvtest::LoopbackServer::Reply endless;
    endless.type = html;
    endless.body = "<p>and on and on and on</p>\n";
    endless.streamMs = kCaseMs;
    s.serve("/endless.html", endless);
    kvtest::LoopbackServer::Reply text;
    text.type = "text/plain";
    text.body = "all work and no play makes a long page\n";
    text.length = 200 * 1024 * 1024;
    s.serve("/long.txt", text);
    kvtest::LoopbackServer::Reply drip;
    drip.type = html;
    drip.body = "<html><body>" + QByteArray("<p>drop by drop</p>").repeated(100) + "</body></html>";
    drip.dripMs = 50;
    s.serve("/drip.html", drip);
    s.redirect("/loop-a", "/loop-b");
    s.redirect("/loop-b", "/loop-a");
    s.redirect("/to-pipe", QUrl::fromLocalFile(file("pipe.html")).toEncoded());
    s.redirect("/to-huge", QUrl::fromLocalFile(file("huge.png")).toEncoded());
    s.page("/laughs.xhtml", "application/xhtml+xml",
           billionLaughs("html") + "<html xmlns='http://www.w3.org/1999/xhtml'><body><p>&lol10;</p>"
                                   "</body></html>");
    s.page("/laughs.svg", "image/svg+xml",
           billionLaughs("svg") + "<svg xmlns='http://www.w3.org/2000/svg'><text>&lol10;</text></svg>");

    // Pages that move on their own, pictures as data: addresses, a reply that announces
    // more than any page may be, and drags of GIFs that cost work to judge.
    const QByteArray refresh = "<html><head><meta http-equiv='refresh' content='0'></head>"
                               "<body><p>again</p></body></html>";
    s.page("/refresh.html", html, refresh);
    QVERIFY(writeFile(file("refresh.html"), refresh));
    kvtest::LoopbackServer::Reply longMove;
    longMove.type = html;
    longMove.lead = "<html><head><meta http-equiv='refresh' content='0;url=/long/";
    longMove.body = "a";
    longMove.length = 6 * 1024 * 1024;
    longMove.tail = "'></head><body><p>moving</p></body></html>";
    s.serve("/refresh-long.html", longMove);
    s.page("/data.html", html, dataPicturePage());
    QVERIFY(writeFile(file("data.html"), dataPicturePage()));
    kvtest::LoopbackServer::Reply announced;
    announced.type = html;
    announced.body = "<p>and on</p>\n";
    announced.length = qint64(10) << 30;
    s.serve("/10gb.html", announced);
    // Each third sub-block lands a byte past a reader's 512-byte window. Both GIFs are as
    // large as a dropped picture may be.
    QVERIFY(writeLongGif(file("blocks.gif"), kFrameStart, subBlocks({254, 255, 1}), kv::kMaxPictureBytes));
    QVERIFY(writeLongGif(file("extensions.gif"), {}, QByteArray("!\xfe\0", 3), kv::kMaxPictureBytes));
    QVERIFY(writeLongGif(file("unending.gif"), kFrameStart, subBlocks({255}), qint64(24) << 20));
    for (int i = 0; i < 70; ++i) {
        const QString link = file(QString("unending-%1.gif").arg(i));
        QVERIFY(QFile::link(file("unending.gif"), link));
        m_links << QUrl::fromLocalFile(link).toString();
    }

    m_watchdog.start(m_dir.path(), pipes);
    m_stall = std::make_unique<kvtest::StallMeter>();
    m_stall->onBeat([this] { m_watchdog.beat(); });
}

void TestBackdropHostile::cleanupTestCase()
{
    m_stall.reset();
    m_watchdog.stop();
}

void TestBackdropHostile::nothingShownHoldsTheTutor_data()
{
    QTest::addColumn<Act>("act");
    QTest::addColumn<QString>("what");
    QTest::addColumn<qint64>("maxGrowthKB");
    const Act drop = Act::Drop, type = Act::Type;
    QTest::newRow("62-byte icon, PNG cut short, dropped") << drop << "{dir}/cut.ico" << kMaxGrowthKB;
    QTest::newRow("62-byte icon, PNG cut short, typed") << type << "{dir}/cut.ico" << kMaxGrowthKB;
    QTest::newRow("icon with a bad PNG checksum, dropped") << drop << "{dir}/checksum.ico" << kMaxGrowthKB;
    QTest::newRow("icons in a web page") << type << "{server}/icon.html" << kMaxGrowthKB;
    QTest::newRow("10000 nested tables, web page") << type << "{server}/tables.html" << kMaxGrowthKB;
    QTest::newRow("10000 nested tables, typed local page") << type << "{dir}/tables.html" << kMaxGrowthKB;
    QTest::newRow("lying GIF, dropped") << drop << "{dir}/lying.gif" << kMaxGrowthKB;
    QTest::newRow("lying GIF, typed") << type << "{dir}/lying.gif" << kMaxGrowthKB;
    QTest::newRow("lying GIF in a web page") << type << "{server}/lying.html" << kMaxGrowthKB;
    QTest::newRow("animated GIF, dropped") << drop << "{dir}/animated.gif" << kMaxGrowthKB;
    QTest::newRow("animated GIF in a web page") << type << "{server}/animated.html" << kMaxGrowthKB;
    QTest::newRow("20000 x 20000 PNG, typed web address") << type << "{server}/huge.png" << kMaxGrowthKB;
    QTest::newRow("20000 x 20000 PNG, typed local address") << type << "{dir}/huge.png" << kMaxGrowthKB;
    QTest::newRow("20000 x 20000 PNG at 100 x 100 in a web page")
        << type << "{server}/huge.html" << kMaxGrowthKB;
    QTest::newRow("20000 x 20000 PNG at 100 x 100 in a local page")
        << type << "{dir}/hugepage.html" << kMaxGrowthKB;
    QTest::newRow("named pipe, typed") << type << "{dir}/pipe.html" << kMaxGrowthKB;
    QTest::newRow("named pipe, dropped") << drop << "{dir}/pipe.png" << kMaxGrowthKB;
    QTest::newRow("JPEG of comments a MiB under the size limit, dropped")
        << drop << "{dir}/padded.jpg" << kMaxGrowthKB;
    QTest::newRow("64-byte BMP of 5600 x 5600, dropped") << drop << "{dir}/empty.bmp" << kMaxGrowthKB;
    QTest::newRow("device file, typed") << type << "file:///dev/zero" << kMaxGrowthKB;
    QTest::newRow("device file in a local page") << type << "{dir}/zero.html" << kMaxGrowthKB;
    QTest::newRow("named pipes in a local page") << type << "{dir}/pipes.html" << kMaxGrowthKB;
    QTest::newRow("every kind of subresource, local page") << type << "{dir}/all.html" << kMaxGrowthKB;
    QTest::newRow("every kind of subresource, local XHTML page") << type << "{dir}/all.xhtml" << kMaxGrowthKB;
    QTest::newRow("gzip reply inflating to 4 GB") << type << "{server}/gzip.html" << kMaxGrowthKB;
    QTest::newRow("endless page") << type << "{server}/endless.html" << kMaxGrowthKB;
    QTest::newRow("200 MB text page") << type << "{server}/long.txt" << kMaxGrowthKB;
    QTest::newRow("page that drips") << type << "{server}/drip.html" << kMaxGrowthKB;
    QTest::newRow("redirect loop") << type << "{server}/loop-a" << kMaxGrowthKB;
    QTest::newRow("redirect to a named pipe") << type << "{server}/to-pipe" << kMaxGrowthKB;
    QTest::newRow("redirect to the 20000 x 20000 PNG") << type << "{server}/to-huge" << kMaxGrowthKB;
    QTest::newRow("entity expansion, XHTML web page") << type << "{server}/laughs.xhtml" << kMaxGrowthKB;
    QTest::newRow("entity expansion, SVG web page") << type << "{server}/laughs.svg" << kMaxGrowthKB;
    QTest::newRow("entity expansion, typed local SVG") << type << "{dir}/laughs.svg" << kMaxGrowthKB;
    QTest::newRow("1000 copies of a 3000 x 3000 picture") << type << "{server}/copies.html" << kMaxGrowthKB;
    QTest::newRow("blurred 30000 x 30000 box") << type << "{server}/blur.html" << kMaxGrowthKB;

    // Cases whose every part the tutor bounds itself: the tighter bound.
    const qint64 tight = kMaxTightGrowthKB;
    QTest::newRow("refresh to a 6 MB address, web page") << type << "{server}/refresh-long.html" << tight;
    QTest::newRow("web page that refreshes itself") << type << "{server}/refresh.html" << tight;
    QTest::newRow("local page that refreshes itself") << type << "{dir}/refresh.html" << tight;
    QTest::newRow("6000 x 6000 data: PNG, web page") << type << "{server}/data.html" << tight;
    QTest::newRow("6000 x 6000 data: PNG, local page") << type << "{dir}/data.html" << tight;
    QTest::newRow("reply announcing 10 GB") << type << "{server}/10gb.html" << tight;
    QTest::newRow("GIF at the size limit of sub-blocks just past each read, dropped")
        << drop << "{dir}/blocks.gif" << tight;
    QTest::newRow("GIF of a million empty extensions, dropped") << drop << "{dir}/extensions.gif" << tight;
    QTest::newRow("70 links to a GIF refused at its end, dropped") << drop << "{links}" << tight;
}

// Whatever is dropped, typed or shown, the tutor goes on: no stop of its event loop
// longer than a second, clicks answered, its memory bounded, and a local page reaches
// nothing but itself.
void TestBackdropHostile::nothingShownHoldsTheTutor()
{
    QFETCH(Act, act);
    QFETCH(QString, what);
    QFETCH(qint64, maxGrowthKB);
    const QString address = fill(what);
    const bool local = QUrl(address).isLocalFile();
    blank();
    if (QTest::currentTestFailed())
        return;
    const int requestsBefore = m_server->requests().size();
    QStringList broken = watch(
        [&] {
            if (act == Act::Drop)
                drop(QUrl::fromStringList(address.split(' ')));
            else
                go(address);
        },
        maxGrowthKB);
    const QStringList asked = m_server->targets(requestsBefore);
    if (local && !asked.isEmpty())
        broken << "a local page asked the server for " + asked.join(' ');
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join("; ")));
}

void TestBackdropHostile::noHelperHoldsTheTutor_data()
{
    QTest::addColumn<QString>("mode");
    // What the tutor says when it ends the helper: a flood is ended by whichever of its
    // two bounds it passes first.
    QTest::addColumn<QStringList>("why");
    QTest::newRow("flood of 15-byte messages through a 1 MiB pipe")
        << "flood"
        << QStringList{"sent more than 20000 messages in a second", "sent more than the tutor can take in"};
    QTest::newRow("state with a 60 MB address")
        << "address" << QStringList{"sent a malformed message (kind 2, 62914606 bytes)"};
    QTest::newRow("state with a title of 30 million characters")
        << "title" << QStringList{"sent a malformed message (kind 2, 60000044 bytes)"};
    QTest::newRow("64 MiB frame") << "frame"
                                  << QStringList{"sent a malformed message (kind 1, 67108897 bytes)"};
}

// A helper that sends more than any view needs is ended: the tutor neither buffers it
// nor stops for it.
void TestBackdropHostile::noHelperHoldsTheTutor()
{
    QFETCH(QString, mode);
    QFETCH(QStringList, why);
    auto *module = kvtest::remoteModule();
    QVERIFY(module);
    startNextAs(kFakeHelper, mode);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy ended(module, &kv::RemoteWebModule::helperEnded);
    QStringList broken = watch([this] { go("about:blank"); }, kMaxTightGrowthKB);
    startNextAsTheRealHelper();
    if (ended.isEmpty())
        broken << "the helper was kept";
    else if (std::none_of(why.cbegin(), why.cend(), [&](const QString &reason) {
                 return ended.at(0).at(0).toString().contains(reason);
             }))
        broken << "the helper was ended for another reason: " + ended.at(0).at(0).toString();
    if (const qint64 pid = module->helperPid())
        ::kill(pid_t(pid), SIGKILL);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join("; ")));
}

void TestBackdropHostile::aHelperThatDoesNotReadIsEnded_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("movesMB");
    QTest::addColumn<QString>("why");
    QTest::newRow("guesses its pongs") << "guess" << 0 << "sent a malformed message (kind 4, 9 bytes)";
    QTest::newRow("answers nothing while the moves over the backdrop pile up")
        << "silent" << 12 << "did not read what it was sent (4 MiB waiting)";
}

// A helper that does not read what it is sent cannot answer a ping, whose challenge it
// would have to read, and what waits for it is bounded: the tutor ends it, with one
// line, before its own memory grows 10 MB. The moves are the learner's, over the
// backdrop, faster than a hand moves: a megabyte of them every 50 ms.
void TestBackdropHostile::aHelperThatDoesNotReadIsEnded()
{
    QFETCH(QString, mode);
    QFETCH(int, movesMB);
    QFETCH(QString, why);
    auto *module = kvtest::remoteModule();
    QVERIFY(module);
    startNextAs(kDeafHelper, mode);
    if (QTest::currentTestFailed())
        return;
    QSignalSpy ended(module, &kv::RemoteWebModule::helperEnded);
    kv::RemoteWebView *view = kvtest::webView(ui().webView);
    QVERIFY(view);
    int pushedMB = 0;
    QTimer pusher;
    pusher.setInterval(50);
    connect(&pusher, &QTimer::timeout, this, [&] {
        if (++pushedMB > movesMB)
            return pusher.stop();
        for (int i = 0; i < 1024 * 1024 / 33; ++i) {
            QMouseEvent move(QEvent::MouseMove, QPointF(i % 900, 100), Qt::NoButton, Qt::NoButton,
                             Qt::NoModifier);
            QCoreApplication::sendEvent(view, &move);
        }
    });
    QStringList broken = watch(
        [&] {
            go("about:blank");
            pusher.start();
        },
        10 * 1024);
    startNextAsTheRealHelper();
    const QStringList said{"korvelin: the web backdrop's helper " + why +
                           "; the backdrop is blank until the next GO or drop"};
    QStringList lines;
    for (const QList<QVariant> &line : qAsConst(ended))
        lines << line.at(0).toString();
    if (lines != said)
        broken << "the tutor said " + (lines.isEmpty() ? QString("nothing") : lines.join(" / "));
    if (const qint64 pid = module->helperPid())
        ::kill(pid_t(pid), SIGKILL);
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join("; ")));
}

QStringList TestBackdropHostile::watch(const std::function<void()> &act, qint64 maxGrowthKB)
{
    m_watchdog.startCase(QTest::currentDataTag());
    m_stall->restart();
    QElapsedTimer clock;
    clock.start();
    int clicks = 0, answered = 0;
    act();
    while (clock.elapsed() < kCaseMs) {
        QTest::qWait(250);
        ++clicks;
        answered += clickAnswered();
    }
    blank();
    const qint64 gap = m_stall->longestMs();
    const qint64 growth = m_watchdog.growthKB();
    ++clicks;
    answered += clickAnswered();

    // Every bound a case breaks is named, not only the first.
    QStringList broken;
    if (gap > kMaxStallMs)
        broken << QString("the event loop stopped for %1 ms of its own (%2 ms on the clock)")
                      .arg(gap)
                      .arg(m_stall->longestWallMs());
    if (answered != clicks)
        broken << QString("%1 of %2 clicks were answered").arg(answered).arg(clicks);
    if (growth >= maxGrowthKB)
        broken << QString("resident memory grew by %1 MB").arg(growth / 1024);
    if (!tutor().isVisible())
        broken << "the window is gone";
    if (qEnvironmentVariableIsSet("KORVELIN_HOSTILE_FIGURES"))
        std::fprintf(stderr, "figures: %s: stall %lld ms (%lld on the clock), peak growth %lld MB\n",
                     QTest::currentDataTag(), static_cast<long long>(gap),
                     static_cast<long long>(m_stall->longestWallMs()), static_cast<long long>(growth / 1024));
    return broken;
}

korvelin &TestBackdropHostile::tutor()
{
    korvelin &w = kvtest::windowWithDragAndDrop();
    // The keyboard colour swatches answer the clicks that show the tutor alive.
    if (!kvtest::formOf(w).kboardColor3->isVisible())
        kvtest::clickAt(kvtest::window(), kvtest::formOf(w).options);
    return w;
}

void TestBackdropHostile::go(const QString &typed)
{
    kvtest::go(tutor(), typed);
}

void TestBackdropHostile::drop(const QList<QUrl> &urls)
{
    QWindow *win = tutor().windowHandle();
    QMimeData mime;
    mime.setUrls(urls);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QDragEnterEvent enter(kDropGap, actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win, &enter);
    // A hand moves on a little before it lets go: every move asks the backdrop again.
    for (int step = 1; step <= 3; ++step) {
        QDragMoveEvent move(kDropGap + QPoint(4 * step, 0), actions, &mime, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(win, &move);
    }
    QDropEvent dropped(kDropGap + QPoint(12, 0), actions, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(win, &dropped);
}

void TestBackdropHostile::startNextAs(const char *script, const QString &mode)
{
    auto *module = kvtest::remoteModule();
    QVERIFY(module);
    const QString fake = m_dir.filePath("fake-" + mode);
    QVERIFY(writeFile(fake, kvtest::kFakeHelperPython + QByteArray(script).replace("@MODE@", mode.toUtf8())));
    QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::ExeOwner));
    blank();
    if (const qint64 pid = module->helperPid()) {
        ::kill(pid_t(pid), SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(module->helperPid(), qint64(0), 10000);
    }
    m_realHelper = module->program();
    module->setProgram(fake);
    // A fake answers no load: blank() then waits for nothing it would send.
    m_fakeHelper = true;
}

void TestBackdropHostile::startNextAsTheRealHelper()
{
    if (auto *module = kvtest::remoteModule(); module && m_fakeHelper)
        module->setProgram(m_realHelper);
    m_fakeHelper = false;
}

void TestBackdropHostile::blank()
{
    go(QString());
    kv::WebModule *web = kv::webModule();
    QVERIFY(web);
    const auto empty = [&] {
        const QUrl url = web->url(ui().webView);
        return url.isEmpty() || url == QUrl("about:blank");
    };
    QTRY_VERIFY_WITH_TIMEOUT(empty(), 5000);
    if (!m_fakeHelper)
        QVERIFY(kvtest::helperCaughtUp());
}

bool TestBackdropHostile::clickAnswered()
{
    m_red = !m_red;
    QLabel *swatch = m_red ? ui().kboardColor3 : ui().kboardColor2;
    if (tutor().childAt(swatch->mapTo(&tutor(), swatch->rect().center())) != swatch)
        return false;
    kvtest::clickAt(kvtest::window(), swatch);
    return ui().imgBack->styleSheet() ==
           QLatin1String(m_red ? "background-color: red;" : "background-color: rgb(37, 0, 56);");
}

QString TestBackdropHostile::fill(QString pattern) const
{
    return kvtest::addressOf(pattern.replace("{links}", m_links.join(' ')), m_server->address(),
                             m_dir.path());
}

KV_TEST_MAIN(TestBackdropHostile)
#include "test_backdrop_hostile.moc"
