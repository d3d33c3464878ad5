// How long a web page takes from GO to its end (the view's loadFinished), through the
// web module and helper of the build it is compiled in: a page with its style sheet and
// a few pictures from one local server, and a page of 150 pictures from 15 hosts
// (127.0.0.1 to 127.0.0.15, a server each). The servers are the tests' loopback
// servers, in a thread of their own. Each round loads each page once, with addresses
// never loaded before (nothing comes from a cache); the first round is not counted.
//
//   webload [--rounds N]
//
// It prints, per page, the median, the smallest and the largest time in milliseconds.
#include "loopbackserver.h"
#include "web/remoteview.h"
#include "web/remoteweb.h"

#include <QApplication>
#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QImage>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

namespace
{

constexpr int kHosts = 15;
constexpr int kPictures = 150;

QByteArray png(int seed, int side)
{
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, qRgb((x * 7 + seed) & 255, (y * 13 + seed * 3) & 255, (x ^ y) & 255));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// The servers, made and run in their thread.
struct Servers : QObject {
    std::vector<std::unique_ptr<kvtest::LoopbackServer>> hosts;
    QStringList addresses; // each host's address, without a path

    void start()
    {
        const QByteArray picture = png(1, 48), large = png(2, 400);
        for (int i = 1; i <= kHosts; ++i) {
            auto server =
                std::make_unique<kvtest::LoopbackServer>(QHostAddress(QStringLiteral("127.0.0.%1").arg(i)));
            server->page("/p.png", "image/png", picture);
            server->page("/large.png", "image/png", large);
            server->page("/style.css", "text/css", "body { font: 14px sans-serif; background: #fafafa }\n");
            addresses << server->address();
            hosts.push_back(std::move(server));
        }
        // Each page names its parts with the page's own query, so that a round loads
        // nothing a round before loaded.
        const auto round = [](const kvtest::LoopbackServer::Request &request) {
            return request.target.section(QLatin1Char('?'), 1).toLatin1();
        };
        hosts.front()->serve("/local.html", [round](const kvtest::LoopbackServer::Request &request) {
            const QByteArray r = round(request);
            QByteArray local = "<html><head><link rel=stylesheet href='style.css?" + r + "'></head><body>";
            for (int p = 0; p < 200; ++p)
                local += "<p>A paragraph of the page, number " + QByteArray::number(p) + ".</p>";
            local += "<img src='large.png?" + r + "'>";
            for (const char *n : {"a", "b", "c"})
                local += "<img src='p.png?" + r + n + "'>";
            kvtest::LoopbackServer::Reply reply;
            reply.type = "text/html";
            reply.body = local + "</body></html>";
            return reply;
        });
        const QStringList hostAddresses = addresses;
        hosts.front()->serve("/many.html",
                             [round, hostAddresses](const kvtest::LoopbackServer::Request &request) {
                                 const QByteArray r = round(request);
                                 QByteArray many = "<html><body>";
                                 for (int p = 0; p < kPictures; ++p)
                                     many += "<img src='" + hostAddresses[p % kHosts].toLatin1() + "/p.png?" +
                                             r + "-" + QByteArray::number(p) + "'>";
                                 kvtest::LoopbackServer::Reply reply;
                                 reply.type = "text/html";
                                 reply.body = many + "</body></html>";
                                 return reply;
                             });
    }
};

qint64 median(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int rounds = 15;
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--rounds"));
    if (at > 0 && at + 1 < args.size())
        rounds = args.at(at + 1).toInt();

    QThread serverThread;
    auto *servers = new Servers;
    servers->moveToThread(&serverThread);
    serverThread.start();
    QMetaObject::invokeMethod(
        servers, [servers] { servers->start(); }, Qt::BlockingQueuedConnection);

    kv::RemoteWebModule module(QStringLiteral(KV_WEB_HELPER_DIR "/korvelin-web"), nullptr);
#if __has_include("web/webfetches.h")
    // A build whose tutor fetches for the helper: its library lies beside the helper.
    module.fetches().setLibraryDirs({QStringLiteral(KV_WEB_HELPER_DIR)});
#endif
    QWidget parent;
    parent.resize(928, 298);
    auto *view = qobject_cast<kv::RemoteWebView *>(module.createView(&parent));
    view->resize(928, 298);
    parent.show();

    const QStringList pages = {QStringLiteral("local.html"), QStringLiteral("many.html")};
    std::vector<std::vector<qint64>> times(size_t(pages.size()));
    int failures = 0;
    for (int round = 0; round <= rounds; ++round)
        for (int p = 0; p < pages.size(); ++p) {
            // A blank page first, so that each load starts from the same state.
            QEventLoop blank;
            module.load(view, QUrl());
            QTimer::singleShot(200, &blank, &QEventLoop::quit);
            blank.exec();
            QEventLoop loop;
            bool ok = false;
            QObject::connect(view, &kv::RemoteWebView::loadFinished, &loop, [&](bool done) {
                ok = done;
                loop.quit();
            });
            QObject::connect(view, &kv::RemoteWebView::loadFailed, &loop, [&] { loop.quit(); });
            QTimer::singleShot(60000, &loop, &QEventLoop::quit);
            QElapsedTimer clock;
            clock.start();
            module.load(view,
                        QUrl(servers->addresses.first() + "/" + pages[p] + "?r" + QString::number(round)));
            loop.exec();
            const qint64 ms = clock.elapsed();
            if (!ok)
                ++failures;
            if (round > 0)
                times[size_t(p)].push_back(ms);
        }
    for (int p = 0; p < pages.size(); ++p) {
        const auto &t = times[size_t(p)];
        std::printf("%-12s median %5lld ms  (%lld .. %lld)\n", qPrintable(pages[p]),
                    static_cast<long long>(median(t)),
                    static_cast<long long>(*std::min_element(t.begin(), t.end())),
                    static_cast<long long>(*std::max_element(t.begin(), t.end())));
    }
    std::printf("failed loads: %d\n", failures);
    QMetaObject::invokeMethod(
        servers, [servers] { delete servers; }, Qt::BlockingQueuedConnection);
    serverThread.quit();
    serverThread.wait();
    return 0;
}
