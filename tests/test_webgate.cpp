// The web helper's gate and guarded page, tried as a page would try them: data:
// pictures, drawings shown as pictures, replies that announce or send more than their
// limit, local pages that move themselves, and moves to addresses longer than the tutor
// takes, and web pages that reload themselves without end. Pages come from the loopback
// server and from local files. The helper lives through every case, and the backdrop
// shows what the gate lets through and nothing else.
#include "core/picturecheck.h"
#include "loopbackserver.h"
#include "web/remoteweb.h"
#include "web/webmodule.h"
#include "web/webprotocol.h"
#include "webfixture.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QWindow>

#include <csignal>

using kvtest::kDropGap;
using kvtest::kFullPage;
using kvtest::remoteModule;
using kvtest::residentMB;

namespace
{

QByteArray pngOf(const QImage &image)
{
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    image.save(&png, "PNG");
    return png.data();
}

QByteArray redPng()
{
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    return pngOf(red);
}

// 36 million pixels in a file of some tens of kilobytes: past the picture limit.
QByteArray hugePng()
{
    QImage huge(6000, 6000, QImage::Format_Mono);
    huge.fill(0);
    return pngOf(huge);
}

QByteArray dataAddress(const QByteArray &png)
{
    return "data:image/png;base64," + png.toBase64();
}

QByteArray page(const QByteArray &body)
{
    return "<html><body style='background: #0000ff'>" + body + "</body></html>";
}

QByteArray drawing(const QByteArray &inside)
{
    return "<svg xmlns='http://www.w3.org/2000/svg' xmlns:xlink='http://www.w3.org/1999/xlink' width='40' "
           "height='30'>" +
           inside + "</svg>";
}

// Korvelin letters and an en dash, and a title the engine's default encoding spells.
const QString kLettersTitle = QStringLiteral("\u0928\u092e\u0938\u094d\u0924\u0947 \u2013 \u0915\u0916");
const QString kWesternTitle = QStringLiteral("caf\u00e9 \u2013 d\u00e9j\u00e0");

QByteArray titled(const QByteArray &title)
{
    return "<html><head><title>" + title + "</title></head>" + page(title) + "</html>";
}

// The most a loopback TCP connection's kernel buffers hold: the receiver's window as
// far as the kernel widens it, and the sender's queue (Linux's defaults when unreadable).
qint64 loopbackBuffers()
{
    const auto largest = [](const char *path, qint64 fallback) {
        QFile file(QString::fromLatin1(path));
        const QList<QByteArray> sizes =
            file.open(QIODevice::ReadOnly) ? file.readAll().simplified().split(' ') : QList<QByteArray>();
        bool ok = false;
        const qint64 size = sizes.value(2).toLongLong(&ok);
        return ok ? size : fallback;
    };
    return largest("/proc/sys/net/ipv4/tcp_rmem", 6 * 1024 * 1024) +
           largest("/proc/sys/net/ipv4/tcp_wmem", 4 * 1024 * 1024);
}

} // namespace

class TestWebGate : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void dataPicturesPassTheGate_data();
    void dataPicturesPassTheGate();
    void aLocalPageKeepsItsRenderingMode_data();
    void aLocalPageKeepsItsRenderingMode();
    void repliesStopAtTheirLimits_data();
    void repliesStopAtTheirLimits();
    void aLocalPageMovesOnlyByTheLearner_data();
    void aLocalPageMovesOnlyByTheLearner();
    void noMoveToALongerAddress_data();
    void noMoveToALongerAddress();
    void anAbandonedLocalFileStopsComing();
    void aPageThatNeverSettlesCostsTheTutorLittle_data();
    void aPageThatNeverSettlesCostsTheTutorLittle();
    void aHiddenViewGetsItsState();
    void aPageTypedAgainShowsAgain();
    void compressedPagesShowWhole_data();
    void compressedPagesShowWhole();
    void aPageWithoutACharsetShowsItsLetters_data();
    void aPageWithoutACharsetShowsItsLetters();
    void aTextWithoutACharsetShowsItsLetters_data();
    void aTextWithoutACharsetShowsItsLetters();
    void addressesWithAUserEndNoHelper();

private:
    korvelin &tutor();
    kv::RemoteWebView *backdrop() { return kvtest::webView(kvtest::formOf(tutor()).webView); }
    // Types address into the address line and presses GO, as the learner does.
    void go(const QString &address);
    // go(), and waits until the view has loaded address.
    void show(const QString &address);
    // Blanks the view and waits for the helper to have done so.
    void blank();
    QString address(QString pattern) const;

    kvtest::LoopbackServer m_server;
    QTemporaryDir m_dir;
    // The pages that reload themselves do so while this is false.
    bool m_settled = false;
};

