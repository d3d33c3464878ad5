// What a page that never settles costs the tutor: the tutor's CPU time (all its threads,
// from /proc/self/stat) and the messages it takes from the web helper, by kind, over a
// few seconds while the backdrop shows each of these pages:
//
//   static    a page that loads once and stays
//   self      a web page that refreshes itself at 0 s, for ever
//   moving    a web page that refreshes at 0 s to an address it has not been at, and whose
//             title changes with every load (a page changes its title without scripts
//             only by loading again)
//   gif       a page of an animated GIF of 200 x 200 pixels, a new frame every 30 ms
//   pictures  a page of 60 animated GIFs of 100 x 100 pixels that fill the backdrop, each a
//             new frame every 30 ms: a whole frame of the view at every tick
//   push      a server push (multipart/x-mixed-replace) of a page with a new title 50
//             times a second, for as long as it is measured
//
// Beside them: how many loads the server served, the helper's CPU time, and the tutor's
// processor time counted against the helper (MessageDecoder::kMaxCostPercent of a core). The tutor
// is built and shown as the program does (offscreen platform unless QT_QPA_PLATFORM says
// otherwise), Start is clicked and GO loads each page as the learner does; the pages
// come from the tests' loopback server, in a thread whose time is not counted. Each page is given a second to
// get going before it is measured, and the backdrop is blanked between pages.
//
//   build/bench/bench/webstates [--seconds S] [--rounds N] [--helper PROGRAM] [CASE...]
//
// --helper measures another helper program with this tutor (two helpers side by side:
// run the program for each in turn, several times). It prints one row per page and round.
#include "korvelin/korvelin.h"
#include "korvelin/webviews.h"
#include "korvelin_form.h"
#include "loopbackserver.h"
#include "mainwindow.h"
#include "platform/launch.h"
#include "testbase.h"
#include "web/remoteweb.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QThread>
#include <QTimer>
#include <cstdio>
#include <sys/syscall.h>
#include <unistd.h>

namespace
{

using kv::webproto::ToTutor;
using kvtest::LoopbackServer;

// Seconds of CPU a process (all its threads) or a thread has used, user and system,
// from its stat file.
double cpuSeconds(const QString &file)
{
    QFile stat(file);
    if (!stat.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray text = stat.readAll();
    // The fields after the command's name, which may hold spaces: state is field 3,
    // utime 14 and stime 15.
    const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
    return double(fields.value(11).toLongLong() + fields.value(12).toLongLong()) /
           double(sysconf(_SC_CLK_TCK));
}

void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

// An animated GIF of size x size pixels: frames of one colour each, red and blue in
// turn, delay in hundredths of a second, looping for ever.
QByteArray animatedGif(quint16 size, int frames, int delay)
{
    QByteArray gif("GIF89a");
    const auto word = [&gif](quint16 v) { gif.append(char(v & 0xff)).append(char(v >> 8)); };
    word(size);
    word(size);
    gif.append("\x80\x00\x00\xff\x00\x00\x00\x00\xff", 9); // two colours: red, blue
    gif.append("\x21\xff\x0bNETSCAPE2.0\x03\x01\x00\x00\x00", 19);
    for (int f = 0; f < frames; ++f) {
        gif.append("\x21\xf9\x04\x00", 4);
        word(quint16(delay));
        gif.append("\x00\x00", 2);
        gif.append(',');
        word(0);
        word(0);
        word(size);
        word(size);
        gif.append('\0').append(kvtest::gifFrameData(qint64(size) * size, f % 2));
    }
    return gif.append(';');
}

void servePages(LoopbackServer &server)
{
    const QByteArray html = "text/html";
    const QByteArray body = "<body style='background: #0000ff'><p>a page</p></body>";
    server.page("/static.html", html, "<html><head><title>static</title></head>" + body + "</html>");
    server.page("/self.html", html,
                "<html><head><title>self</title><meta http-equiv='refresh' content='0'></head>" + body +
                    "</html>");
    server.serve("/moving.html", [body](const LoopbackServer::Request &request) {
        const int step = QUrl(request.target).query().toInt();
        LoopbackServer::Reply reply;
        reply.type = "text/html";
        reply.body = QStringLiteral("<html><head><title>step %1</title><meta http-equiv='refresh' "
                                    "content='0;url=?%2'></head>")
                         .arg(step)
                         .arg(step + 1)
                         .toUtf8() +
                     body + "</html>";
        return reply;
    });
    server.page("/anim.gif", "image/gif", animatedGif(200, 2, 3));
    server.page("/gif.html", html,
                "<html><head><title>gif</title></head><body><img src='/anim.gif'></body></html>");
    server.page("/small.gif", "image/gif", animatedGif(100, 2, 3));
    server.page("/pictures.html", html,
                "<html><head><title>pictures</title></head><body style='margin: 0; line-height: 0'>" +
                    QByteArray("<img src='/small.gif'>").repeated(60) + "</body></html>");
    // Each part a whole page with a title of its own, parts 20 ms apart.
    LoopbackServer::Reply push;
    push.type = "multipart/x-mixed-replace; boundary=part";
    QByteArray parts;
    for (int i = 0; i < 10; ++i)
        parts += "--part\r\nContent-Type: text/html\r\n\r\n<html><head><title>part " + QByteArray::number(i) +
                 "</title></head>" + body + "</html>\r\n";
    push.body = parts;
    push.dripMs = 20;
    push.dripBytes = parts.size() / 10;
    push.streamMs = 60 * 1000;
    server.serve("/push.html", push);
}

// The pages' server, in a thread of its own: the time it takes to serve them is not
// the tutor's.
class ServerThread : public QThread
{
public:
    ServerThread()
    {
        start();
        m_ready.acquire();
    }
    ~ServerThread() override
    {
        quit();
        wait();
    }
    QString address(const QString &path) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
    }
    qint64 tid() const { return m_tid; }
    int requests()
    {
        int n = 0;
        QMetaObject::invokeMethod(
            m_server, [this, &n] { n = m_server->requests().size(); }, Qt::BlockingQueuedConnection);
        return n;
    }

protected:
    void run() override
    {
        LoopbackServer server;
        servePages(server);
        m_server = &server;
        m_port = server.serverPort();
        m_tid = qint64(syscall(SYS_gettid));
        m_ready.release();
        exec();
    }

private:
    QSemaphore m_ready;
    LoopbackServer *m_server = nullptr;
    quint16 m_port = 0;
    qint64 m_tid = 0;
};

struct Sample {
    double tutor = 0;
    double helper = 0;
    double counted = 0;
    quint64 kinds[4] = {};
    int loads = 0;
};

Sample sample(const kv::RemoteWebModule &module, ServerThread &server)
{
    Sample s;
    s.tutor = cpuSeconds(QStringLiteral("/proc/self/stat")) -
              cpuSeconds(QStringLiteral("/proc/self/task/%1/stat").arg(server.tid()));
    s.helper =
        module.helperPid() > 0 ? cpuSeconds(QStringLiteral("/proc/%1/stat").arg(module.helperPid())) : 0;
    s.counted = double(module.costedNs()) / 1e9;
    int i = 0;
    for (ToTutor kind : {ToTutor::State, ToTutor::Loaded, ToTutor::Frame, ToTutor::Pong})
        s.kinds[i++] = module.messagesTaken(kind);
    s.loads = server.requests();
    return s;
}

} // namespace

