#include "platform/stderrlines.h"

#include <QString>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <deque>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace kv
{

struct LineWriter::Shared {
    // A line, or, in the place of lines dropped, how many.
    struct Queued {
        std::string line;
        qint64 dropped = 0;
    };

    std::mutex mutex;
    std::condition_variable wake;    // lines to write, or the writer's end
    std::condition_variable written; // a write has ended
    std::deque<Queued> queue;
    qsizetype waiting = 0; // bytes of the lines queued or being written
    bool writing = false;
    bool ending = false;
    int fd = -1;
    qsizetype bound = 0;
};

namespace
{

// Writes it all, however slowly the reader takes it, unless the descriptor fails (a
// reader gone, a closed stderr): then it is lost. A descriptor another program made
// non-blocking is waited on.
void writeAll(int fd, const std::string &data)
{
    const char *at = data.data();
    size_t left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, at, left);
        if (n > 0) {
            at += n;
            left -= size_t(n);
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd ready{fd, POLLOUT, 0};
            ::poll(&ready, 1, -1);
        } else if (!(n < 0 && errno == EINTR)) {
            return;
        }
    }
}

// The writer's thread takes no signal: a reader that closes its end makes the write fail
// with EPIPE instead of ending the tutor, and the process's signals go to the threads
// that expect them.
void writeLines(const std::shared_ptr<LineWriter::Shared> &s)
{
    sigset_t all;
    sigfillset(&all);
    pthread_sigmask(SIG_BLOCK, &all, nullptr);
    pthread_setname_np(pthread_self(), "stderr lines");
    std::unique_lock<std::mutex> lock(s->mutex);
    for (;;) {
        s->wake.wait(lock, [&] { return !s->queue.empty() || s->ending; });
        if (s->queue.empty())
            break; // ending, and all is written
        // A count after lines stays queued while they are written: what is dropped
        // meanwhile joins it, so that one line counts what one stop of the reader cost.
        auto taken = s->queue.end();
        if (s->queue.size() > 1 && s->queue.back().dropped > 0)
            --taken;
        std::string batch;
        qsizetype lines = 0;
        for (auto entry = s->queue.begin(); entry != taken; ++entry) {
            if (entry->dropped > 0) {
                batch += (droppedLinesLine(entry->dropped) + '\n').toStdString();
            } else {
                batch += entry->line;
                lines += qsizetype(entry->line.size());
            }
        }
        s->queue.erase(s->queue.begin(), taken);
        s->writing = true;
        lock.unlock();
        writeAll(s->fd, batch);
        lock.lock();
        s->writing = false;
        s->waiting -= lines;
        s->written.notify_all();
    }
    ::close(s->fd);
    s->fd = -1;
}

} // namespace

LineWriter::LineWriter(int fd, qsizetype boundBytes) : m_shared(std::make_shared<Shared>())
{
    m_shared->bound = qMax<qsizetype>(1, boundBytes);
    m_shared->fd = ::fcntl(fd, F_DUPFD_CLOEXEC, 3);
    if (m_shared->fd >= 0)
        std::thread(writeLines, m_shared).detach();
}

LineWriter::~LineWriter()
{
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->ending = true;
    m_shared->wake.notify_one();
}

void LineWriter::write(const QByteArray &line)
{
    std::string entry;
    entry.reserve(size_t(line.size()) + 1);
    entry.append(line.constData(), size_t(line.size())).push_back('\n');
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    Shared &s = *m_shared;
    if (s.fd < 0 || s.ending)
        return;
    if (s.waiting >= s.bound) {
        // Counted where the line would have been: after what was queued before it, before
        // whatever is taken after it.
        if (s.queue.empty() || s.queue.back().dropped == 0)
            s.queue.push_back(Shared::Queued{{}, 0});
        ++s.queue.back().dropped;
        return;
    }
    s.waiting += qsizetype(entry.size());
    s.queue.push_back(Shared::Queued{std::move(entry), 0});
    s.wake.notify_one();
}

bool LineWriter::flush(int ms)
{
    std::unique_lock<std::mutex> lock(m_shared->mutex);
    Shared &s = *m_shared;
    return s.written.wait_for(lock, std::chrono::milliseconds(ms),
                              [&] { return s.fd < 0 || (s.queue.empty() && !s.writing); });
}

QByteArray droppedLinesLine(qint64 count)
{
    return QByteArray("korvelin: stderr was not being read; ") + QByteArray::number(count) +
           (count == 1 ? " line was dropped here" : " lines were dropped here");
}

namespace
{

using Clock = std::chrono::steady_clock;

// From the exit on, each line is waited for, all of them within kStderrExitWaitMs of
// the exit: what a destructor says at the end still gets out.
std::atomic<Clock::rep> exitDeadline{0};

void waitUntilWritten();

LineWriter &stderrWriter()
{
    static LineWriter *const writer = [] {
        auto *w = new LineWriter(STDERR_FILENO, kStderrWaitingBytes); // it serves until the process ends
        std::atexit([] {
            exitDeadline =
                (Clock::now() + std::chrono::milliseconds(kStderrExitWaitMs)).time_since_epoch().count();
            waitUntilWritten();
        });
        return w;
    }();
    return *writer;
}

void waitUntilWritten()
{
    const Clock::rep deadline = exitDeadline;
    if (deadline == 0)
        return;
    const auto left = Clock::time_point(Clock::duration(deadline)) - Clock::now();
    stderrWriter().flush(
        int(qMax<qint64>(0, std::chrono::duration_cast<std::chrono::milliseconds>(left).count())));
}

void qtMessageToStderr(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    const QString formatted = qFormatLogMessage(type, context, message);
    if (formatted.isNull())
        return;
    stderrWriter().write(formatted.toLocal8Bit());
    if (type == QtFatalMsg)
        stderrWriter().flush(kStderrExitWaitMs);
    else
        waitUntilWritten();
}

} // namespace

void sayOnStderr(const QByteArray &line)
{
    stderrWriter().write(line);
    waitUntilWritten();
}

void sendQtMessagesToStderr()
{
    stderrWriter();
    qInstallMessageHandler(qtMessageToStderr);
}

} // namespace kv
