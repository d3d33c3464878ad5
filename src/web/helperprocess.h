#pragma once
// The web helper's process, seen from the tutor: it starts the helper, watches that it
// answers, and ends it. Nothing the helper does can hold the tutor: it never waits on
// the helper, and a helper that crashes, does not start, stops answering, leaves what it
// is sent unread or passes its memory cap is ended with a reason, for the tutor to say
// once.
#include "core/tempfolder.h"
#include "web/fileserver.h"
#include "web/webprotocol.h"

#include <QElapsedTimer>
#include <QObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <memory>

namespace kv
{

class HelperProcess : public QObject
{
    Q_OBJECT

public:
    // program: the helper's executable.
    HelperProcess(const QString &program, QObject *parent);
    ~HelperProcess() override;

    QString program() const { return m_program; }
    // Another helper program from the next start on.
    void setProgram(const QString &program) { m_program = program; }
    // Started and not ended since.
    bool isRunning() const { return m_process != nullptr; }
    // The running helper's process id; 0 while none runs.
    qint64 pid() const;
    // For tests: variables the helper's environment gets besides its own from the next
    // start on (a library to preload, which the tutor never passes on).
    void setExtraEnvironment(const QProcessEnvironment &extra) { m_extraEnvironment = extra; }

    // False when it could not start, and said so through ended().
    bool start();
    // Ends the running helper. A null why ends it quietly (the tutor is going); any
    // other is the reason ended() gives, stuck when the helper stopped answering.
    void end(const QString &why, bool stuck = false);
    // Hands message to the helper. Past kMaxUnread bytes that it has not taken, nothing
    // more is handed over and the helper is ended, in the next turn of the event loop
    // (this may be called while what the helper sent is being applied).
    void send(const QByteArray &message);
    // The bytes sent that the helper has not taken yet.
    qint64 backlog() const { return m_process ? m_process->bytesToWrite() : 0; }
    // Up to max bytes of what the helper sent, written to data; the bytes read.
    qint64 read(char *data, qint64 max);
    // Bytes the helper sent that were not read yet.
    qint64 waiting() const;
    // Whether the tutor's own thread was away (stopped, swapped out, busy) for longer than
    // kLongestTickMs since this was last asked: what the helper sent meanwhile waited for
    // the tutor, sent at the helper's pace however it now comes. Said once a stretch.
    bool cameBack();
    // The helper answered the ping out, whose challenge this is; false when no ping out
    // has it (a pong guessed, or one more than the pings sent).
    bool answered(quint64 challenge);

    // How long the helper may leave a ping unanswered, counting only time the tutor was
    // free to hear the answer: of a tick of the watchdog that comes late, because the
    // tutor's own thread was busy, no more than kLongestTickMs counts.
    static constexpr int kPingMs = 1000;
    static constexpr int kAnswerMs = 3500;
    static constexpr int kLongestTickMs = kPingMs * 3 / 2;
    // How long a starting helper may leave its first ping unanswered, counted the same
    // way: until then it loads the web engine and makes its first pages, which on a busy
    // machine, or with the engine's libraries still on disk, takes seconds.
    static constexpr int kStartMs = 30000;
    // What the tutor may have handed the helper that the helper has not read. The local
    // files the helper asks for go out while less than FileServer::kMaxBacklog waits, the
    // replies it fetches through the tutor while less than webproto::kMaxFetchWaiting
    // does, each a chunk at a time, and the rest is small (events, addresses, pings): a
    // helper that reads never leaves near twice what both allow. One that does not read would
    // otherwise have the tutor keep whatever it makes the tutor answer.
    static constexpr qint64 kMaxUnread = 2 * (FileServer::kMaxBacklog + webproto::kMaxFetchWaiting);

signals:
    // The helper sent something.
    void readable();
    // The helper took some of what was sent.
    void written();
    // The helper ended for the reason why; a quiet end says nothing. stuck: it did not
    // answer (not started in time, or stopped answering), which a page that holds its
    // main thread makes it do.
    void ended(const QString &why, bool stuck);

private:
    void watch();
    void finished(int code, QProcess::ExitStatus status);

    QString m_program;
    QProcessEnvironment m_extraEnvironment;
    QProcess *m_process = nullptr;
    // The running helper's HOME: a folder of its own, empty, removed after it (and at
    // an exit that skips the destructors).
    std::unique_ptr<TempFolder> m_home;
    // The watchdog watches another process in real time: its own timer, not the
    // scheduler, whose deferred steps tests record and play at will.
    QTimer m_watchdog{this};
    // The ping out and its challenge, drawn afresh for each; whether any was answered
    // by the running helper.
    bool m_pingOut = false;
    quint64 m_challenge = 0;
    bool m_started = false;
    // The helper is being ended for not reading what it is sent.
    bool m_overflowing = false;
    QElapsedTimer m_sinceTick;
    // The last tick came late and cameBack() has not said so; it has said so of the
    // stretch since the last tick.
    bool m_wasAway = false;
    bool m_awaySaid = false;
    // The time counted against the ping that is out.
    qint64 m_waitedMs = 0;
};

} // namespace kv