void TestWebGate::initTestCase()
{
    QVERIFY(m_server.isListening());
    QVERIFY(m_dir.isValid());
    const QByteArray html = "text/html", svg = "image/svg+xml";
    const QByteArray red = redPng(), redData = dataAddress(red), hugeData = dataAddress(hugePng());
    const QByteArray redImage = "<img src='" + redData + "'>";
    const QByteArray redStyle =
        "<div style='width: 40px; height: 30px; background: url(" + redData + ")'></div>";
    const QByteArray redDrawing = drawing("<rect width='40' height='30' fill='red'/>");
    const QByteArray hugeDrawing = drawing("<image width='40' height='30' xlink:href='" + hugeData + "'/>");
    m_server.page("/red.png", "image/png", red);
    m_server.page("/red.svg", svg, redDrawing);
    m_server.page("/huge.svg", svg, hugeDrawing);
    m_server.page("/data.svg", svg, drawing("<image width='40' height='30' xlink:href='" + redData + "'/>"));
    m_server.page("/web-picture.html", html, page("<img src='/red.png'>"));
    m_server.page("/data-picture.html", html, page(redImage));
    m_server.page("/data-style.html", html, page(redStyle));
    m_server.page("/data-huge.html", html, page("<img src='" + hugeData + "' width='40' height='30'>"));
    m_server.page("/drawing-picture.html", html, page("<img src='/red.svg'>"));
    m_server.page("/drawing-huge.html", html, page("<img src='/huge.svg'>"));
    QVERIFY(kvtest::writeFile(m_dir.filePath("red.svg"), redDrawing));
    const QByteArray redObject =
        "<object data='" + redData + "' type='image/png' width='40' height='30'></object>";
    m_server.page("/data-object.html", html, page(redObject));

    // The same pages as local files, which the engine takes without headers.
    const auto local = [this](const QString &name, const QByteArray &bytes) {
        return kvtest::writeFile(m_dir.filePath(name), bytes);
    };
    QVERIFY(local("data-picture.html", page(redImage)));
    QVERIFY(local("data-style.html", page(redStyle)));
    QVERIFY(local("data-object.html", page(redObject)));
    QVERIFY(local("data-huge.html", page("<img src='" + hugeData + "' width='40' height='30'>")));
    QVERIFY(local("data.svg", drawing("<image width='40' height='30' xlink:href='" + redData + "'/>")));
    QVERIFY(local("data-picture.xhtml", "<html xmlns='http://www.w3.org/1999/xhtml'><body style='background: "
                                        "#0000ff'><img src='" +
                                            redData + "'/></body></html>"));
    // Comments the engine closes earlier than at the first "-->", followed by a doctype
    // there: the policy goes after the first doctype, before anything that loads.
    QVERIFY(
        local("comment-closed-at-once.html", "<!--><!DOCTYPE html>" + page(redImage) + "--><!DOCTYPE html>"));
    QVERIFY(local("comment-closed-with-bang.html",
                  "<!-- a --!><!DOCTYPE html>" + page(redImage) + "--><!DOCTYPE html>"));
    // A root element that loads before anything inside it.
    QVERIFY(local("root-picture.xhtml", "<img xmlns='http://www.w3.org/1999/xhtml' src='" + redData + "'/>"));
    // A document that chooses an encoding in which markup is not ASCII would read the
    // policy put before it as something else.
    QTextCodec *ebcdic = QTextCodec::codecForName("IBM037");
    QVERIFY(ebcdic);
    QVERIFY(local("ebcdic.html",
                  "<meta charset='IBM037'>" + ebcdic->fromUnicode(QString::fromLatin1(page(redImage)))));
    // A document that is its own XSLT stylesheet, whose result would be a new document;
    // untransformed it shows its blue block.
    QVERIFY(
        local("xslt.xsl",
              "<?xml version='1.0'?>\n<?xml-stylesheet type='text/xsl' href='xslt.xsl'?>\n<xsl:stylesheet "
              "version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
              "xmlns:h='http://www.w3.org/1999/xhtml'><h:div style='background: #0000ff; height: 600px'/>"
              "<xsl:template match='/'><h:html><h:body style='background: #0000ff'><h:img src='" +
                  redData + "'/></h:body></h:html></xsl:template></xsl:stylesheet>"));

    // Korvelin and western letters in a page and in a text that declare no encoding, local
    // and served, and the text served with its encoding declared.
    const struct {
        QString name;
        QByteArray charset;
        QByteArray bytes;
    } scripts[] = {
        {"letters", "utf-8", kLettersTitle.toUtf8()},
        {"western", "windows-1252", QTextCodec::codecForName("windows-1252")->fromUnicode(kWesternTitle)}};
    for (const auto &script : scripts) {
        const QByteArray text = script.bytes + '\n';
        QVERIFY(local(script.name + ".html", titled(script.bytes)));
        QVERIFY(local(script.name + ".txt", text));
        m_server.page("/" + script.name + ".html", html, titled(script.bytes));
        m_server.page("/" + script.name + ".txt", "text/plain", text);
        m_server.page("/" + script.name + "-declared.txt", "text/plain; charset=" + script.charset, text);
    }

    m_server.page("/page.html", html, page("<p>a page</p>"));
    kvtest::LoopbackServer::Reply announced;
    announced.type = html;
    announced.body = "<p>and on</p>\n";
    announced.length = qint64(10) << 30;
    m_server.serve("/10gb.html", announced);
    announced.length = 64 * 1024 * 1024;
    m_server.serve("/64mb.html", announced);
    announced.type = "image/png";
    announced.body = red;
    announced.length = 200 * 1024 * 1024;
    m_server.serve("/200mb.png", announced);
    kvtest::LoopbackServer::Reply endless;
    endless.type = html;
    endless.body = QByteArray("<p>and on and on</p>\n").repeated(64);
    endless.streamMs = 4000;
    m_server.serve("/endless.html", endless);

    const QByteArray refresh = "<meta http-equiv='refresh' content='";
    const QByteArray link = "<a href='" + m_server.address("/page.html").toUtf8() +
                            "' style='display: block; width: 100%; height: 600px'>on</a>";
    for (const auto &[name, head] : QList<QPair<QString, QByteArray>>{
             {"itself", refresh + "0'>"},
             {"query", refresh + "0;url=?again'>"},
             {"fragment", refresh + "0;url=#here'>"},
             {"blank", refresh + "0;url=about:blank'>"},
             {"web", refresh + "0;url=" + m_server.address("/page.html").toUtf8() + "'>"},
             {"link", link}})
        QVERIFY(kvtest::writeFile(m_dir.filePath(name + ".html"),
                                  "<html><head>" + head + "</head><body style='background: #0000ff'>" + head +
                                      "<p id='here'>local</p></body></html>"));

    const QByteArray longPath = "/long/" + QByteArray(1024 * 1024, 'a');
    m_server.page("/to-long.html", html, "<html><head>" + refresh + "0;url=" + longPath + "'></head></html>");
    m_server.page("/to-shorter.html", html,
                  "<html><head>" + refresh + "0;url=" + longPath.left(7000) + "'></head></html>");
    m_server.page(QString::fromLatin1(longPath.left(7000)), html, page("<p>moved</p>"));

    // Reloaded at once, to itself or to the next step's address, each load with a title of
    // its own, until the test settles them.
    for (const QString &path : QStringList{"/again.html", "/onwards.html"})
        m_server.serve(path, [this, path](const kvtest::LoopbackServer::Request &request) {
            const int step = QUrl(request.target).query().toInt();
            kvtest::LoopbackServer::Reply reply;
            reply.type = "text/html";
            const QByteArray to = path == "/again.html" ? "0" : "0;url=?" + QByteArray::number(step + 1);
            const QByteArray head = m_settled
                                        ? "<title>settled</title>"
                                        : "<title>step " + QByteArray::number(step) +
                                              "</title><meta http-equiv='refresh' content='" + to + "'>";
            reply.body = "<html><head>" + head + "</head><body style='background: #0000ff'></body></html>";
            return reply;
        });
}

