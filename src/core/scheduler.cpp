#include "core/scheduler.h"

#include <QTimer>
#include <algorithm>
#include <memory>

namespace kv
{

Scheduler &Scheduler::instance()
{
    static Scheduler s;
    return s;
}

void Scheduler::singleShot(int ms, QObject *context, const QString &name, Fn fn)
{
    if (ms < 0)
        ms = 0;
    if (!m_recording) {
        if (!context)
            return; // a shot without a context would never run
        // Qt drops the timer's call when its context dies, so the count is also given
        // back on the context's death; whichever comes first cuts the other off.
        ++m_live;
        auto onDeath = std::make_shared<QMetaObject::Connection>();
        *onDeath = QObject::connect(context, &QObject::destroyed, [this] { --m_live; });
        QPointer<QObject> guard(context);
        QTimer::singleShot(ms, Qt::PreciseTimer, context, [this, guard, onDeath, fn = std::move(fn)] {
            QObject::disconnect(*onDeath);
            --m_live;
            if (guard)
                fn();
        });
        return;
    }
    Shot shot;
    shot.due = m_now + ms;
    shot.seq = m_seq++;
    shot.name = name;
    shot.context = context;
    shot.fn = std::move(fn);
    auto pos = std::upper_bound(m_shots.begin(), m_shots.end(), shot, [](const Shot &a, const Shot &b) {
        return a.due < b.due || (a.due == b.due && a.seq < b.seq);
    });
    m_shots.insert(pos, std::move(shot));
}

void Scheduler::setRecording(bool on)
{
    m_recording = on;
    if (!on)
        m_shots.clear();
}

bool Scheduler::fireNext(qint64 limit)
{
    if (m_shots.isEmpty() || m_shots.first().due > limit)
        return false;
    Shot shot = m_shots.takeFirst();
    m_now = std::max(m_now, shot.due);
    if (shot.context)
        shot.fn();
    return true;
}

void Scheduler::advance(qint64 ms)
{
    const qint64 limit = m_now + ms;
    while (fireNext(limit)) {
    }
    m_now = limit;
}

void Scheduler::runAll(int maxShots)
{
    for (int k = 0; k < maxShots && fireNext(std::numeric_limits<qint64>::max()); ++k) {
    }
}

void Scheduler::clear()
{
    m_shots.clear();
}

int Scheduler::pendingCount() const
{
    return m_recording ? m_shots.size() : m_live;
}

QList<Scheduler::Shot> Scheduler::pending() const
{
    QList<Shot> out = m_shots;
    for (Shot &s : out)
        s.due -= m_now;
    return out;
}

QStringList Scheduler::pendingNames() const
{
    QStringList names;
    for (const Shot &s : m_shots)
        names << s.name;
    return names;
}

} // namespace kv
