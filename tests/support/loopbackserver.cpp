#include "loopbackserver.h"

#include <QTcpSocket>
#include <QTimer>
#include <zlib.h>

namespace kvtest
{

namespace
{
// A streaming reply writes on while less than this waits in the socket: the server's
// own memory stays small whatever the client does.
constexpr qint64 kHighWater = 256 * 1024;

QByteArray reason(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 301:
        return "Moved Permanently";
    case 302:
        return "Found";
    case 303:
        return "See Other";
    case 307:
        return "Temporary Redirect";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

// Raw deflate of data from a fresh stream, ended by a full flush (so that a copy of it
// may follow itself) or finished.
// windowBits as zlib takes them: -15 a raw stream, 15 + 16 one with a gzip header.
QByteArray deflateWith(const QByteArray &data, int windowBits, int flush)
{
    z_stream z{};
    if (deflateInit2(&z, 9, Z_DEFLATED, windowBits, 9, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out(int(deflateBound(&z, uLong(data.size())) + 64), '\0');
    z.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.constData()));
    z.avail_in = uInt(data.size());
    z.next_out = reinterpret_cast<Bytef *>(out.data());
    z.avail_out = uInt(out.size());
    deflate(&z, flush);
    out.truncate(int(z.total_out));
    deflateEnd(&z);
    return out;
}

QByteArray littleEndian32(quint32 v)
{
    QByteArray b(4, '\0');
    for (int i = 0; i < 4; ++i)
        b[i] = char((v >> (8 * i)) & 0xff);
    return b;
}
} // namespace

struct LoopbackServer::Connection {
    QTcpSocket *socket = nullptr;
    QByteArray buffer;
    // The streaming reply under way, if any.
    bool streaming = false;
    Reply reply;
    QByteArray block; // the body repeated to at least 64 KB
    qint64 sent = 0;
    bool closeAfter = false;
    QTimer *drip = nullptr;
};

QByteArray LoopbackServer::Request::header(const QByteArray &name) const
{
    for (const auto &h : headers)
        if (h.first.compare(name, Qt::CaseInsensitive) == 0)
            return h.second;
    return {};
}

LoopbackServer::LoopbackServer(QObject *parent)
    : LoopbackServer(QHostAddress(QHostAddress::LocalHost), parent)
{
}

LoopbackServer::LoopbackServer(const QHostAddress &address, QObject *parent) : QTcpServer(parent)
{
    connect(this, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = nextPendingConnection())
            accept(socket);
    });
    if (address.isLoopback())
        listen(address);
}

LoopbackServer::~LoopbackServer()
{
    close();
    const QList<Connection *> open = m_connections;
    for (Connection *c : open) {
        c->socket->disconnect(this);
        c->socket->abort();
        delete c->socket;
        delete c;
    }
}

void LoopbackServer::serve(const QString &path, const Reply &reply)
{
    m_makers.remove(path);
    m_replies[path] = reply;
}

void LoopbackServer::serve(const QString &path, Maker make)
{
    m_replies.remove(path);
    m_makers[path] = std::move(make);
}

void LoopbackServer::page(const QString &path, const QByteArray &type, const QByteArray &body)
{
    Reply r;
    r.type = type;
    r.body = body;
    serve(path, r);
}

void LoopbackServer::redirect(const QString &path, const QByteArray &location, int status)
{
    Reply r;
    r.status = status;
    r.location = location;
    serve(path, r);
}

QString LoopbackServer::address(const QString &path) const
{
    return QStringLiteral("http://%1:%2%3").arg(serverAddress().toString()).arg(serverPort()).arg(path);
}

QStringList LoopbackServer::targets(int from) const
{
    QStringList list;
    for (int i = qMax(0, from); i < m_requests.size(); ++i)
        list << m_requests[i].target;
    return list;
}

int LoopbackServer::openConnections() const
{
    return m_connections.size();
}

void LoopbackServer::accept(QTcpSocket *socket)
{
    auto *c = new Connection;
    c->socket = socket;
    m_connections << c;
    connect(socket, &QTcpSocket::readyRead, this, [this, c] { readRequests(*c); });
    // A dripping reply goes by its timer alone.
    connect(socket, &QTcpSocket::bytesWritten, this, [this, c] {
        if (!c->drip)
            pump(*c);
    });
    connect(socket, &QTcpSocket::disconnected, this, [this, c] {
        m_connections.removeOne(c);
        c->socket->disconnect(this);
        if (c->drip)
            c->drip->stop();
        c->socket->deleteLater(); // the drip timer is its child
        delete c;
    });
}

void LoopbackServer::readRequests(Connection &c)
{
    c.buffer += c.socket->readAll();
    int end;
    while ((end = c.buffer.indexOf("\r\n\r\n")) >= 0) {
        const QList<QByteArray> lines = c.buffer.left(end).split('\n');
        c.buffer.remove(0, end + 4);
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        Request r;
        r.method = first.value(0);
        r.target = QString::fromLatin1(first.value(1));
        r.path = QUrl(r.target).path();
        r.peerPort = c.socket->peerPort();
        for (int i = 1; i < lines.size(); ++i) {
            const int colon = lines[i].indexOf(':');
            if (colon > 0)
                r.headers.append({lines[i].left(colon).trimmed(), lines[i].mid(colon + 1).trimmed()});
        }
        m_requests << r;
        // Requests sent on while a reply streams are logged, not answered.
        if (!c.streaming && !c.closeAfter) {
            c.closeAfter = !first.value(2).startsWith("HTTP/1.1") ||
                           r.header("Connection").compare("close", Qt::CaseInsensitive) == 0;
            respond(c, r);
        }
    }
}