korvelin &TestWebGate::tutor()
{
    korvelin &w = kvtest::windowWithDragAndDrop();
    kvtest::loadWebModule(kvtest::formOf(w));
    return w;
}

void TestWebGate::go(const QString &typed)
{
    kvtest::go(tutor(), typed);
}

void TestWebGate::show(const QString &typed)
{
    kv::RemoteWebView *view = backdrop();
    QSignalSpy loaded(view, &kv::RemoteWebView::loadFinished);
    go(typed);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 10000);
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl(typed), 10000);
}

void TestWebGate::blank()
{
    kv::RemoteWebView *view = backdrop();
    go("about:blank");
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl("about:blank"), 10000);
    QTRY_VERIFY(remoteModule()->helperPid() > 0);
    QVERIFY(kvtest::helperCaughtUp());
}

QString TestWebGate::address(QString pattern) const
{
    return kvtest::addressOf(pattern, m_server.address(), m_dir.path());
}

void TestWebGate::dataPicturesPassTheGate_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("red");
    QTest::addColumn<bool>("blue");
    QTest::newRow("web picture in a web page")
        << "{server}/web-picture.html" << kvtest::kPicturePixels << true;
    QTest::newRow("data: picture in a web page") << "{server}/data-picture.html" << 0 << true;
    QTest::newRow("data: picture in a web page's style") << "{server}/data-style.html" << 0 << true;
    QTest::newRow("6000 x 6000 data: picture in a web page") << "{server}/data-huge.html" << 0 << true;
    QTest::newRow("drawing as a picture in a web page") << "{server}/drawing-picture.html" << 0 << true;
    QTest::newRow("6000 x 6000 data: picture in a drawing as a picture")
        << "{server}/drawing-huge.html" << 0 << true;
    QTest::newRow("web drawing typed") << "{server}/red.svg" << kvtest::kPicturePixels << false;
    QTest::newRow("local drawing typed") << "{dir}/red.svg" << kvtest::kPicturePixels << false;
    QTest::newRow("web drawing with a data: picture, typed") << "{server}/data.svg" << 0 << false;
    QTest::newRow("data: object in a web page") << "{server}/data-object.html" << 0 << true;
    QTest::newRow("data: picture in a local page") << "{dir}/data-picture.html" << 0 << true;
    QTest::newRow("data: picture in a local page's style") << "{dir}/data-style.html" << 0 << true;
    QTest::newRow("data: object in a local page") << "{dir}/data-object.html" << 0 << true;
    QTest::newRow("6000 x 6000 data: picture in a local page") << "{dir}/data-huge.html" << 0 << true;
    QTest::newRow("data: picture in a local XHTML page") << "{dir}/data-picture.xhtml" << 0 << true;
    QTest::newRow("data: picture in a local page read as EBCDIC") << "{dir}/ebcdic.html" << 0 << false;
    QTest::newRow("data: picture after a comment closed at once")
        << "{dir}/comment-closed-at-once.html" << 0 << true;
    QTest::newRow("data: picture after a comment closed with --!>")
        << "{dir}/comment-closed-with-bang.html" << 0 << true;
    QTest::newRow("local XHTML document that is a data: picture") << "{dir}/root-picture.xhtml" << 0 << false;
    QTest::newRow("local drawing with a data: picture, typed") << "{dir}/data.svg" << 0 << false;
    QTest::newRow("local document whose XSLT writes a data: picture") << "{dir}/xslt.xsl" << 0 << true;
}

