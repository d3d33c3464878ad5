// korvelin-web: the tutor's web helper. It runs the web engine, which gets no security
// fixes any more, in a process of its own: whatever a page or picture does to it, the
// tutor goes on, ends the helper and starts another at the next load.
//
//   korvelin-web <tutor's pid>     (started by the tutor, never by hand)
#include "web/helper/confine.h"
#include "web/helper/helper.h"
#include "web/webprotocol.h"

#include <QApplication>
#include <QSemaphore>
#include <QThreadPool>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

// The helper's address space: the engine's own reservations at start (some 350 MB
// with its code reservation cut to 16 MB) and room for pages and pictures within the
// limits; a picture of 20000 x 20000 pixels (1.6 GB decoded) does not fit.
constexpr rlim_t kAddressSpace = rlim_t(1) << 30;
using kv::webproto::kExitMemoryCap;
using kv::webproto::kExitNoThread; // onMessage

// The cap in force: KORVELIN_WEB_ADDRESS_SPACE_MB may lower it (tests drive a helper
// past a small cap with a page of ordinary size), never raise it.
rlim_t addressSpace()
{
    static const rlim_t cap = [] {
        const char *text = ::getenv("KORVELIN_WEB_ADDRESS_SPACE_MB");
        const long mb = text ? std::strtol(text, nullptr, 10) : 0;
        return mb > 0 && rlim_t(mb) << 20 < kAddressSpace ? rlim_t(mb) << 20 : kAddressSpace;
    }();
    return cap;
}

// Asked before the fatal signals are watched: sysconf is not safe in a signal handler.
long pageSize = 0;

// Reads the helper's size in pages of address space from /proc, safely in a signal
// handler: open, read and close only.
long addressSpacePages()
{
    const int fd = ::open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return -1;
    char text[64];
    const ssize_t n = ::read(fd, text, sizeof text - 1);
    ::close(fd);
    if (n <= 0)
        return -1;
    long pages = 0;
    for (ssize_t i = 0; i < n && text[i] >= '0' && text[i] <= '9'; ++i)
        pages = pages * 10 + (text[i] - '0');
    return pages;
}

// The engine ends itself with a crash when an allocation fails; near the cap that is
// the cap, and the tutor is told so by the exit status.
void onFatalSignal(int sig)
{
    const long pages = addressSpacePages();
    if (pages > 0 && pageSize > 0 && rlim_t(pages) * rlim_t(pageSize) > addressSpace() - addressSpace() / 8)
        ::_exit(kExitMemoryCap);
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

void watchFatalSignals()
{
    pageSize = ::sysconf(_SC_PAGESIZE);
    // Its own stack: a page nested deep enough overflows the main one.
    static char stack[64 * 1024];
    stack_t alt{};
    alt.ss_sp = stack;
    alt.ss_size = sizeof stack;
    ::sigaltstack(&alt, nullptr);
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_ONSTACK | SA_RESETHAND;
    for (int sig : {SIGSEGV, SIGBUS, SIGABRT, SIGILL, SIGTRAP, SIGFPE})
        ::sigaction(sig, &action, nullptr);
}

// Every thread's memory comes out of the address-space cap, reserved or not: a malloc
// arena reserves 64 MB for each thread that allocates (up to eight per processor), a
// stack 8 MB. Two arenas and two pooled threads leave the cap to pages and pictures.
constexpr int kMallocArenas = 2;
constexpr int kPooledThreads = 2;

// Qt scales a large picture smoothly in pooled threads and waits for them; a pooled
// thread that cannot be started near the cap is never waited out, and the helper would
// hang. So the pool's threads are started now, while there is room, and kept.
void startPooledThreads()
{
    QThreadPool *pool = QThreadPool::globalInstance();
    pool->setMaxThreadCount(kPooledThreads);
    pool->setExpiryTimeout(-1);
    // Each job holds its thread until all have started: one thread per job. The pool
    // keeps the threads once the jobs are done (waitForDone would end them).
    static QSemaphore started, go;
    for (int i = 0; i < kPooledThreads; ++i)
        pool->start([] {
            started.release();
            go.acquire();
        });
    started.acquire(kPooledThreads);
    go.release(kPooledThreads);
}

// What Qt and the engine say about a page goes nowhere: the tutor's stderr is the
// learner's terminal, and an untrusted page could fill it. KORVELIN_WEB_DEBUG=1 keeps it.
QtMessageHandler shown = nullptr;

// Qt goes on as though a thread it could not start ran, and what it handed the thread (a
// name lookup) waits for good. The helper cannot start one past its task limit, when
// the learner's other programs have grown into its room (limits.h): it ends instead,
// and the tutor starts a helper afresh, which counts them anew, at the next load.
void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.startsWith(QLatin1String("QThread::start: Thread creation error")))
        ::_exit(kExitNoThread);
    if (shown)
        shown(type, context, text);
}

} // namespace

int main(int argc, char **argv)
{
    // Never outlive the tutor, even when it dies before this line.
    if (argc < 2)
        return 1;
    kvweb::endWithTutor(std::strtol(argv[1], nullptr, 10));
    kvweb::closeInheritedDescriptors();
    // The protocol gets a private copy of stdout; whatever a library prints goes to
    // stderr instead of into the stream.
    const int out = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
    if (out < 0 || ::dup2(2, 1) < 0)
        return 1;
    ::fcntl(0, F_SETFL, ::fcntl(0, F_GETFL) | O_NONBLOCK);
    const rlimit limit{addressSpace(), addressSpace()};
    // Scripts never run, so the engine needs no room for compiled code: by default it
    // reserves a gigabyte of address space for that at start, the whole cap.
    ::setenv("JSC_useJIT", "false", 1);
    ::setenv("JSC_jitMemoryReservationSize", "16777216", 1);
    ::setrlimit(RLIMIT_AS, &limit);
    ::mallopt(M_ARENA_MAX, kMallocArenas);
    watchFatalSignals();
    const std::uint32_t gaps = kvweb::confine();
    // No window system: pages are rendered into images. Fonts at the tutor's 96 DPI. Set
    // here, not by the tutor, so that the helper renders the same whoever starts it; the
    // tutor passes none of its own Qt settings on.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("QT_FONT_DPI", "96", 1);
    ::unsetenv("QT_SCALE_FACTOR");
    const char *debug = ::getenv("KORVELIN_WEB_DEBUG");
    const QtMessageHandler printing = qInstallMessageHandler(onMessage);
    if (debug && std::strcmp(debug, "1") == 0)
        shown = printing;
    QApplication app(argc, argv);
    startPooledThreads();
    kvweb::Helper helper(0, out, gaps);
    return app.exec();
}
