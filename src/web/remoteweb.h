#pragma once
// The tutor's side of the web backdrop: the web engine runs in a helper process
// (korvelin-web), and views of the helper's (remoteview.h) show what it renders for
// them. The helper's process is watched by helperprocess.h and what it sends is
// checked by messagedecoder.h: a helper that crashes, stops answering, passes its memory
// cap or sends anything malformed is ended; the views go blank, one line on stderr says
// what happened, and the next load starts a new helper.
#include "web/fileserver.h"
#include "web/helperprocess.h"
#include "web/messagedecoder.h"
#include "web/remoteview.h"
#include "web/webfetches.h"
#include "web/webmodule.h"

#include <QElapsedTimer>
#include <QObject>

namespace kv
{

class RemoteWebModule : public QObject, public WebModule
{
    Q_OBJECT

public:
    // program: the helper's executable.
    RemoteWebModule(const QString &program, QObject *parent);
    ~RemoteWebModule() override;

    QWidget *createView(QWidget *parent) override;
    void load(QWidget *view, const QUrl &url) override;
    QUrl url(const QWidget *view) const override;
    void loadShown(QWidget *view, const QWidget *of) override;
    void back(QWidget *view) override;
    void forward(QWidget *view) override;

    QString program() const { return m_helper.program(); }
    // Another helper program from the next start on.
    void setProgram(const QString &program) { m_helper.setProgram(program); }
    // The running helper's process id; 0 while none runs.
    qint64 helperPid() const { return m_helper.pid(); }
    // How many messages of a kind the tutor took from its helpers so far.
    quint64 messagesTaken(webproto::ToTutor kind) const { return m_decoder.applied(kind); }
    // The paint time charged to the helper's next turn, for tests.
    qint64 chargedNs() const { return m_decoder.charged(); }
    // The processor time counted against the helpers so far (MessageDecoder::kMaxCostPercent).
    qint64 costedNs() const { return m_decoder.costed(); }
    // For tests: variables the helper's environment gets besides its own (a library to
    // preload) from the next start on.
    void setExtraEnvironment(const QProcessEnvironment &extra) { m_helper.setExtraEnvironment(extra); }
    // For tests: what the tutor handed the helper that it has not taken yet.
    qint64 unread() const { return m_helper.backlog(); }
    // For tests: the local files being sent to the helper.
    const FileServer &files() const { return m_files; }
    // For tests: the web requests being made for the helper.
    WebFetches &fetches() { return m_fetches; }

    static constexpr int kPingMs = HelperProcess::kPingMs;
    static constexpr int kAnswerMs = HelperProcess::kAnswerMs;
    static constexpr int kStartMs = HelperProcess::kStartMs;
    // What one turn of the event loop decodes at most, so that a helper that floods the
    // tutor with messages holds it no longer than a frame's time at once: messages that
    // each cost more than they should stop the turn by its time, in which the views'
    // painting of the helper's frames since the turn before counts.
    static constexpr int kTurnMessages = 256;
    static constexpr qint64 kTurnBytes = 4 * 1024 * 1024;
    static constexpr qint64 kTurnNs = 10 * 1000 * 1000;
    // More than this many messages a second no page needs: a helper that sends them is
    // ended rather than followed.
    static constexpr int kMaxMessagesPerSecond = 20000;

signals:
    // The helper ended, and the tutor said why on stderr (the same line).
    void helperEnded(const QString &line);

private:
    friend class RemoteWebView;
    void send(const QByteArray &message);
    void sendView(RemoteWebView *view);
    void forget(RemoteWebView *view);
    void asked(QSize size);
    void painted(qint64 ns, qint64 cpuNs) { m_decoder.charge(ns, cpuNs); }
    void ask(RemoteWebView *view, const QUrl &url);
    bool start();
    void readHelper();
    void readLater();
    void helperGone(const QString &why, bool stuck);
    RemoteWebView *remote(const QWidget *view) const;

    ViewTable m_views;
    HelperProcess m_helper;
    FileServer m_files;
    WebFetches m_fetches;
    MessageDecoder m_decoder;
    bool m_readQueued = false;
    // The messages decoded in the second that began at m_second.
    QElapsedTimer m_second;
    int m_messagesThisSecond = 0;
};

} // namespace kv
