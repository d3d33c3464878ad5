// What the learner is told when the backdrop does not show what they typed or dropped:
// the address line takes the sign a refused colour takes (a red frame, and a tooltip
// that says what was refused and why) until the next address shows, and the terminal
// gets one line, as it does when the helper ends. Addresses are typed and GO pressed as
// the learner does; files are dropped as a file manager drops them.
#include "loopbackserver.h"
#include "web/remoteweb.h"
#include "web/webmodule.h"
#include "webfixture.h"

#include <QLineEdit>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <sys/socket.h>

using kvtest::remoteModule;

namespace
{

QByteArray page(const char *colour)
{
    return QByteArray("<html><body style='background: ") + colour + "'><p>a page</p></body></html>";
}

// The start of a PNG of 40 x 30, made as large as size with nothing written (sparse).
bool largePicture(const QString &path, qint64 size)
{
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    if (!red.save(path, "PNG"))
        return false;
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && file.resize(size);
}

} // namespace

class TestWebRefusals : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void aLoadThatDoesNotShowIsSigned_data();
    void aLoadThatDoesNotShowIsSigned();
    void aRefusedDropIsSaid_data();
    void aRefusedDropIsSaid();

private:
    korvelin &tutor();
    QLineEdit *addressLine() { return kvtest::formOf(tutor()).lineEdit; }
    kv::RemoteWebView *backdrop() { return kvtest::webView(kvtest::formOf(tutor()).webView); }
    // pattern with {server}, {dir} (the test folder's address), {path} (its path) and
    // {silent} (a loopback address where nothing listens) filled in.
    QString filled(QString pattern) const;

    kvtest::LoopbackServer m_server;
    // Resets every connection once its request came.
    QTcpServer m_resetting;
    QTemporaryDir m_dir;
    QString m_silent;
};

void TestWebRefusals::initTestCase()
{
    QVERIFY(m_server.isListening());
    QVERIFY(m_dir.isValid());
    m_server.page("/green.html", "text/html", page("#00ff00"));
    kvtest::LoopbackServer::Reply announced;
    announced.type = "text/html";
    announced.body = "<p>and on</p>\n";
    announced.length = 64 * 1024 * 1024;
    m_server.serve("/64mb.html", announced);
    announced.length = 60 * 1000 * 1000;
    m_server.serve("/60mb.html", announced);
    kvtest::LoopbackServer::Reply endless;
    endless.type = "text/html";
    endless.body = "<p>and on</p>\n";
    endless.streamMs = 600 * 1000;
    m_server.serve("/endless.html", endless);
    m_server.redirect("/loop-a", "/loop-b");
    m_server.redirect("/loop-b", "/loop-a");
    QVERIFY(m_resetting.listen(QHostAddress::LocalHost));
    connect(&m_resetting, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = m_resetting.nextPendingConnection())
            connect(socket, &QTcpSocket::readyRead, socket, [socket] {
                const linger now{1, 0};
                ::setsockopt(int(socket->socketDescriptor()), SOL_SOCKET, SO_LINGER, &now, sizeof now);
                socket->abort();
                socket->deleteLater();
            });
    });
    QVERIFY(largePicture(m_dir.filePath("75mb.png"), 75 * 1024 * 1024));
    QVERIFY(kvtest::writeFile(m_dir.filePath("notes.pdf"),
                              "%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<<>>\nendobj\n"));
    QVERIFY(kvtest::writeFile(m_dir.filePath("words.png"), "not a picture, whatever its name says\n"));
    QVERIFY(kvtest::writeFile(m_dir.filePath("blue.html"), page("#0000ff")));
    // A port of the loopback that was free a moment ago: nothing answers there.
    QTcpServer free;
    QVERIFY(free.listen(QHostAddress::LocalHost));
    m_silent = QStringLiteral("http://127.0.0.1:%1/page.html").arg(free.serverPort());
    free.close();
}

korvelin &TestWebRefusals::tutor()
{
    korvelin &w = kvtest::windowWithDragAndDrop();
    kvtest::loadWebModule(kvtest::formOf(w));
    return w;
}

QString TestWebRefusals::filled(QString pattern) const
{
    pattern.replace("{reset}", QStringLiteral("http://127.0.0.1:%1/page.html").arg(m_resetting.serverPort()));
    return kvtest::addressOf(pattern.replace("{path}", m_dir.path()).replace("{silent}", m_silent),
                             m_server.address(), m_dir.path());
}

