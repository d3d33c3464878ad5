#pragma once
// The helper's two pipes to the tutor. The engine decodes pictures and lays out pages on
// the helper's main thread, and a picture within every limit can hold that thread for
// many seconds; the tutor ends a helper that leaves its ping unanswered for
// kv::HelperProcess::kAnswerMs. So the tutor's messages are read by a thread of their
// own, which answers pings itself and hands everything else to the main thread in
// order, a bounded share per turn of its event loop.
//
// The reader answers a ping only while the main thread has shown life within the grace
// (a heartbeat it stamps from a timer): a main thread that hangs for good is still
// noticed, after the grace and the tutor's own kAnswerMs. A stopped helper stops all
// its threads and is ended within kAnswerMs as before.
#include "web/webprotocol.h"

#include <QByteArray>
#include <QObject>
#include <QTimer>
#include <QUrl>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace kvweb
{

// How long the main thread may go without a heartbeat before pings wait for it. The
// largest pictures the checks take (32 megapixels in kv::kMaxPictureBytes, PNGs of
// noise and a progressive JPEG) held it at most 2 s at a time, shown on two cores busy
// with a build, the JPEG the longest. The grace is some twelve times that, for machines
// several times slower; a helper that hangs costs only a blank backdrop meanwhile.
constexpr int kPingGraceMs = 25'000;
// How often the main thread stamps its heartbeat.
constexpr int kHeartbeatMs = 250;

// The pong that answers ping (a Ping message's body), its challenge echoed: the reader
// answers with it, and the main thread when a ping waited for it.
QByteArray pongTo(const QByteArray &ping);

// Writes whole messages to the tutor from any thread, one at a time.
class TutorOutput
{
public:
    explicit TutorOutput(int fd) : m_fd(fd) {}
    // Blocking: the tutor reads whatever arrives, and a helper that cannot write is one
    // the tutor has stopped listening to. False when the tutor is gone.
    bool send(const QByteArray &message);

private:
    const int m_fd;
    std::mutex m_mutex;
};

class TutorInput : public QObject
{
    Q_OBJECT

public:
    // Reads in (non-blocking) from a thread started here: start it only once the helper
    // is confined. Pings are answered through out.
    TutorInput(int in, TutorOutput &out, QObject *parent = nullptr);
    // Stops the reader and waits for it.
    ~TutorInput() override;

    // The grace in force: KORVELIN_WEB_PING_GRACE_MS may shorten it (tests hang a helper
    // past a short grace), never lengthen it.
    static int graceMs();
    // For tests: KORVELIN_WEB_HOLD_MS holds the calling thread that long before a page at
    // url loads, as a slow decode would; nothing for a blank page or without it. With
    // KORVELIN_WEB_HOLD_AFTER_TICK=1 the hold comes later, partway into the load: the
    // helper holds once the view's first tick after the load has gone out (holdsAtTick).
    static void holdForTests(const QUrl &url);
    static bool holdsAtTick(const QUrl &url);
    static void holdNow();

signals:
    // A message's body, kind first; in the order the tutor sent them.
    void message(const QByteArray &body);
    // The tutor is gone (0) or sent something malformed (2): the helper ends with that
    // status.
    void ended(int status);

private:
    void run();
    // Whether the main thread stamped its heartbeat within the grace.
    bool mainThreadAlive() const;
    // Waits for room in the queue and appends body; false when stopping.
    bool hand(const QByteArray &body);
    // The main thread's turn: a bounded share of what waits.
    void deliver();
    void finish(int status);

    const int m_in;
    TutorOutput &m_out;
    const int m_graceMs;
    int m_wake = -1; // an eventfd that wakes the reader to stop
    kv::webproto::MessageReader m_reader;
    QTimer m_heartbeat;
    std::atomic<qint64> m_lastBeatMs{0};

    std::mutex m_mutex;
    std::condition_variable m_room;
    std::deque<QByteArray> m_queue;
    qint64 m_queuedBytes = 0;
    bool m_deliveryPosted = false;
    bool m_stop = false;

    std::thread m_thread;
};

} // namespace kvweb
