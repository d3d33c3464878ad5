#pragma once
// What the storm prints when the process dies under it (a failed assertion, a fatal
// signal, a sanitizer report): the seed and the step, so the run can be replayed; how
// near the step Qt last ran image jobs on its thread pool; and, on a fatal signal, the
// backtrace of the thread that received it. Qt 5.15's pooled image conversions can
// clear a bit in a dead stack slot of the painting thread (pooledjobs.h), which aborts
// a later function with "stack smashing detected" whatever it is: the backtrace tells
// which function found its stack changed, the jobs whether a conversion ran before it.
// Only the storm test includes this.
#include <QString>
#include <QtGlobal>

#include <csignal>
#include <cstring>
#include <execinfo.h>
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
    long (*pooledJobs)() = nullptr; // jobs started on Qt's thread pools so far
    long jobsBeforeStep = 0;
    int lastJobStep = 0; // the last step before this one that started a job; 0: none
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
    char buf[512];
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
    if (c.pooledJobs) {
        const long all = c.pooledJobs();
        put("storm: jobs on Qt's thread pool: ");
        putNumber(static_cast<unsigned long>(all));
        put(" since start-up, ");
        putNumber(static_cast<unsigned long>(all - c.jobsBeforeStep));
        put(" in this step, ");
        if (c.lastJobStep) {
            put("the last before it in step ");
            putNumber(unsigned(c.lastJobStep));
        } else {
            put("none in the steps before it");
        }
        put("\n");
    }
    const ssize_t n = ::write(STDERR_FILENO, buf, len);
    (void)n;
}

// The frames of the calling thread; under AddressSanitizer with their sources.
inline void writeBacktrace()
{
    static const char head[] = "storm: backtrace of the thread that crashed:\n";
    ssize_t n = ::write(STDERR_FILENO, head, sizeof head - 1);
    (void)n;
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_print_stack_trace();
#else
    void *frames[128];
    const int count = backtrace(frames, 128);
    // A return address lies after its call, past the end of the function when the call
    // does not return (abort(), the stack protector's report): named by its call instead.
    for (int i = 1; i < count; ++i)
        frames[i] = static_cast<char *>(frames[i]) - 1;
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
#endif
}

inline void onCrashSignal(int sig)
{
    writeCrashContext();
    writeBacktrace();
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

// From here on a crash prints the seed and the step last passed to crashStep(), with
// what pooledJobs (jobs started on Qt's thread pools so far, read in the signal handler)
// counted since that step began.
inline void armCrashContext(quint32 seed, int events, long (*pooledJobs)() = nullptr)
{
    detail::CrashContext &c = detail::context();
    c.seed = seed;
    c.events = events;
    c.pooledJobs = pooledJobs;
    c.jobsBeforeStep = pooledJobs ? pooledJobs() : 0;
    // The first backtrace loads the unwinder, which allocates: not in the signal handler.
    void *frame[1];
    backtrace(frame, 1);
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
    detail::CrashContext &c = detail::context();
    if (c.pooledJobs) {
        const long jobs = c.pooledJobs();
        if (jobs != c.jobsBeforeStep && c.step)
            c.lastJobStep = c.step;
        c.jobsBeforeStep = jobs;
    }
    c.step = step;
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
