#include "web/helper/tutorlink.h"

#include "core/picturecheck.h"

#include <QDataStream>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace kvweb
{

namespace webproto = kv::webproto;

namespace
{
// The tutor sends addresses, small events and local files in chunks of
// webproto::kFileChunkBytes; nothing of it comes near this.
constexpr quint32 kMaxInput = 1024 * 1024;
// What the reader takes from the pipe at a time.
constexpr qint64 kReadChunk = 64 * 1024;
// What may wait for the main thread before the reader stops reading, and so answering
// pings. The reader reads on while the main thread is busy, for the pings are behind
// whatever came before them. Meanwhile the main thread asks the tutor for no file: what
// comes is at most the files it asked for before, kMaxFileReads of at most
// kMaxPictureBytes, and a few of the largest messages besides (events and addresses are
// small). A tutor that sends more than that is not waited for: the reader stops, and
// the tutor ends a helper that leaves its ping unanswered.
constexpr qint64 kMaxQueuedBytes = webproto::kMaxFileReads * kv::kMaxPictureBytes + 4 * qint64(kMaxInput);
// What one turn of the main thread's event loop handles at most: the engine's own events
// come between.
constexpr int kTurnMessages = 256;

qint64 nowMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int knobMs(const char *name)
{
    const char *text = ::getenv(name);
    const long ms = text ? std::strtol(text, nullptr, 10) : 0;
    return ms > 0 && ms < 3'600'000 ? int(ms) : 0;
}
} // namespace

QByteArray pongTo(const QByteArray &ping)
{
    QDataStream in(ping);
    in.setVersion(webproto::kStreamVersion);
    quint8 kind = 0;
    quint64 challenge = 0;
    in >> kind >> challenge;
    return webproto::message(webproto::ToTutor::Pong, challenge);
}

bool TutorOutput::send(const QByteArray &message)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    qint64 done = 0;
    while (done < message.size()) {
        const ssize_t n = ::write(m_fd, message.constData() + done, size_t(message.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN) {
            pollfd out{m_fd, POLLOUT, 0};
            ::poll(&out, 1, -1);
            continue;
        }
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

TutorInput::TutorInput(int in, TutorOutput &out, QObject *parent)
    : QObject(parent), m_in(in), m_out(out), m_graceMs(graceMs()), m_wake(::eventfd(0, EFD_CLOEXEC)),
      m_reader([](quint8) { return kMaxInput; })
{
    m_lastBeatMs = nowMs();
    m_heartbeat.setInterval(kHeartbeatMs);
    connect(&m_heartbeat, &QTimer::timeout, this, [this] { m_lastBeatMs = nowMs(); });
    m_heartbeat.start();
    if (m_wake >= 0)
        m_thread = std::thread([this] { run(); });
    else
        finish(1);
}

TutorInput::~TutorInput()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_room.notify_all();
    if (m_wake >= 0) {
        const quint64 one = 1;
        (void)!::write(m_wake, &one, sizeof one);
    }
    if (m_thread.joinable())
        m_thread.join();
    if (m_wake >= 0)
        ::close(m_wake);
}

int TutorInput::graceMs()
{
    const int asked = knobMs("KORVELIN_WEB_PING_GRACE_MS");
    return asked > 0 && asked < kPingGraceMs ? asked : kPingGraceMs;
}

namespace
{
int holdMs()
{
    static const int hold = knobMs("KORVELIN_WEB_HOLD_MS");
    return hold;
}
bool holdAfterTick()
{
    static const bool after = qgetenv("KORVELIN_WEB_HOLD_AFTER_TICK") == "1";
    return after;
}
} // namespace

void TutorInput::holdForTests(const QUrl &url)
{
    if (!holdAfterTick() && holdMs() > 0 && !webproto::isBlank(url))
        holdNow();
}

bool TutorInput::holdsAtTick(const QUrl &url)
{
    return holdAfterTick() && holdMs() > 0 && !webproto::isBlank(url);
}

void TutorInput::holdNow()
{
    ::usleep(useconds_t(holdMs()) * 1000);
}

bool TutorInput::mainThreadAlive() const
{
    return nowMs() - m_lastBeatMs.load() <= m_graceMs;
}

void TutorInput::run()
{
    for (;;) {
        pollfd fds[2] = {{m_in, POLLIN, 0}, {m_wake, POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0 && errno != EINTR)
            return finish(0);
        if (fds[1].revents)
            return;
        if (!fds[0].revents)
            continue;
        int error = 0;
        const qint64 n = m_reader.fill(kReadChunk, [this, &error](char *to, qint64 max) {
            const ssize_t got = ::read(m_in, to, size_t(max));
            error = errno;
            return qint64(got);
        });
        if (n == 0 || (n < 0 && error != EINTR && error != EAGAIN))
            return finish(0); // the tutor is gone: so is its helper
        webproto::Body body;
        for (;;) {
            const auto next = m_reader.next(body);
            if (next == webproto::MessageReader::Next::Incomplete)
                break;
            if (next == webproto::MessageReader::Next::Malformed)
                return finish(2);
            const QByteArray bytes(body.data, body.size);
            if (!bytes.isEmpty() && webproto::ToHelper(quint8(bytes.at(0))) == webproto::ToHelper::Ping &&
                mainThreadAlive()) {
                if (!m_out.send(pongTo(bytes)))
                    return finish(0);
                continue;
            }
            // A ping the main thread has not shown life for waits for it, as everything
            // else does: it answers once it is back.
            if (!hand(bytes))
                return;
        }
    }
}

bool TutorInput::hand(const QByteArray &body)
{
    bool post = false;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_room.wait(lock, [this] { return m_stop || m_queuedBytes < kMaxQueuedBytes; });
        if (m_stop)
            return false;
        m_queue.push_back(body);
        m_queuedBytes += body.size();
        post = !m_deliveryPosted;
        m_deliveryPosted = true;
    }
    if (post)
        QMetaObject::invokeMethod(this, &TutorInput::deliver, Qt::QueuedConnection);
    return true;
}

void TutorInput::deliver()
{
    std::deque<QByteArray> turn;
    bool more = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        while (!m_queue.empty() && int(turn.size()) < kTurnMessages) {
            m_queuedBytes -= m_queue.front().size();
            turn.push_back(std::move(m_queue.front()));
            m_queue.pop_front();
        }
        more = !m_queue.empty();
        m_deliveryPosted = more;
    }
    m_room.notify_one();
    for (const QByteArray &body : turn)
        emit message(body);
    if (more)
        QMetaObject::invokeMethod(this, &TutorInput::deliver, Qt::QueuedConnection);
}

void TutorInput::finish(int status)
{
    // Messages that still wait do not matter any more: the helper ends.
    QMetaObject::invokeMethod(
        this, [this, status] { emit ended(status); }, Qt::QueuedConnection);
}

} // namespace kvweb

#include "moc_tutorlink.cpp"