// The engine decodes data: addresses itself: no web page may have it decode one, nor
// show a drawing as a picture (a drawing decodes its data: pictures out of every page's
// reach). Pictures from the web and drawings shown as pages still show, and the helper
// lives on.
void TestWebGate::dataPicturesPassTheGate()
{
    QFETCH(QString, typed);
    QFETCH(int, red);
    QFETCH(bool, blue);
    typed = address(typed);
    kv::RemoteWebView *view = backdrop();
    blank();
    const qint64 helper = remoteModule()->helperPid();
    show(typed);
    if (QTest::currentTestFailed())
        return;
    if (blue)
        QVERIFY(kvtest::showsPage(view, Qt::blue, 0));
    if (red > 0)
        QVERIFY(kvtest::showsPicture(view, Qt::red, 0));
    // A picture the page had decoded showed with the page's load's end.
    QVERIFY(kvtest::helperCaughtUp());
    QCOMPARE(kvtest::pixelsOf(view, Qt::red), red);
    QCOMPARE(remoteModule()->helperPid(), helper);
}

void TestWebGate::aLocalPageKeepsItsRenderingMode_data()
{
    QTest::addColumn<QByteArray>("head");
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<bool>("quirks");
    QTest::newRow("doctype") << QByteArray("<!DOCTYPE html>") << QByteArray() << false;
    QTest::newRow("doctype after spaces, a comment and an XML declaration")
        << QByteArray("\n <?xml version='1.0'?>\n<!-- saved -- from - a page -->\n<!doctype html>")
        << QByteArray() << false;
    QTest::newRow("doctype in UTF-16") << QByteArray("<!DOCTYPE html>") << QByteArray("UTF-16LE") << false;
    QTest::newRow("no doctype") << QByteArray() << QByteArray() << true;
    QTest::newRow("doctype inside a comment")
        << QByteArray("<!-- <!DOCTYPE html> -->") << QByteArray() << true;
}

// The policy a local page gets leaves it in the mode it chose: a block of 100 % height
// takes the whole view in quirks mode and nothing in standards mode; the page's own
// red block shows either way.
void TestWebGate::aLocalPageKeepsItsRenderingMode()
{
    QFETCH(QByteArray, head);
    QFETCH(QByteArray, encoding);
    QFETCH(bool, quirks);
    QByteArray bytes = head +
                       "<html><body style='margin: 0'><div style='width: 40px; height: 30px; background: "
                       "#ff0000'></div><div style='height: 100%; background: #0000ff'></div></body></html>";
    if (!encoding.isEmpty()) {
        QTextCodec *codec = QTextCodec::codecForName(encoding);
        QVERIFY(codec);
        bytes = QByteArray("\xff\xfe", 2) + codec->fromUnicode(QString::fromLatin1(bytes));
    }
    const QString name = QStringLiteral("mode-%1.html").arg(QTest::currentDataTag()).replace(' ', '-');
    QVERIFY(kvtest::writeFile(m_dir.filePath(name), bytes));
    kv::RemoteWebView *view = backdrop();
    blank();
    show(QUrl::fromLocalFile(m_dir.filePath(name)).toString());
    if (QTest::currentTestFailed())
        return;
    QVERIFY(kvtest::showsPicture(view, Qt::red, 0));
    QVERIFY(kvtest::helperCaughtUp());
    if (quirks)
        QVERIFY(kvtest::pixelsOf(view, Qt::blue) > kFullPage);
    else
        QCOMPARE(kvtest::pixelsOf(view, Qt::blue), 0);
}

