#pragma once
// Every deferred step of the tutor (flash restores, walks, hint blinks, message
// clears, the demo) goes through this one scheduler. Live, it uses precise
// single-shot timers: Qt's coarse timers, picked for delays of 2 s and more,
// reorder long sequences. Tests switch it to recording and move a virtual clock.
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

namespace kv
{

class Scheduler
{
public:
    using Fn = std::function<void()>;

    struct Shot {
        qint64 due = 0;  // virtual milliseconds (recording) or ms since scheduling (live)
        quint64 seq = 0; // order of scheduling, breaks ties between equal due times
        QString name;    // the slot the shot calls, for tests and diagnostics
        QPointer<QObject> context;
        Fn fn;
    };

    static Scheduler &instance();

    // Calls fn once, ms milliseconds from now, unless context has died by then.
    void singleShot(int ms, QObject *context, const QString &name, Fn fn);

    // --- test seam ---
    void setRecording(bool on);
    bool recording() const { return m_recording; }
    qint64 now() const { return m_now; }
    // Moves the virtual clock by ms, firing every shot that falls due on the way,
    // in due order (then scheduling order), including shots scheduled while firing.
    void advance(qint64 ms);
    // Fires everything, however far ahead; bounded so a self-rescheduling loop ends.
    void runAll(int maxShots = 1000000);
    // Drops all recorded shots.
    void clear();
    // Pending shots (recorded ones, or live timers not yet fired).
    int pendingCount() const;
    QList<Shot> pending() const; // recorded shots, in firing order, due relative to now()
    QStringList pendingNames() const;

private:
    Scheduler() = default;
    bool fireNext(qint64 limit);

    bool m_recording = false;
    qint64 m_now = 0;
    quint64 m_seq = 0;
    int m_live = 0;
    QList<Shot> m_shots; // kept sorted by (due, seq)
};

// Shorthand used by the slots: later(300, this, "changeColorBack1", [this] { changeColorBack1(); });
inline void later(int ms, QObject *context, const QString &name, Scheduler::Fn fn)
{
    Scheduler::instance().singleShot(ms, context, name, std::move(fn));
}

} // namespace kv
