#pragma once
// A view of the web helper's (remoteweb.h): it paints the latest frames the helper sent
// for it and hands the mouse on to it, so that links in the gaps between the keys stay
// clickable. It stands where a view of the engine would, and tells whoever inspects it
// what such a view would: its address and title, as properties.
#include "web/askedload.h"
#include "web/loadedfiles.h"
#include "web/webprotocol.h"

#include <QHash>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QUrl>
#include <QWidget>

namespace kv
{

class RemoteWebModule;

class RemoteWebView : public QWidget
{
    Q_OBJECT
    // What the helper last said of the view's page (empty once the helper ended).
    Q_PROPERTY(QUrl url READ url NOTIFY urlChanged)
    Q_PROPERTY(QString title READ title NOTIFY titleChanged)

public:
    RemoteWebView(RemoteWebModule &module, qint32 id, QWidget *parent);
    ~RemoteWebView() override;

    qint32 id() const { return m_id; }
    QUrl url() const { return m_url; }
    QString title() const { return m_title; }
    int historyCount() const { return m_historyCount; }
    int historyIndex() const { return m_historyIndex; }
    // What the view shows: the size of the view, transparent where nothing was drawn.
    QImage frame() const { return m_frame; }
    void setVisible(bool visible) override;

    // What the helper says of the view's load number (webprotocol.h), each message's
    // fields checked for their form (messagedecoder.cpp) before it reaches the view. A
    // report of a load the tutor has since replaced changes nothing.
    void reported(quint32 load, const QUrl &url, const QString &title, int count, int index);
    void loaded(quint32 load, bool ok, webproto::LoadFailure failure);
    // Pixels of rect (ARGB32 premultiplied, a row after the other), a part of a frame of
    // size that holds rect: painted when size is the newest the view asked for, dropped
    // as stale when it is an older one (the helper drew it before the new size reached
    // it). False for a size the view never asked for.
    bool takeFrame(QSize size, QRect rect, const char *pixels);
    // A local file the tutor asked the helper to show in the view.
    using LocalFile = kv::LocalFile;
    // For tests: the newest load the tutor asked of the view, and the newest a report of
    // the helper's named.
    quint32 newestLoad() const { return m_load.newest(); }
    quint32 reportedLoad() const { return m_reported; }
    // The file asked for that address names, however the engine spells it; null for none.
    const LocalFile *askedFile(const QUrl &address) const;

signals:
    // The tutor asked the helper to load url (empty: to blank the view).
    void loadAsked(const QUrl &url);
    // The newest load the tutor asked of the view ended, by the helper's word (or a link
    // followed from it, or a move of the page's own).
    void loadFinished(bool ok);
    // A load the tutor asked ended without showing its page: the tutor's address for it,
    // and why in the tutor's words (notshown.h). Said once on stderr as well, unless the
    // helper's end cut it short: the helper's end has its own line.
    void loadFailed(const QUrl &url, const QString &why);
    void urlChanged(const QUrl &url);
    void titleChanged(const QString &title);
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
    void setState(const QUrl &url, const QString &title, int count, int index);
    void blank();
    // Notes a local file asked for, by the path asked and the file it led to.
    void remember(const LocalFile &file);
    void notShown(const QUrl &url, const QString &why, bool say = true);
    void repaintTaken();

    QPointer<RemoteWebModule> m_module;
    qint32 m_id;
    QUrl m_url{QStringLiteral("about:blank")};
    QString m_title;
    int m_historyCount = 0;
    int m_historyIndex = 0;
    QImage m_frame;
    // What the frames taken changed and the window has not yet repainted; the window
    // repaints it at most at the helper's tick rate (repaintTaken).
    QRegion m_taken;
    QTimer m_repaint; // runs for a tick after each repaint of frames
    // A repaint of frames was asked and not yet painted: its paint is charged.
    bool m_framePainting = false;
    // The sizes the view asked the helper for, newest last: frames of any other are
    // malformed, frames of an older one stale.
    QList<QSize> m_asked;
    // The local files the tutor asked the helper to show in the view: the only ones it
    // hands over for it (Back and Forward ask for them again), and only while each is
    // still the file it was when loaded last.
    LoadedFiles m_files;
    // Whose end a failure the helper reports may be.
    AskedLoad m_load;
    quint32 m_reported = 0;
};

// The views the tutor made, by id. Ids are never given twice: every id below next was
// given, so that the helper may still speak of a view that is gone, but of no other.
// The largest view ever asked for bounds the frames the helper may send, even for a
// view gone since. Load numbers are never given twice either, whichever view they went
// to: a report may name any number up to the newest given, and no other.
struct ViewTable {
    QHash<qint32, QPointer<RemoteWebView>> byId;
    qint32 next = 1;
    qint64 largestArea = 0;
    quint32 loads = 0; // the newest load number given
};

} // namespace kv
