#pragma once
// What the storm prints when the process dies under it (a failed assertion, a fatal
// signal, a sanitizer report): the seed and the step, so the run can be replayed.
// Only the storm test includes this.
#include <QString>
#include <QtGlobal>

#include <csignal>
#include <cstring>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace storm
{
namespace detail
{

constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGBUS, SIGILL};

struct CrashContext {
    quint32 seed = 0;
    int step = 0;
    int events = 0;
    struct sigaction previous[NSIG];
    QtMessageHandler previousHandler = nullptr;
};

inline CrashContext &context()
{
    static CrashContext c;
    return c;
}

// Async-signal-safe: a fixed buffer, no allocation; printed once.
inline void writeCrashContext()
{
    static volatile sig_atomic_t written = 0;
    if (written)
        return;
    written = 1;
    const CrashContext &c = context();
    char buf[256];
    size_t len = 0;
    const auto put = [&](const char *text) {
        const size_t n = std::strlen(text);
        if (len + n < sizeof buf) {
            std::memcpy(buf + len, text, n);
            len += n;
        }
    };
    const auto putNumber = [&](unsigned long v) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = char('0' + v % 10);
            v /= 10;
        } while (v);
        while (n && len + 1 < sizeof buf)
            buf[len++] = digits[--n];
    };
    put("\nstorm seed ");
    putNumber(c.seed);
    put(", crashed at step ");
    putNumber(unsigned(c.step));
    put(" of ");
    putNumber(unsigned(c.events));
    put("; replay: KORVELIN_STORM_SEED=");
    putNumber(c.seed);
    put(" KORVELIN_STORM_EVENTS=");
    putNumber(unsigned(c.step));
    put(" KORVELIN_STORM_TRACE=1, or ./build.sh storm ");
    putNumber(unsigned(c.step));
    put(" ");
    putNumber(c.seed);
    put("\n");
    const ssize_t n = ::write(STDERR_FILENO, buf, len);
    (void)n;
}

inline void onCrashSignal(int sig)
{
    writeCrashContext();
    sigaction(sig, &context().previous[sig], nullptr);
    raise(sig);
}

inline void onMessage(QtMsgType type, const QMessageLogContext &where, const QString &text)
{
    if (type == QtFatalMsg)
        writeCrashContext();
    context().previousHandler(type, where, text);
}

} // namespace detail

// From here on a crash prints the seed and the step last passed to crashStep().
inline void armCrashContext(quint32 seed, int events)
{
    detail::CrashContext &c = detail::context();
    c.seed = seed;
    c.events = events;
    for (int sig : detail::kCrashSignals) {
        struct sigaction action {
        };
        action.sa_handler = detail::onCrashSignal;
        sigemptyset(&action.sa_mask);
        sigaction(sig, &action, &c.previous[sig]);
    }
    c.previousHandler = qInstallMessageHandler(detail::onMessage);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(detail::writeCrashContext);
#endif
}

inline void crashStep(int step)
{
    detail::context().step = step;
}

inline void disarmCrashContext()
{
    detail::CrashContext &c = detail::context();
    for (int sig : detail::kCrashSignals)
        sigaction(sig, &c.previous[sig], nullptr);
    qInstallMessageHandler(c.previousHandler);
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(nullptr);
#endif
}

} // namespace storm
