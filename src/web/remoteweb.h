#pragma once
// The tutor's side of the web backdrop: the web engine runs in a helper process
// (korvelin-web), and these views show what it renders for them. Nothing the helper
// does can hold the tutor: it never waits on the helper, and a helper that crashes,
// stops answering, passes its memory cap or sends anything malformed is ended; the
// views go blank, one line on stderr says what happened, and the next load starts a
// new helper.
#include "web/webmodule.h"

#include <QElapsedTimer>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QProcess>
#include <QTimer>
#include <QWidget>

namespace kv
{

class RemoteWebModule;

// A view of the helper's: paints the latest frames the helper sent for it and hands
// the mouse on to it (links in the gaps between the keys stay clickable).
class RemoteWebView : public QWidget
{
    Q_OBJECT

public:
    RemoteWebView(RemoteWebModule &module, qint32 id, QWidget *parent);
    ~RemoteWebView() override;

    qint32 id() const { return m_id; }
    // What the helper last said of the view's page (empty once the helper ended).
    QUrl url() const { return m_url; }
    QString title() const { return m_title; }
    int historyCount() const { return m_historyCount; }
    int historyIndex() const { return m_historyIndex; }
    // What the view shows: the size of the view, transparent where nothing was drawn.
    QImage frame() const { return m_frame; }
    void setVisible(bool visible) override;

signals:
    // The tutor asked the helper to load url (empty: to blank the view).
    void loadAsked(const QUrl &url);
    void loadFinished(bool ok);
    void urlChanged(const QUrl &url);
    // A frame from the helper was painted into the view.
    void framed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    friend class RemoteWebModule;
    void mouse(QMouseEvent *event);
    void syncSize();
    void ask(QSize size);
    void send(const QByteArray &message);
    void blank();

    QPointer<RemoteWebModule> m_module;
    qint32 m_id;
    QUrl m_url{QStringLiteral("about:blank")};
    QString m_title;
    int m_historyCount = 0;
    int m_historyIndex = 0;
    QImage m_frame;
    // The sizes the view asked the helper for, newest last: frames of any other are
    // malformed, frames of an older one stale.
    QList<QSize> m_asked;
};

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
    void back(QWidget *view) override;
    void forward(QWidget *view) override;

    QString program() const { return m_program; }
    // Another helper program from the next start on.
    void setProgram(const QString &program) { m_program = program; }
    // The running helper's process id; 0 while none runs.
    qint64 helperPid() const;

    // How long the helper may leave a ping unanswered.
    static constexpr int kPingMs = 1000;
    static constexpr int kAnswerMs = 3500;

signals:
    // The helper ended, and the tutor said why on stderr (the same line).
    void helperEnded(const QString &line);

private:
    friend class RemoteWebView;
    void send(const QByteArray &message);
    void sendView(RemoteWebView *view);
    bool start();
    void end(const QString &why);
    void readOutput();
    bool handle(const QByteArray &body);
    void watch();
    void finished(int code, QProcess::ExitStatus status);
    RemoteWebView *remote(const QWidget *view) const;

    QString m_program;
    QProcess *m_process = nullptr;
    QByteArray m_buffer;
    QHash<qint32, QPointer<RemoteWebView>> m_views;
    qint32 m_nextId = 1;
    // The watchdog watches another process in real time: its own timer, not the
    // scheduler, whose deferred steps tests record and play at will.
    QTimer m_watchdog;
    quint32 m_pingSent = 0;
    quint32 m_pongSeen = 0;
    QElapsedTimer m_pingClock;
};

} // namespace kv
