#pragma once
// The messages between the tutor and its web helper (korvelin-web), the process that
// runs the web engine. Each message is a 32-bit length (big-endian) followed by that
// many bytes: a QDataStream holding the kind and its fields, in the order listed.
//
// The tutor trusts nothing the helper sends: every length, view, size and rectangle is
// checked (messagedecoder.cpp), and a helper that sends anything else is ended.
#include <QByteArray>
#include <QDataStream>
#include <QSize>
#include <QUrl>
#include <QtGlobal>
#include <functional>
#include <limits>

namespace kv::webproto
{

// The stream version both sides write.
constexpr int kStreamVersion = QDataStream::Qt_5_15;

// A view is at most kMaxViewSide square (the backdrop is 928 x 298).
constexpr int kMaxViewSide = 4096;

// The longest address either side takes (in bytes, encoded) and the longest title (in
// characters): the helper cuts what it reports to these, and a page never moves past
// the address; the tutor ends a helper that sends more.
constexpr int kMaxAddress = 8 * 1024;
constexpr int kMaxTitle = 1024;

// The helper tells the tutor of each view at most this many times a second, in one go:
// the view's state as it is then, that a load finished, and a frame of what changed.
// However fast a page reloads or animates, a view costs the tutor no more than that.
constexpr int kTicksPerSecond = 25;

// The size a view is rendered at, whatever size it was asked for.
inline QSize viewSize(QSize asked)
{
    return asked.boundedTo(QSize(kMaxViewSide, kMaxViewSide)).expandedTo(QSize(0, 0));
}

// The addresses both sides let a view move to, besides local files.
inline bool isBlank(const QUrl &url)
{
    return url.isEmpty() || url == QUrl(QStringLiteral("about:blank"));
}
inline bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}
// The same local file, however the engine spells its address.
inline bool sameFile(const QUrl &a, const QUrl &b)
{
    return a.isLocalFile() && b.isLocalFile() &&
           a.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment | QUrl::RemoveQuery) ==
               b.adjusted(QUrl::NormalizePathSegments | QUrl::RemoveFragment | QUrl::RemoveQuery);
}

// Local files reach the helper as bytes, read by the tutor: the helper asks (ReadFile)
// for a file one of its views needs, and the tutor answers with chunks of at most
// kFileChunkBytes and an end (FileChunk, FileEnd), or with the end alone when the file
// is not one it asked that view to load, or not a regular file within the picture
// limit. At most kMaxFileReads are asked for at once; more are refused. When the engine
// no longer wants a file it asked for, the helper says so (ReadFileCancel) and the tutor
// stops sending it; chunks already on their way are dropped, and a cancel of a request
// that already ended, or was never made, changes nothing.
constexpr int kFileChunkBytes = 256 * 1024;
constexpr int kMaxFileReads = 4;

// Every load the tutor asks of a view (Load, Back, Forward, the blank page) has a number
// of the tutor's, above every one it gave before; each report of the helper's that ends or
// describes a load (State, Loaded) carries the number of the tutor's load it is about, the
// latest the helper had been asked for that view when the page began what it reports (0
// before any). A page's own moves (a link, a refresh) carry the number of the load they
// came from. So a report of a load the tutor has since replaced is known as such.
enum class ToHelper : quint8 {
    Create = 1, // qint32 view, QSize size, bool visible
    Resize,     // qint32 view, QSize size
    Visible,    // qint32 view, bool visible
    Load,       // qint32 view, quint32 load, QUrl url (empty: blank the view)
    Back,       // qint32 view, quint32 load
    Forward,    // qint32 view, quint32 load
    Mouse, // qint32 view, qint32 QEvent::Type, QPoint pos, qint32 button, qint32 buttons, qint32 modifiers
    Wheel, // qint32 view, QPoint pos, QPoint angleDelta, qint32 buttons, qint32 modifiers
    // A value drawn afresh for each ping: only a helper that reads what it is sent can
    // echo it in its pong.
    Ping,      // quint64 challenge
    Destroy,   // qint32 view
    FileChunk, // quint32 request, QByteArray bytes (the next of the file's)
    FileEnd,   // quint32 request, bool ok (false: refused; nothing sent is to be used)
    // The answers to a Fetch, in this order: the head once, the body in chunks, the end.
    // A fetch refused or failed before its head gets the end alone.
    FetchHead, // quint32 request, qint32 status, QByteArray reason, QByteArray headers ("Name: value\r\n"
               // each)
    FetchData, // quint32 request, QByteArray bytes (the next of the body's)
    FetchEnd,  // quint32 request, qint32 error (a QNetworkReply::NetworkError; 0 when it ended well)
};

enum class ToTutor : quint8 {
    Frame = 1, // qint32 view, QSize size, QRect rect, QByteArray ARGB32 premultiplied pixels of rect
    State,     // qint32 view, quint32 load, QUrl url, QString title, qint32 history count, qint32 index
    Loaded,    // qint32 view, quint32 load, bool ok, quint8 LoadFailure (None when ok)
    Pong,      // quint64 challenge of the ping it answers
    // Once, first: the mechanisms the helper could not confine itself with
    // (ConfinementGap bits; 0 when it is wholly confined).
    Confinement,    // quint32 gaps
    ReadFile,       // qint32 view, quint32 request, QUrl url
    ReadFileCancel, // quint32 request
    // A web request for the tutor to make (fetch): the helper holds no socket.
    Fetch, // qint32 view, quint32 request, quint8 FetchMethod, QUrl url, QByteArray headers, QByteArray body
    FetchCancel, // quint32 request
    // The helper's main thread took this many bytes of FetchData: the tutor sends more
    // only while what it sent and was not taken stays within kMaxFetchWaiting.
    FetchTaken, // quint32 bytes
};