void LoopbackServer::respond(Connection &c, const Request &request)
{
    const auto found = m_replies.constFind(request.path);
    const auto maker = m_makers.constFind(request.path);
    Reply reply;
    if (found != m_replies.constEnd())
        reply = *found;
    else if (maker != m_makers.constEnd())
        reply = (*maker)(request);
    else
        reply.status = 404;
    // An empty body is sent as such, whatever the reply says of repeating it.
    const bool withBody = request.method != "HEAD" && !reply.body.isEmpty();
    const bool endless = reply.streamMs > 0 && !reply.body.isEmpty();
    const bool stream = withBody && (endless || reply.length > 0 || reply.dripMs > 0);
    const qint64 length =
        reply.body.isEmpty()
            ? 0
            : reply.lead.size() + (reply.length > 0 ? reply.length : reply.body.size()) + reply.tail.size();
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reason(reply.status) + "\r\n";
    if (!reply.type.isEmpty())
        head += "Content-Type: " + reply.type + "\r\n";
    if (!reply.location.isEmpty())
        head += "Location: " + reply.location + "\r\n";
    if (!reply.encoding.isEmpty())
        head += "Content-Encoding: " + reply.encoding + "\r\n";
    for (const QByteArray &h : reply.headers)
        head += h + "\r\n";
    if (!endless)
        head += "Content-Length: " + QByteArray::number(length) + "\r\n";
    if (endless || c.closeAfter)
        head += "Connection: close\r\n";
    head += "\r\n";
    c.socket->write(head);
    m_sent += head.size();
    if (withBody)
        m_sent += c.socket->write(reply.lead);
    if (!stream) {
        if (withBody)
            m_sent += c.socket->write(reply.body) + c.socket->write(reply.tail);
        if (c.closeAfter || endless)
            c.socket->disconnectFromHost();
        return;
    }
    c.streaming = true;
    c.closeAfter = c.closeAfter || endless;
    c.reply = reply;
    c.sent = 0;
    c.block = reply.body.repeated(qMax(1, 65536 / reply.body.size()));
    if (endless) {
        // The end comes on time even when the client has stopped reading.
        QTcpSocket *socket = c.socket;
        QTimer::singleShot(reply.streamMs, socket, [socket] { socket->abort(); });
    }
    if (reply.dripMs > 0) {
        c.drip = new QTimer(c.socket);
        connect(c.drip, &QTimer::timeout, this, [this, &c] { pump(c); });
        c.drip->start(reply.dripMs);
        return;
    }
    pump(c);
}

void LoopbackServer::pump(Connection &c)
{
    if (!c.streaming || c.socket->state() != QAbstractSocket::ConnectedState)
        return;
    const Reply &r = c.reply;
    const qint64 total = r.streamMs > 0 ? -1 : (r.length > 0 ? r.length : r.body.size());
    const bool dripping = r.dripMs > 0;
    bool wrote = false;
    while (c.socket->bytesToWrite() < kHighWater && !(dripping && wrote)) {
        const qint64 offset = c.sent % r.body.size();
        qint64 n = c.block.size() - offset;
        if (dripping)
            n = qMin<qint64>(n, r.dripBytes);
        if (total >= 0)
            n = qMin(n, total - c.sent);
        if (n <= 0)
            break;
        c.socket->write(c.block.constData() + offset, n);
        c.sent += n;
        m_sent += n;
        wrote = true;
    }
    if (total >= 0 && c.sent >= total) {
        c.streaming = false;
        m_sent += c.socket->write(r.tail);
        if (c.drip)
            c.drip->stop();
        if (c.closeAfter)
            c.socket->disconnectFromHost();
    }
}

QByteArray LoopbackServer::gzip(const QByteArray &data)
{
    return deflateWith(data, 15 + 16, Z_FINISH);
}

QByteArray LoopbackServer::gzipZeros(qint64 size)
{
    // Full flushes leave blocks that refer to nothing before them and end on a byte, so
    // one block of a MiB of zeros, repeated, inflates to that many MiB.
    constexpr qint64 kChunk = 1024 * 1024;
    const QByteArray zeros(int(kChunk), '\0');
    const QByteArray block = deflateWith(zeros, -15, Z_FULL_FLUSH);
    const uLong chunkCrc = crc32(0L, reinterpret_cast<const Bytef *>(zeros.constData()), uInt(kChunk));
    QByteArray out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03", 10);
    out.reserve(int((size / kChunk + 2) * block.size() + 64));
    uLong crc = crc32(0L, Z_NULL, 0);
    qint64 left = size;
    for (; left >= kChunk; left -= kChunk) {
        out += block;
        crc = crc32_combine(crc, chunkCrc, kChunk);
    }
    if (left > 0) {
        out += deflateWith(zeros.left(int(left)), -15, Z_FULL_FLUSH);
        crc = crc32_combine(crc, crc32(0L, reinterpret_cast<const Bytef *>(zeros.constData()), uInt(left)),
                            left);
    }
    out += deflateWith(QByteArray(), -15, Z_FINISH);
    out += littleEndian32(quint32(crc));
    out += littleEndian32(quint32(size & 0xffffffff));
    return out;
}

} // namespace kvtest