void TestWebGate::repliesStopAtTheirLimits_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qint64>("maxSent");
    const qint64 mib = 1024 * 1024;
    // Refused at its header, a reply is hardly read, so the kernel never widens the
    // helper's receive window: what is sent stays small.
    QTest::newRow("page announcing 10 GB") << "/10gb.html" << 8 * mib;
    QTest::newRow("page announcing 64 MB") << "/64mb.html" << 8 * mib;
    QTest::newRow("picture announcing 200 MB") << "/200mb.png" << 8 * mib;
    // A page read up to the 32 MiB document limit as fast as it comes widens the window
    // as far as the kernel lets it, so what both ends' buffers hold when the helper stops
    // comes on top of the limit: 36 MiB more where the receiver may grow to 32 MiB.
    QTest::newRow("page without end or length") << "/endless.html" << 40 * mib + loopbackBuffers();
}

// A reply is refused as soon as what it announces or sends passes its limit, a picture's
// once its first bytes show a picture and a document's otherwise: the server is left
// with the rest unsent, and the helper lives on.
void TestWebGate::repliesStopAtTheirLimits()
{
    QFETCH(QString, path);
    QFETCH(qint64, maxSent);
    kv::RemoteWebView *view = backdrop();
    blank();
    const qint64 helper = remoteModule()->helperPid();
    const qint64 sentBefore = m_server.bytesSent();
    QSignalSpy loaded(view, &kv::RemoteWebView::loadFinished);
    go(m_server.address(path));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(m_server.openConnections(), 0, 10000);
    const qint64 sent = m_server.bytesSent() - sentBefore;
    QVERIFY2(sent <= maxSent, qPrintable(QString("%1 MB sent").arg(sent / 1024 / 1024)));
    QCOMPARE(kvtest::pixelsOf(view), 0);
    QCOMPARE(remoteModule()->helperPid(), helper);
}

void TestWebGate::aLocalPageMovesOnlyByTheLearner_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("click");
    QTest::newRow("refresh to itself") << "itself" << false;
    QTest::newRow("refresh to itself with a query") << "query" << false;
    QTest::newRow("refresh to a place in itself") << "fragment" << false;
    QTest::newRow("refresh to a blank page") << "blank" << false;
    QTest::newRow("refresh to a web page") << "web" << false;
    QTest::newRow("the learner's click on a link") << "link" << true;
}

// A local page loads once and stays, whatever its refresh says: only the learner's click
// takes it elsewhere.
void TestWebGate::aLocalPageMovesOnlyByTheLearner()
{
    QFETCH(QString, name);
    QFETCH(bool, click);
    kv::RemoteWebView *view = backdrop();
    const QUrl local = QUrl::fromLocalFile(m_dir.filePath(name + ".html"));
    blank();
    const int requestsBefore = m_server.requests().size();
    show(local.toString());
    if (QTest::currentTestFailed())
        return;
    QVERIFY(kvtest::showsPage(view, Qt::blue, 0));
    QSignalSpy loaded(view, &kv::RemoteWebView::loadFinished);
    // The page asks to move at once after its load: by the time the helper has answered
    // twice more, it has refused the move, or begun it.
    QVERIFY(kvtest::helperCaughtUp());
    QCOMPARE(loaded.count(), 0);
    QCOMPARE(view->url(), local);
    QCOMPARE(m_server.targets(requestsBefore), QStringList());
    if (click) {
        korvelin &w = tutor();
        QCOMPARE(w.childAt(kDropGap), kvtest::formOf(w).webView);
        QTest::mouseMove(w.windowHandle(), kDropGap);
        QTest::mouseClick(w.windowHandle(), Qt::LeftButton, Qt::NoModifier, kDropGap);
        QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl(m_server.address("/page.html")), 10000);
        // The page the learner's click reached shows in the mirrors too.
        Ui_korvelin &f = kvtest::formOf(w);
        f.wvForward->click();
        for (QWidget *mirror : {f.webView_2, f.webView_3}) {
            QTRY_COMPARE_WITH_TIMEOUT(kvtest::webView(mirror)->url(), view->url(), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(
                kvtest::pixelsOf(kvtest::webView(mirror), Qt::blue) > 1000 /* of 54 x 54 */, 10000);
        }
        f.wvBack->click();
        for (QWidget *mirror : {f.webView_2, f.webView_3}) // blank again, as they were
            kv::webModule()->load(mirror, QUrl());
    }
}

void TestWebGate::noMoveToALongerAddress_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("moves");
    QTest::newRow("refresh to an address of 7000 bytes") << "/to-shorter.html" << true;
    QTest::newRow("refresh to an address of 1 MB") << "/to-long.html" << false;
}

