#include "web/helperprocess.h"

#include "web/helperlaunch.h"
#include "web/webprotocol.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRandomGenerator>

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

qint64 HelperProcess::pid() const
{
    return m_process && m_process->state() == QProcess::Running ? m_process->processId() : 0;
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
    m_pingOut = m_started = m_overflowing = false;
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
    else if (code == 3)
        end(QStringLiteral("passed its memory cap"));
    else
        end(QStringLiteral("ended (status %1)").arg(code));
}

void HelperProcess::watch()
{
    if (!m_process)
        return;
    const qint64 tick = m_sinceTick.restart();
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
