#include "platform/endsignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QThread>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace kv
{

namespace
{

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The handler writes the signal's number into this pipe, the one thing it does: Qt may
// not be called from a signal handler, which may interrupt it anywhere, on any thread.
int pipeEnds[2] = {-1, -1};
// The signal the event loop was ended for, once it was.
volatile std::sig_atomic_t endedBy = 0;

extern "C" void onEndSignal(int signal)
{
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    // Non-blocking: with the pipe full, the signals already in it end the loop.
    [[maybe_unused]] const ssize_t written = ::write(pipeEnds[1], &number, 1);
    errno = saved;
}

} // namespace

void prepareEndOnSignals()
{
    std::atexit([] {
        const int signal = endedBy;
        if (signal == 0)
            return;
        std::signal(signal, SIG_DFL);
        sigset_t only;
        sigemptyset(&only);
        sigaddset(&only, signal);
        pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
        std::raise(signal);
    });
}

void endOnSignals()
{
    if (pipeEnds[0] >= 0 || ::pipe2(pipeEnds, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(pipeEnds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier] {
        // Outside an event loop (events handled while the windows are built) an exit would
        // be lost: the signal waits in the pipe for the loop.
        if (QThread::currentThread()->loopLevel() == 0)
            return;
        unsigned char number = 0;
        if (::read(pipeEnds[0], &number, 1) != 1)
            return;
        notifier->setEnabled(false);
        endedBy = number;
        QCoreApplication::exit(128 + number);
    });
    struct sigaction action = {};
    action.sa_handler = onEndSignal;
    sigemptyset(&action.sa_mask);
    // Once: a second signal ends the process at once, where the first could not.
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : kSignals) {
        struct sigaction before = {};
        // A signal the tutor was started to ignore (nohup, a background job) stays ignored.
        if (sigaction(signal, nullptr, &before) == 0 && before.sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }
}

} // namespace kv