// A page cannot move to an address longer than the tutor takes: its own stays, and the
// tutor's memory with it.
void TestWebGate::noMoveToALongerAddress()
{
    QFETCH(QString, path);
    QFETCH(bool, moves);
    kv::RemoteWebView *view = backdrop();
    blank();
    const qint64 memoryBefore = residentMB();
    const QUrl from(m_server.address(path));
    QSignalSpy loaded(view, &kv::RemoteWebView::loadFinished);
    go(from.toString());
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), 10000);
    QVERIFY(kvtest::helperCaughtUp());
    if (moves)
        QTRY_VERIFY_WITH_TIMEOUT(view->url().path().startsWith("/long/"), 10000);
    else
        QCOMPARE(view->url(), from);
    QVERIFY2(residentMB() - memoryBefore < 30, qPrintable(QString("%1 MB").arg(residentMB() - memoryBefore)));
}

// A local file the engine gives up while it comes (the learner goes elsewhere) stops
// coming: of a file a MiB under the size limit the tutor sends little, and holds nothing
// of it afterwards.
void TestWebGate::anAbandonedLocalFileStopsComing()
{
    QFile large(m_dir.filePath("large.txt"));
    QVERIFY(large.open(QIODevice::WriteOnly) && large.resize(kv::kMaxPictureBytes - 1024 * 1024)); // sparse
    large.close();
    blank();
    const qint64 helper = remoteModule()->helperPid();
    const kv::FileServer &files = remoteModule()->files();
    const qint64 before = files.bytesSent();
    go(QUrl::fromLocalFile(large.fileName()).toString());
    // The helper reads on while its engine lays out what came before, so how much it takes
    // before it hears of the next GO is the machine's pace. It is held from the first
    // chunk to the GO: what goes after that is what the tutor's backlog lets through
    // before the tutor hears that the file was given up.
    QElapsedTimer waited;
    waited.start();
    while (files.bytesSent() == before && waited.elapsed() < 10000)
        QCoreApplication::processEvents();
    QVERIFY(files.bytesSent() > before);
    QCOMPARE(::kill(pid_t(helper), SIGSTOP), 0);
    go("about:blank");
    QCOMPARE(::kill(pid_t(helper), SIGCONT), 0);
    QTRY_COMPARE_WITH_TIMEOUT(files.served(), 0, 10000);
    // The helper has taken the chunks that were on their way.
    QVERIFY(kvtest::helperCaughtUp());
    const qint64 sent = files.bytesSent() - before;
    QVERIFY2(sent < 16 * 1024 * 1024, qPrintable(QString("%1 MB sent").arg(sent / 1024 / 1024)));
    QCOMPARE(files.served(), 0);
    QCOMPARE(backdrop()->url(), QUrl("about:blank"));
    // The chunks on their way when it gave the file up were dropped, not taken amiss.
    QCOMPARE(remoteModule()->helperPid(), helper);
}

namespace
{
// Every message the tutor took from its helpers so far.
quint64 messagesTaken()
{
    quint64 all = 0;
    for (int kind = 1; kind < 8; ++kind)
        all += remoteModule()->messagesTaken(kv::webproto::ToTutor(kind));
    return all;
}
} // namespace

void TestWebGate::aPageThatNeverSettlesCostsTheTutorLittle_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("refresh at 0 s to itself") << "/again.html";
    QTest::newRow("refresh at 0 s to a new address each time") << "/onwards.html";
}

