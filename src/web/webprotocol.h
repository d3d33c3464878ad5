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

namespace kv::webproto
{

// The stream version both sides write.
constexpr int kStreamVersion = QDataStream::Qt_5_15;

// No message is longer: the largest is a frame of a whole view (928 x 298 x 4 bytes for
// the backdrop); a view is at most kMaxViewSide square.
constexpr int kMaxViewSide = 4096;
constexpr quint32 kMaxMessage = 4 * kMaxViewSide * kMaxViewSide + 4096;

// The longest address either side takes: the helper cuts what it reports there, and a
// page never moves past it.
constexpr int kMaxAddress = 8 * 1024;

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

enum class ToHelper : quint8 {
    Create = 1, // qint32 view, QSize size, bool visible
    Resize,     // qint32 view, QSize size
    Visible,    // qint32 view, bool visible
    Load,       // qint32 view, QUrl url (empty: blank the view)
    Back,       // qint32 view
    Forward,    // qint32 view
    Mouse,   // qint32 view, qint32 QEvent::Type, QPoint pos, qint32 button, qint32 buttons, qint32 modifiers
    Wheel,   // qint32 view, QPoint pos, QPoint angleDelta, qint32 buttons, qint32 modifiers
    Ping,    // quint32 sequence
    Destroy, // qint32 view
};

enum class ToTutor : quint8 {
    Frame = 1, // qint32 view, QSize size, QRect rect, QByteArray ARGB32 premultiplied pixels of rect
    State,     // qint32 view, QUrl url, QString title, qint32 history count, qint32 current index
    Loaded,    // qint32 view, bool ok
    Pong,      // quint32 sequence
};

// A message's bytes with the length in front.
template <typename Kind, typename... Fields> QByteArray message(Kind kind, const Fields &...fields)
{
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setVersion(kStreamVersion);
        out << quint8(kind);
        (out << ... << fields);
    }
    QByteArray framed;
    QDataStream head(&framed, QIODevice::WriteOnly);
    head << quint32(body.size());
    return framed + body;
}

// Takes the next whole message off the front of buffer into body. False while the
// message is incomplete; tooLong is set (and nothing taken) when its length passes max.
inline bool nextMessage(QByteArray &buffer, QByteArray &body, quint32 max, bool &tooLong)
{
    tooLong = false;
    if (buffer.size() < 4)
        return false;
    const auto *p = reinterpret_cast<const uchar *>(buffer.constData());
    const quint32 length = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
    if (length > max) {
        tooLong = true;
        return false;
    }
    if (quint32(buffer.size()) - 4 < length)
        return false;
    body = buffer.mid(4, int(length));
    buffer.remove(0, int(length) + 4);
    return true;
}

} // namespace kv::webproto
