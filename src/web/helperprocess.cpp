#include "web/helperprocess.h"

#include "web/helperlaunch.h"
#include "web/webprotocol.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <utility>

namespace kv
{

HelperProcess::HelperProcess(const QString &program, QObject *parent) : QObject(parent), m_program(program)
{
    m_watchdog.setTimerType(Qt::PreciseTimer);
    m_watchdog.setInterval(kPingMs);
    connect(&m_watchdog, &QTimer::timeout, this, &HelperProcess::watch);
    // At exit the helper goes with the tutor.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] { end(QString()); });
}

HelperProcess::~HelperProcess()
{
    end(QString());
}

// A helper QProcess has not yet seen start (its notice of the exec waits for a turn of
// the event loop, which on a busy machine comes after the helper's first messages) runs
// all the same: it is the one the tutor talks to.
qint64 HelperProcess::pid() const
{
    return m_process && m_process->state() != QProcess::NotRunning ? m_process->processId() : 0;
}

void HelperProcess::send(const QByteArray &message)
{
    if (!m_process || m_process->state() == QProcess::NotRunning || m_overflowing)
        return;
    if (backlog() + message.size() <= kMaxUnread) {
        m_process->write(message);
        return;
    }
    m_overflowing = true;
    QMetaObject::invokeMethod(
        this,
        [this, process = QPointer<QProcess>(m_process)] {
            if (process && process == m_process)
                end(QStringLiteral("did not read what it was sent (%1 MiB waiting)").arg(kMaxUnread >> 20));
        },
        Qt::QueuedConnection);
}

qint64 HelperProcess::read(char *data, qint64 max)
{
    return m_process ? m_process->read(data, max) : 0;
}

qint64 HelperProcess::waiting() const
{
    return m_process ? m_process->bytesAvailable() : 0;
}

bool HelperProcess::answered(quint64 challenge)
{
    if (!m_pingOut || challenge != m_challenge)
        return false;
    m_pingOut = false;
    m_started = true;
    return true;
}

bool HelperProcess::start()
{
    auto *process = new QProcess(this);
    m_home = std::make_unique<TempFolder>();
    QProcessEnvironment env = helperEnvironment(QProcessEnvironment::systemEnvironment(),
                                                m_home->isValid() ? m_home->path() : QString());
    env.insert(m_extraEnvironment);
    prepareHelper(*process, env);
    m_process = process;
    connect(process, &QProcess::readyReadStandardOutput, this, [this, process] {
        if (process == m_process)
            emit readable();
    });
    connect(process, &QProcess::bytesWritten, this, [this, process] {
        if (process == m_process)
            emit written();
    });
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process](int code, QProcess::ExitStatus status) {
                if (process == m_process)
                    finished(code, status);
                process->deleteLater();
            });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError error) {
        if (process == m_process && error == QProcess::FailedToStart) {
            end(QStringLiteral("could not be started (%1)").arg(process->errorString()));
            process->deleteLater();
        }
    });
    process->start(m_program, {QString::number(QCoreApplication::applicationPid())});
    if (process != m_process)
        return false; // failed to start, and said so
    m_pingOut = m_started = m_overflowing = m_wasAway = m_awaySaid = false;
    m_waitedMs = 0;
    m_sinceTick.start();
    m_watchdog.start();
    return true;
}

void HelperProcess::end(const QString &why, bool stuck)
{
    m_watchdog.stop();
    QProcess *process = m_process;
    m_process = nullptr;
    m_home.reset();
    if (process && process->state() != QProcess::NotRunning) {
        process->kill();
        if (QCoreApplication::closingDown() || why.isNull()) {
            // The tutor is going: after SIGKILL the kernel ends the helper at once,
            // whatever state it was in; this only reaps it.
            process->waitForFinished(1000);
            delete process;
        }
        // Otherwise it is deleted once finished.
    }
    if (!why.isNull())
        emit ended(why, stuck);
}

void HelperProcess::finished(int code, QProcess::ExitStatus status)
{
    if (status == QProcess::CrashExit)
        end(QStringLiteral("crashed (signal %1)").arg(code));
    else if (code == webproto::kExitMemoryCap)
        end(QStringLiteral("passed its memory cap"));
    else if (code == webproto::kExitNoThread)
        end(QStringLiteral("could not start a thread (its user's tasks at their limit)"));
    else
        end(QStringLiteral("ended (status %1)").arg(code));
}

// The watchdog's timer runs on the tutor's thread: a tick that comes late, or none for
// that long, means the thread did not get to its event loop meanwhile.
bool HelperProcess::cameBack()
{
    if (std::exchange(m_wasAway, false))
        return true;
    if (m_awaySaid || !m_process || m_sinceTick.elapsed() <= kLongestTickMs)
        return false;
    m_awaySaid = true;
    return true;
}

void HelperProcess::watch()
{
    if (!m_process)
        return;
    const qint64 tick = m_sinceTick.restart();
    m_wasAway = tick > kLongestTickMs && !m_awaySaid;
    m_awaySaid = false;
    // Whatever the helper sent while the tutor itself was busy counts before judging.
    m_process->waitForReadyRead(0);
    if (!m_process)
        return;
    emit readable();
    if (!m_process)
        return;
    if (m_pingOut) {
        m_waitedMs += qMin<qint64>(tick, kLongestTickMs);
        const bool starting = !m_started;
        if (m_waitedMs > (starting ? kStartMs : kAnswerMs)) {
            end(starting ? QStringLiteral("did not start within %1 s").arg(kStartMs / 1000)
                         : QStringLiteral("stopped answering"),
                true);
            return;
        }
    }
    if (!m_pingOut) {
        // Not the tutor's own random source: its numbers repeat from run to run, and the
        // games' choices would change with every ping.
        m_challenge = QRandomGenerator::system()->generate64();
        m_pingOut = true;
        m_waitedMs = 0;
        send(webproto::message(webproto::ToHelper::Ping, m_challenge));
        // The ping leaves now: left in the write buffer, it would wait out a stall of the
        // tutor's own that began right after, and the helper be judged for not answering
        // what it never got.
        m_process->waitForBytesWritten(0);
    }
}

} // namespace kv

#include "moc_helperprocess.cpp"