// However fast a web page reloads, the tutor hears of its view at most a state, a load's
// end and a frame per tick, and one answer to its ping a second, and of a page that
// looks the same at every load no frame at all; once the page stops, the view shows
// exactly where it stopped, and Back and Forward walk from there.
void TestWebGate::aPageThatNeverSettlesCostsTheTutorLittle()
{
    QFETCH(QString, path);
    kv::RemoteWebView *view = backdrop();
    blank();
    // The blank page is the last of the history once the helper has said so.
    QTRY_VERIFY_WITH_TIMEOUT(view->historyCount() > 0 && view->historyIndex() == view->historyCount() - 1,
                             10000);
    const int count = view->historyCount();
    QCOMPARE(view->historyIndex(), count - 1);
    m_settled = false;
    const int requestsBefore = m_server.requests().size();
    go(m_server.address(path));
    QTRY_VERIFY_WITH_TIMEOUT(m_server.requests().size() - requestsBefore > 20, 10000);

    const quint64 takenBefore = messagesTaken();
    const quint64 framesBefore = remoteModule()->messagesTaken(kv::webproto::ToTutor::Frame);
    const int loadsBefore = m_server.requests().size();
    QElapsedTimer clock;
    clock.start();
    // The window is counted in the page's own loads: a thousand of them, a few seconds on
    // an ordinary machine and at most 40 at the slowest rate the test takes, many ticks of
    // the view either way.
    const int window = 40 * kv::webproto::kTicksPerSecond;
    QTRY_VERIFY_WITH_TIMEOUT(m_server.requests().size() - loadsBefore >= window,
                             1000 * window / kv::webproto::kTicksPerSecond);
    const double seconds = clock.elapsed() / 1000.0;
    const double perSecond = (messagesTaken() - takenBefore) / seconds;
    const double loadsPerSecond = (m_server.requests().size() - loadsBefore) / seconds;
    // Slower, and there is nothing to bound: a view ticks as often.
    QVERIFY2(loadsPerSecond > kv::webproto::kTicksPerSecond, qPrintable(QString::number(loadsPerSecond)));
    QVERIFY2(
        perSecond <= 3 * kv::webproto::kTicksPerSecond + 2,
        qPrintable(QString("%1 messages a second, %2 loads a second").arg(perSecond).arg(loadsPerSecond)));
    // The page shows the same at every load: no frame repeats it (the odd paint between
    // two loads and back aside).
    const quint64 frames = remoteModule()->messagesTaken(kv::webproto::ToTutor::Frame) - framesBefore;
    QVERIFY2(frames <= 2, qPrintable(QString("%1 frames").arg(frames)));

    m_settled = true;
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QString("settled"), 10000);
    QVERIFY(kvtest::helperCaughtUp());
    const QList<kvtest::LoopbackServer::Request> &requests = m_server.requests();
    QCOMPARE(requests.last().path, path);
    const QUrl stopped = m_server.url(requests.last().target);
    QCOMPARE(view->url(), stopped);
    QCOMPARE(view->title(), QString("settled"));
    QCOMPARE(view->historyCount(), count + 1);
    QCOMPARE(view->historyIndex(), count);
    QVERIFY(kvtest::showsPage(view, Qt::blue, 0));

    korvelin &w = tutor();
    kvtest::formOf(w).backWebView->click();
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl("about:blank"), 10000);
    QCOMPARE(view->historyIndex(), count - 1);
    QTRY_COMPARE_WITH_TIMEOUT(kvtest::pixelsOf(view), 0, 10000);
    kvtest::formOf(w).forwardWebView->click();
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), stopped, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), QString("settled"), 10000);
    QCOMPARE(view->historyCount(), count + 1);
    QCOMPARE(view->historyIndex(), count);
    QVERIFY(kvtest::showsPage(view, Qt::blue, 0));
}

// A view out of sight renders nothing, but its address and title still reach the tutor.
void TestWebGate::aHiddenViewGetsItsState()
{
    korvelin &w = tutor();
    QWidget *parked = kvtest::formOf(w).webView_2;
    kv::RemoteWebView *mirror = kvtest::webView(parked);
    kvtest::formOf(w).wvBack->click(); // the backdrop shows, the mirrors are hidden
    QVERIFY(mirror && mirror->isHidden());
    m_settled = true;
    const QUrl page = m_server.url("/onwards.html?7");
    kv::webModule()->load(parked, page);
    QTRY_COMPARE_WITH_TIMEOUT(mirror->url(), page, 10000);
    QTRY_COMPARE_WITH_TIMEOUT(mirror->title(), QString("settled"), 10000);
    QCOMPARE(kvtest::pixelsOf(mirror), 0);
    kv::webModule()->load(parked, QUrl());
    QTRY_COMPARE_WITH_TIMEOUT(mirror->url(), QUrl("about:blank"), 10000);
}

// GO empties the view before the page comes again: the helper sends it whole, though it
// is what the helper sent before.
void TestWebGate::aPageTypedAgainShowsAgain()
{
    kv::RemoteWebView *view = backdrop();
    blank();
    const QString page = m_server.address("/page.html");
    for (int time = 0; time < 3; ++time) {
        show(page);
        QVERIFY(kvtest::showsPage(view, Qt::blue, 0));
    }
}

void TestWebGate::compressedPagesShowWhole_data()
{
    QTest::addColumn<QByteArray>("encoding");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("shows");
    // Long enough that the damage lands well inside the compressed stream.
    const QByteArray blue = page(QByteArray("<p>a compressed page</p>").repeated(400));
    const QByteArray gzip = kvtest::LoopbackServer::gzip(blue);
    const QByteArray zlib = qCompress(blue).mid(4); // without Qt's length in front
    QByteArray wrongCheck = gzip;
    const int check = wrongCheck.size() - 8; // the trailer: the CRC, then the length
    wrongCheck[check] = char(wrongCheck.at(check) ^ 0x55);
    QByteArray damaged = gzip;
    damaged.replace(damaged.size() / 2, 16, QByteArray(16, '\xff'));
    QTest::newRow("gzip") << QByteArray("gzip") << gzip << true;
    QTest::newRow("deflate") << QByteArray("deflate") << zlib << true;
    QTest::newRow("gzip whose check is wrong") << QByteArray("gzip") << wrongCheck << false;
    QTest::newRow("gzip damaged halfway") << QByteArray("gzip") << damaged << false;
}

