#pragma once
// An HTTP/1.1 server on 127.0.0.1 for tests: it serves a table of paths and logs every
// request it gets, known or not, so that a test can say which paths were asked for.
// It lives in the thread that makes it; replies that stream (long, endless or slow
// bodies) are written as the socket drains and stop by themselves.
#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QString>
#include <QTcpServer>
#include <QUrl>
#include <functional>

class QTcpSocket;

namespace kvtest
{

class LoopbackServer : public QTcpServer
{
public:
    struct Reply {
        int status = 200;
        QByteArray type; // Content-Type; none when empty
        QByteArray body; // the body, or the piece that a long or endless body repeats
        // Sent once before and after the body: a long body inside one element.
        QByteArray lead, tail;
        QByteArray location; // Location, for a redirect (status 3xx)
        QByteArray encoding; // Content-Encoding, sent as is; the body is sent as given
        // More header lines, each "Name: value".
        QList<QByteArray> headers;
        // > 0: the body is repeated up to this many bytes, which Content-Length announces.
        qint64 length = 0;
        // > 0: the body is repeated without end for this many milliseconds, without a
        // Content-Length, and then the connection is closed.
        int streamMs = 0;
        // > 0: dripBytes are sent every dripMs milliseconds, for as long as the rest says.
        int dripMs = 0;
        int dripBytes = 1;
    };

    struct Request {
        QByteArray method;
        QString target;       // path and query, as sent
        QString path;         // the decoded path alone
        quint16 peerPort = 0; // the client's end of the connection
        QList<QPair<QByteArray, QByteArray>> headers;
        // The value of the first header of that name (case-insensitive), or empty.
        QByteArray header(const QByteArray &name) const;
    };

    // Listens on 127.0.0.1 at a free port (isListening() tells whether it does).
    explicit LoopbackServer(QObject *parent = nullptr);
    // Listens on another loopback address (127.0.0.x): another host to a client.
    explicit LoopbackServer(const QHostAddress &address, QObject *parent = nullptr);
    ~LoopbackServer() override;

    // What path (without the query) is answered with; any other path gets 404.
    void serve(const QString &path, const Reply &reply);
    void page(const QString &path, const QByteArray &type, const QByteArray &body);
    void redirect(const QString &path, const QByteArray &location, int status = 302);
    // What path is answered with, made afresh for each request (a page that names its
    // own query, one that changes with every load).
    using Maker = std::function<Reply(const Request &)>;
    void serve(const QString &path, Maker make);

    // http://127.0.0.1:<port><path>
    QString address(const QString &path = {}) const;
    QUrl url(const QString &path = {}) const { return QUrl(address(path)); }

    // Every request so far, oldest first.
    const QList<Request> &requests() const { return m_requests; }
    // The targets of the requests from number from on.
    QStringList targets(int from = 0) const;
    // Connections open now (a streaming reply keeps its own open until it ends).
    int openConnections() const;
    // Bytes of replies (heads and bodies) handed to the sockets so far.
    qint64 bytesSent() const { return m_sent; }

    // A gzip stream of data.
    static QByteArray gzip(const QByteArray &data);
    // A gzip stream of size zero bytes, built without holding them: about a thousandth
    // of size.
    static QByteArray gzipZeros(qint64 size);

private:
    struct Connection;
    void accept(QTcpSocket *socket);
    void readRequests(Connection &c);
    void respond(Connection &c, const Request &request);
    void pump(Connection &c);

    QHash<QString, Reply> m_replies;
    QHash<QString, Maker> m_makers;
    QList<Request> m_requests;
    QList<Connection *> m_connections;
    qint64 m_sent = 0;
};

} // namespace kvtest