int main(int argc, char **argv)
{
    kv::LaunchOptions options;
    options.defaultPlatform = "offscreen";
    options.recordScheduler = true;
    return kv::runTutorApp(argc, argv, options, [&](QApplication &app) {
        QStringList args = app.arguments().mid(1);
        int seconds = 5, rounds = 1;
        QString helper;
        QStringList cases;
        while (!args.isEmpty()) {
            const QString a = args.takeFirst();
            if (a == QLatin1String("--seconds"))
                seconds = args.isEmpty() ? 0 : args.takeFirst().toInt();
            else if (a == QLatin1String("--rounds"))
                rounds = args.isEmpty() ? 0 : args.takeFirst().toInt();
            else if (a == QLatin1String("--helper"))
                helper = args.isEmpty() ? QString() : QFileInfo(args.takeFirst()).absoluteFilePath();
            else
                cases << a;
        }
        if (seconds <= 0 || rounds <= 0 || (!helper.isNull() && !QFileInfo(helper).isExecutable())) {
            std::fprintf(stderr, "usage: webstates [--seconds S] [--rounds N] [--helper PROGRAM] "
                                 "[static|self|moving|gif|pictures|push ...]\n");
            return 1;
        }
        if (cases.isEmpty())
            cases = QStringList{"static", "self", "moving", "gif", "pictures", "push"};

        kv::setWebHelperDirs({QStringLiteral(KV_WEB_HELPER_DIR)});
        korvelin w;
        Ui_korvelin form;
        kvbench::openMainWindow(w, form);

        const auto go = [&form](const QString &address) {
            form.lineEdit->setText(address);
            form.urlGo->click();
        };
        // The module is made at the first GO, its helper started at the first load.
        auto *module = dynamic_cast<kv::RemoteWebModule *>(kv::webModule());
        if (!module) {
            std::fprintf(stderr, "webstates: no web helper in %s\n", KV_WEB_HELPER_DIR);
            return 1;
        }
        if (!helper.isNull())
            module->setProgram(helper);
        ServerThread server;

        std::printf("helper: %s\n", qPrintable(module->program()));
        std::printf("%-8s %5s %9s %7s %9s %8s %8s %8s %7s %9s %9s\n", "page", "round", "tutor_ms", "tutor_%",
                    "msgs_per_s", "state/s", "loaded/s", "frame/s", "loads/s", "helper_%", "counted_%");
        for (int round = 1; round <= rounds; ++round) {
            for (const QString &name : qAsConst(cases)) {
                go(QStringLiteral("about:blank"));
                runFor(1000);
                go(server.address("/" + name + ".html" + (name == QLatin1String("moving") ? "?0" : "")));
                runFor(1000);
                const Sample a = sample(*module, server);
                QElapsedTimer clock;
                clock.start();
                runFor(seconds * 1000);
                const Sample b = sample(*module, server);
                const double s = double(clock.nsecsElapsed()) / 1e9;
                double perSecond[4];
                double all = 0;
                for (int i = 0; i < 4; ++i) {
                    perSecond[i] = double(b.kinds[i] - a.kinds[i]) / s;
                    all += perSecond[i];
                }
                std::printf("%-8s %5d %9.0f %7.1f %9.1f %8.1f %8.1f %8.1f %7.1f %9.1f %9.2f\n",
                            qPrintable(name), round, (b.tutor - a.tutor) * 1000 * seconds / s,
                            100 * (b.tutor - a.tutor) / s, all, perSecond[0], perSecond[1], perSecond[2],
                            double(b.loads - a.loads) / s, 100 * (b.helper - a.helper) / s,
                            100 * (b.counted - a.counted) / s);
                std::fflush(stdout);
            }
        }
        go(QStringLiteral("about:blank"));
        runFor(500);
        return 0;
    });
}