// A compressed page shows as it was before the server compressed it; one whose stream is
// damaged is a failed load, not the part that inflated before the damage.
void TestWebGate::compressedPagesShowWhole()
{
    QFETCH(QByteArray, encoding);
    QFETCH(QByteArray, body);
    QFETCH(bool, shows);
    kvtest::LoopbackServer::Reply reply;
    reply.type = "text/html";
    reply.encoding = encoding;
    reply.body = body;
    const QString path = "/compressed-" + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '-');
    m_server.serve(path, reply);
    kv::RemoteWebView *view = backdrop();
    blank();
    QSignalSpy loaded(view, &kv::RemoteWebView::loadFinished);
    go(m_server.address(path));
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kvtest::kPatienceMs);
    QCOMPARE(loaded.first().first().toBool(), shows);
    if (shows)
        QVERIFY(kvtest::showsPage(view, Qt::blue, 0));
    else
        QCOMPARE(kvtest::pixelsOf(view, Qt::blue), 0);
}

void TestWebGate::aPageWithoutACharsetShowsItsLetters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::newRow("local page in UTF-8") << "{dir}/letters.html" << kLettersTitle;
    QTest::newRow("web page in UTF-8") << "{server}/letters.html" << kLettersTitle;
    QTest::newRow("local page in windows-1252") << "{dir}/western.html" << kWesternTitle;
    QTest::newRow("web page in windows-1252") << "{server}/western.html" << kWesternTitle;
}

// A page that declares no encoding, neither in a Content-Type nor in a meta tag, is read
// as UTF-8 when its bytes are (a learner's page in their own script), and as before
// otherwise: a page in a single-byte encoding is not valid UTF-8.
void TestWebGate::aPageWithoutACharsetShowsItsLetters()
{
    QFETCH(QString, typed);
    QFETCH(QString, title);
    kv::RemoteWebView *view = backdrop();
    blank();
    show(address(typed));
    QTRY_COMPARE_WITH_TIMEOUT(view->title(), title, 10000);
    QVERIFY(kvtest::showsPage(view, Qt::blue, 0));
}

void TestWebGate::aTextWithoutACharsetShowsItsLetters_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("declared");
    QTest::newRow("local text in UTF-8") << "{dir}/letters.txt"
                                         << "{server}/letters-declared.txt";
    QTest::newRow("web text in UTF-8") << "{server}/letters.txt"
                                       << "{server}/letters-declared.txt";
    QTest::newRow("local text in windows-1252") << "{dir}/western.txt"
                                                << "{server}/western-declared.txt";
    QTest::newRow("web text in windows-1252") << "{server}/western.txt"
                                              << "{server}/western-declared.txt";
}

// A text is read as a page is: one that declares no encoding shows what the same bytes
// show with their encoding declared.
void TestWebGate::aTextWithoutACharsetShowsItsLetters()
{
    QFETCH(QString, typed);
    QFETCH(QString, declared);
    kv::RemoteWebView *view = backdrop();
    const auto shown = [&](const QString &pattern) {
        blank();
        show(address(pattern));
        return kvtest::helperCaughtUp() ? view->frame() : QImage();
    };
    const QImage expected = shown(declared);
    QVERIFY(!expected.isNull());
    QVERIFY(kvtest::pixelsOf(view, Qt::white) < expected.width() * expected.height());
    QVERIFY(shown(typed) == expected);
}

// A page may name as many addresses with a user in them (http://user@host/...) as it
// likes: the tutor sends no credentials and counts each such request against the helper,
// so the helper refuses them itself, and the page costs it nothing.
void TestWebGate::addressesWithAUserEndNoHelper()
{
    QByteArray pictures;
    for (int i = 0; i < 2 * kv::webproto::kMaxFetchRefusals; ++i) {
        QUrl picture(m_server.address("/red.png"));
        picture.setUserName(QStringLiteral("learner"));
        picture.setQuery(QString::number(i));
        pictures += "<img src='" + picture.toEncoded() + "'>";
    }
    m_server.page("/users.html", "text/html", page(pictures));
    blank();
    const qint64 helper = remoteModule()->helperPid();
    QSignalSpy ended(remoteModule(), &kv::RemoteWebModule::helperEnded);
    const int requestsBefore = m_server.requests().size();
    show(m_server.address("/users.html"));
    QVERIFY(kvtest::helperCaughtUp());
    QCOMPARE(ended.count(), 0);
    QCOMPARE(remoteModule()->helperPid(), helper);
    for (int i = requestsBefore; i < m_server.requests().size(); ++i)
        QVERIFY2(m_server.requests().at(i).path != "/red.png", qPrintable(m_server.requests().at(i).target));
}

KV_TEST_MAIN(TestWebGate)
#include "test_webgate.moc"
