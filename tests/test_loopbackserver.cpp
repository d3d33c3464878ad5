// The tests' loopback server: what a client gets for each kind of reply, and the log of
// what it was asked.
#include "loopbackserver.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QtTest>
#include <memory>

namespace
{

struct Fetched {
    int status = 0;
    QByteArray body;
    qint64 received = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray location;
    qint64 ms = 0;
};

// Fetches url, reading as it comes, keeping at most keep bytes of the body. Redirects
// are not followed: the client may send a request it follows twice.
Fetched fetch(QNetworkAccessManager &net, const QUrl &url, int keep = 1 << 20)
{
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    request.setRawHeader("X-Probe", "yes");
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QNetworkReply> reply(net.get(request));
    Fetched f;
    QObject::connect(reply.get(), &QNetworkReply::readyRead, [&] {
        const QByteArray piece = reply->readAll();
        f.received += piece.size();
        f.body += piece.left(keep - f.body.size());
    });
    QSignalSpy finished(reply.get(), &QNetworkReply::finished);
    if (!finished.wait(10000))
        return f;
    const QByteArray rest = reply->readAll();
    f.received += rest.size();
    f.body += rest.left(keep - f.body.size());
    f.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    f.error = reply->error();
    f.location = reply->rawHeader("Location");
    f.ms = clock.elapsed();
    return f;
}

} // namespace

class TestLoopbackServer : public QObject
{
    Q_OBJECT
private slots:
    void pagesRedirectsAndTheLog();
    void longAndEncodedBodies();
    void streamsEndByThemselves();
};

void TestLoopbackServer::pagesRedirectsAndTheLog()
{
    kvtest::LoopbackServer server;
    QVERIFY(server.isListening());
    QVERIFY(server.address("/x").startsWith("http://127.0.0.1:"));
    server.page("/page.html", "text/html", "<p>one</p>");
    server.redirect("/moved", "/page.html");
    server.serve("/made", [](const kvtest::LoopbackServer::Request &request) {
        kvtest::LoopbackServer::Reply reply;
        reply.type = "text/plain";
        reply.body = "for " + request.target.toLatin1();
        return reply;
    });
    QNetworkAccessManager net;

    Fetched f = fetch(net, server.url("/page.html?q=1"));
    QCOMPARE(f.status, 200);
    QCOMPARE(f.body, QByteArray("<p>one</p>"));
    f = fetch(net, server.url("/missing"));
    QCOMPARE(f.status, 404);
    f = fetch(net, server.url("/moved"));
    QCOMPARE(f.status, 302);
    QCOMPARE(f.location, QByteArray("/page.html"));
    for (const QString target : {"/made?1", "/made?2"}) {
        f = fetch(net, server.url(target));
        QCOMPARE(f.status, 200);
        QCOMPARE(f.body, "for " + target.toLatin1());
    }

    QCOMPARE(server.targets().join(' '), QString("/page.html?q=1 /missing /moved /made?1 /made?2"));
    QCOMPARE(server.targets(1), QStringList({"/missing", "/moved", "/made?1", "/made?2"}));
    const kvtest::LoopbackServer::Request &first = server.requests().first();
    QCOMPARE(first.method, QByteArray("GET"));
    QCOMPARE(first.path, QString("/page.html"));
    QCOMPARE(first.header("x-probe"), QByteArray("yes"));
    QCOMPARE(first.header("Host"), QByteArray("127.0.0.1:") + QByteArray::number(server.serverPort()));
    QCOMPARE(first.header("absent"), QByteArray());
    QVERIFY(first.peerPort != 0 && first.peerPort != server.serverPort());
}

void TestLoopbackServer::longAndEncodedBodies()
{
    kvtest::LoopbackServer server;
    kvtest::LoopbackServer::Reply encoded;
    encoded.type = "text/plain";
    encoded.encoding = "gzip";
    encoded.body = kvtest::LoopbackServer::gzip("hello, hello");
    server.serve("/encoded", encoded);
    kvtest::LoopbackServer::Reply zeros = encoded;
    zeros.body = kvtest::LoopbackServer::gzipZeros(3 * 1024 * 1024 + 5);
    QVERIFY(zeros.body.size() < 20000);
    server.serve("/zeros", zeros);
    kvtest::LoopbackServer::Reply repeated;
    repeated.type = "text/plain";
    repeated.body = "abc";
    repeated.length = 1000001;
    server.serve("/repeated", repeated);
    kvtest::LoopbackServer::Reply nothing = repeated;
    nothing.body.clear();
    nothing.streamMs = 200;
    server.serve("/nothing", nothing);
    QNetworkAccessManager net;

    QCOMPARE(fetch(net, server.url("/encoded")).body, QByteArray("hello, hello"));
    Fetched f = fetch(net, server.url("/zeros"), 100);
    QCOMPARE(f.error, QNetworkReply::NoError);
    QCOMPARE(f.received, 3 * 1024 * 1024 + 5);
    QCOMPARE(f.body, QByteArray(100, '\0'));
    const qint64 sentBefore = server.bytesSent();
    f = fetch(net, server.url("/repeated"), 7);
    QCOMPARE(f.received, 1000001);
    QCOMPARE(f.body, QByteArray("abcabca"));
    QVERIFY(server.bytesSent() - sentBefore > 1000001);
    QVERIFY(server.bytesSent() - sentBefore < 1000001 + 500);
    // Nothing to repeat: an empty body, at once.
    f = fetch(net, server.url("/nothing"));
    QCOMPARE(f.status, 200);
    QCOMPARE(f.received, 0);
}

void TestLoopbackServer::streamsEndByThemselves()
{
    kvtest::LoopbackServer server;
    kvtest::LoopbackServer::Reply endless;
    endless.body = "0123456789";
    endless.streamMs = 400;
    server.serve("/endless", endless);
    kvtest::LoopbackServer::Reply drip;
    drip.body = "slowly";
    drip.dripMs = 50;
    drip.dripBytes = 2;
    server.serve("/drip", drip);
    auto client = std::make_unique<QNetworkAccessManager>();
    QNetworkAccessManager &net = *client;

    Fetched f = fetch(net, server.url("/endless"), 15);
    QVERIFY2(f.received > 100000, qPrintable(QString::number(f.received)));
    QCOMPARE(f.body, QByteArray("012345678901234"));
    QVERIFY2(f.ms >= 350 && f.ms < 5000, qPrintable(QString::number(f.ms)));
    f = fetch(net, server.url("/drip"));
    QCOMPARE(f.body, QByteArray("slowly"));
    QVERIFY2(f.ms >= 100, qPrintable(QString::number(f.ms)));
    // The client keeps its last connection for the next request until it goes.
    client.reset();
    QTRY_COMPARE(server.openConnections(), 0);
}

QTEST_GUILESS_MAIN(TestLoopbackServer)
#include "test_loopbackserver.moc"