// The helper's web requests (http and https only) are made by the tutor (Fetch), which
// answers each with FetchHead, FetchData and FetchEnd. Redirects are not followed: a 3xx
// comes back as it is, and the engine asks for its target through the gate again. The
// bounds hold on both sides: the helper keeps what it asks past them waiting, and the
// tutor refuses (a FetchEnd alone) what passes them, and ends a helper that keeps asking.
enum class FetchMethod : quint8 { Get = 0, Head, Post };
constexpr quint8 kLastFetchMethod = quint8(FetchMethod::Post);
// Fetches under way at once, in all and to one host (as the host is spelled).
constexpr int kMaxFetches = 64;
constexpr int kMaxFetchesPerHost = 6;
// The request's headers, all together, and a form's body: a POST with more is refused.
constexpr int kMaxFetchHeaders = 16 * 1024;
constexpr int kMaxFetchBody = 64 * 1024;
// A reply's headers as the tutor hands them over: past this, the rest are left out.
constexpr int kMaxFetchReplyHeaders = 64 * 1024;
// A chunk of a reply's body.
constexpr int kFetchChunkBytes = 256 * 1024;
// What the tutor sends of replies that the helper's main thread has not taken.
constexpr qint64 kMaxFetchWaiting = 1024 * 1024;
// Fetches refused past the bounds before the helper is ended: a helper that keeps
// asking for more than it may is no engine's.
constexpr int kMaxFetchRefusals = 64;

// Why a load did not show its page, as far as the helper knows: the tutor says it to the
// learner in its own words, never in the page's or the helper's.
enum class LoadFailure : quint8 {
    None = 0,       // it showed, or another load took its place
    NoAnswer,       // no answer from the network: no server, no such host, no connection
    TooLarge,       // a reply or document past its size limit
    NotShown,       // a file or reply of a kind the backdrop does not show
    PictureRefused, // a picture past the pixel limit, or damaged
    FileRefused,    // the tutor did not hand the local file over (it knows why)
    Failed,         // any other reason
};
constexpr quint8 kLastLoadFailure = quint8(LoadFailure::Failed);

enum ConfinementGap : quint32 {
    NoNewPrivilegesGap = 1, // without it neither of the others applies
    SeccompGap = 2,
    LandlockGap = 4, // the kernel has no Landlock, or it is turned off
};
constexpr quint32 kAllConfinementGaps = NoNewPrivilegesGap | SeccompGap | LandlockGap;

// How the helper ends when it cannot go on, for the tutor to say in its own words.
constexpr int kExitMemoryCap = 3; // it reached its address-space cap
constexpr int kExitNoThread = 4;  // it could not start a thread: its user's tasks are at their limit

// Bytes written as a QByteArray would be, without being one first: a frame's pixels
// go from the picture into the message in one copy.
struct Block {
    const char *data;
    quint32 size;
};
inline QDataStream &operator<<(QDataStream &out, const Block &block)
{
    out << block.size;
    out.writeRawData(block.data, int(block.size));
    return out;
}

// A message's bytes with the length in front.
template <typename Kind, typename... Fields> QByteArray message(Kind kind, const Fields &...fields)
{
    QByteArray framed;
    {
        QDataStream out(&framed, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << quint32(0) << quint8(kind);
        (out << ... << fields);
    }
    const quint32 length = quint32(framed.size() - 4);
    for (int i = 0; i < 4; ++i)
        framed[i] = char(length >> (24 - 8 * i));
    return framed;
}

// A message's body, without its length: bytes of the reader's, valid until it is
// given more.
struct Body {
    const char *data = nullptr;
    int size = 0;
};

// Cuts the bytes of a stream into messages in time linear in the bytes: a message taken
// only moves an offset, and what is left is moved to the front once per read. Each
// message's length is judged by its kind as soon as the kind is known, before its body
// is buffered.
class MessageReader
{
public:
    enum class Next { Message, Incomplete, Malformed };
    // The longest body a message of a kind may have (its kind byte included); 0 for a
    // kind there is none of.
    using Bound = std::function<quint32(quint8 kind)>;

    explicit MessageReader(Bound bound) : m_bound(std::move(bound)) {}

    // Appends what read(to, max) writes, at most max bytes, and returns what read
    // returns: how many bytes it wrote, or a negative number when none.
    template <typename Read> qint64 fill(qint64 max, Read read)
    {
        compact();
        max = qMin<qint64>(max, std::numeric_limits<int>::max() - m_buffer.size());
        if (max <= 0)
            return 0;
        const int at = m_buffer.size();
        m_buffer.resize(at + int(max));
        const qint64 n = read(m_buffer.data() + at, max);
        m_buffer.resize(at + int(qBound<qint64>(0, n, max)));
        return n;
    }
    void append(const char *data, int size);
    Next next(Body &body);
    // Whether next() has a message or a verdict to give without more bytes.
    bool ready() const;
    // Bytes read and not yet taken as messages.
    int pending() const { return m_buffer.size() - m_offset; }
    // The kind and length of the message found malformed (kind 0 when it had none).
    quint8 badKind() const { return m_badKind; }
    quint32 badLength() const { return m_badLength; }
    // How many bytes were moved to the front so far: at most one partial message's
    // worth per read.
    qint64 moved() const { return m_moved; }
    void clear();

private:
    Next peek(quint32 &length) const;
    void compact();

    Bound m_bound;
    QByteArray m_buffer;
    int m_offset = 0;
    qint64 m_moved = 0;
    quint8 m_badKind = 0;
    quint32 m_badLength = 0;
};

} // namespace kv::webproto