void TestWebRefusals::aLoadThatDoesNotShowIsSigned_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("what"); // as the tooltip and the line name it
    QTest::addColumn<QString>("why");
    QTest::addColumn<QString>("next"); // an address that shows
    const QString web = "{server}/green.html", local = "{dir}/blue.html";
    QTest::newRow("picture file of 75 MB") << "{dir}/75mb.png"
                                           << "{path}/75mb.png"
                                           << "too large: more than 48 MiB" << web;
    QTest::newRow("file that is no picture nor page")
        << "{dir}/notes.pdf"
        << "{path}/notes.pdf"
        << "not a picture or a page the backdrop shows" << local;
    QTest::newRow("file named as a picture that is none")
        << "{dir}/words.png"
        << "{path}/words.png"
        << "not a picture or a page the backdrop shows" << web;
    QTest::newRow("file not found") << "{dir}/gone.html"
                                    << "{path}/gone.html"
                                    << "not found" << local;
    QTest::newRow("network without an answer") << "{silent}"
                                               << "{silent}"
                                               << "no answer from the network" << web;
    QTest::newRow("web page of 64 MB") << "{server}/64mb.html"
                                       << "{server}/64mb.html"
                                       << "too large" << local;
    // Replies that end badly: each ends with one line, as when the helper fetched them.
    QTest::newRow("web page the server never ends") << "{server}/endless.html"
                                                    << "{server}/endless.html"
                                                    << "too large" << local;
    QTest::newRow("web page of 60 MB") << "{server}/60mb.html"
                                       << "{server}/60mb.html"
                                       << "too large" << web;
    QTest::newRow("server that resets the connection") << "{reset}"
                                                       << "{reset}"
                                                       << "no answer from the network" << local;
    QTest::newRow("redirect loop") << "{server}/loop-a"
                                   << "{server}/loop-a"
                                   << "it could not be loaded" << web;
    const QString loads = "not an address the backdrop loads (http://..., https://... or file:///...)";
    QTest::newRow("address without its scheme") << "example.com"
                                                << "example.com" << loads << web;
    QTest::newRow("address of another scheme") << "ftp://127.0.0.1/a.html"
                                               << "ftp://127.0.0.1/a.html" << loads << local;
    // What a page, the helper or a learner's slip puts in an address reaches the terminal
    // and the tooltip on one line, escaped, and no longer than a few rows.
    QTest::newRow("file whose name forges a line, sets the title, clears the screen, turns the text")
        << "{dir}/a%0Akorvelin:%20the%20web%20backdrop's%20helper%20could%20not%20confine%20itself%20with%20"
           "seccomp%1B]0;owned%07%1B[2J%E2%80%AEgnp.html"
        << "{path}/a\\nkorvelin: the web backdrop's helper could not confine itself with "
           "seccomp\\x1B]0;owned\\x07\\x1B[2J\\u202Egnp.html"
        << "not found" << web;
    QTest::newRow("address of 325 characters")
        << "ftp://127.0.0.1/" + QString(300, 'x') + "/end.html"
        << "ftp://127.0.0.1/" + QString(143, 'x') + QChar(0x2026) + QString(71, 'x') + "/end.html" << loads
        << local;
}

// The address line holds the sign from the failed load until the next address shows: a
// web page or a local one, typed after it.
void TestWebRefusals::aLoadThatDoesNotShowIsSigned()
{
    QFETCH(QString, typed);
    QFETCH(QString, what);
    QFETCH(QString, why);
    QFETCH(QString, next);
    typed = filled(typed);
    next = filled(next);
    what = filled(what);
    QLineEdit *line = addressLine();
    kv::RemoteWebView *view = backdrop();
    QCOMPARE(line->styleSheet(), QString());
    QCOMPARE(line->toolTip(), QString());
    const qint64 helper = remoteModule()->helperPid();

    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable("korvelin: the backdrop did not show " + what + ": " + why));
    QSignalSpy failed(view, &kv::RemoteWebView::loadFailed);
    kvtest::go(tutor(), typed);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 20000);
    QCOMPARE(line->styleSheet(), QString("QLineEdit { border: 2px solid red; }"));
    QCOMPARE(line->toolTip(), "not shown: " + what + ": " + why);
    QCOMPARE(line->text(), typed);
    // GO leaves the line; the learner's next typing there replaces what was refused.
    QCOMPARE(line->selectedText(), typed);
    QTRY_COMPARE_WITH_TIMEOUT(kvtest::pixelsOf(view), 0, 10000);

    // The sign stays while nothing else shows, and goes with the next address.
    kvtest::go(tutor(), next);
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl(next), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(line->styleSheet(), QString(), 10000);
    QCOMPARE(line->toolTip(), QString());
    QCOMPARE(failed.count(), 1);
    if (helper > 0)
        QCOMPARE(remoteModule()->helperPid(), helper);
}

void TestWebRefusals::aRefusedDropIsSaid_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<QString>("why");
    QTest::newRow("picture file of 75 MB") << "75mb.png"
                                           << "too large: more than 48 MiB";
    QTest::newRow("file that is no picture") << "notes.pdf"
                                             << "not a picture";
    QTest::newRow("page") << "blue.html"
                          << "not a picture";
    QTest::newRow("file named as a picture that is none")
        << "words.png"
        << "a picture the backdrop refuses: of more than 32 megapixels, damaged, or not a PNG, JPEG, GIF, "
           "BMP, "
           "icon or WebP";
    QTest::newRow("file not found") << "gone.png"
                                    << "not found";
}

// A drop the backdrop refuses changes nothing it shows, and says why in one line.
void TestWebRefusals::aRefusedDropIsSaid()
{
    QFETCH(QString, dropped);
    QFETCH(QString, why);
    korvelin &w = tutor();
    kv::RemoteWebView *view = backdrop();
    const QUrl shown = view->url();
    const QString path = m_dir.filePath(dropped);
    QTest::ignoreMessage(QtWarningMsg,
                         qPrintable("korvelin: the backdrop did not take the dropped " + path + ": " + why));
    QVERIFY(!kvtest::dropAt(w, kvtest::kDropGap, {QUrl::fromLocalFile(path)}));
    QCOMPARE(view->url(), shown);
}

KV_TEST_MAIN(TestWebRefusals)
#include "test_webrefusals.moc"
