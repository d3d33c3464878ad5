#pragma once
// How long the tutor's event loop stopped, as the tutor's own work made it stop. A timer
// beats every few milliseconds; the longest gap between two beats is the stall. On a
// shared machine the main thread also waits for a processor while other processes run,
// which says nothing of the tutor: the kernel counts that wait per thread
// (/proc/thread-self/schedstat, second field), and it is taken off each gap. Time the
// thread spends blocked (in open() on a named pipe, say) still counts.
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace kvtest
{

// Nanoseconds the calling thread has waited on a run queue; -1 where the kernel does not
// say (no scheduler statistics): gaps are then taken whole.
inline qint64 runQueueWaitNs()
{
    FILE *f = std::fopen("/proc/thread-self/schedstat", "r");
    if (!f)
        return -1;
    long long running = 0, waiting = -1;
    if (std::fscanf(f, "%lld %lld", &running, &waiting) != 2)
        waiting = -1;
    std::fclose(f);
    return waiting;
}

class StallMeter : public QObject
{
public:
    explicit StallMeter(int beatMs = 20)
    {
        m_beat.setTimerType(Qt::PreciseTimer);
        m_beat.setInterval(beatMs);
        connect(&m_beat, &QTimer::timeout, this, [this] { beat(); });
        restart();
        m_beat.start();
    }

    // A fresh measure from now on.
    void restart()
    {
        m_longestMs = 0;
        m_longestWallMs = 0;
        m_sinceBeat.start();
        m_waitNs = runQueueWaitNs();
    }
    // The longest gap since restart(), less the time the thread waited for a processor.
    qint64 longestMs() const { return m_longestMs; }
    // The same gap as the clock on the wall saw it, for the messages.
    qint64 longestWallMs() const { return m_longestWallMs; }

    // Called by the timer; a test may beat by hand where its own loop runs.
    void beat()
    {
        const qint64 wall = m_sinceBeat.restart();
        const qint64 wait = runQueueWaitNs();
        const qint64 waitedMs = wait >= 0 && m_waitNs >= 0 ? (wait - m_waitNs) / 1000000 : 0;
        m_waitNs = wait;
        const qint64 own = qMax<qint64>(0, wall - waitedMs);
        if (own > m_longestMs) {
            m_longestMs = own;
            m_longestWallMs = wall;
        }
        if (m_onBeat)
            m_onBeat();
    }
    // Something to do at each beat besides (a watchdog thread's heartbeat).
    void onBeat(std::function<void()> f) { m_onBeat = std::move(f); }

private:
    QTimer m_beat;
    QElapsedTimer m_sinceBeat;
    qint64 m_waitNs = -1;
    qint64 m_longestMs = 0;
    qint64 m_longestWallMs = 0;
    std::function<void()> m_onBeat;
};

} // namespace kvtest
