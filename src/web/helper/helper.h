#pragma once
// The helper's side of the conversation with the tutor (web/webprotocol.h): one
// guarded page per view of the tutor, rendered off screen. What a view has to tell the
// tutor waits for the view's next tick (webproto::kTicksPerSecond): its state (address,
// title, history) as it is then, that a load finished, and a frame of what changed
// since. A page that reloads or animates without end costs the tutor a few messages a
// tick, however fast it goes.
#include "web/helper/tutorfiles.h"
#include "web/helper/tutorlink.h"
#include "web/helper/tutorweb.h"
#include "web/webprotocol.h"

#include <QByteArray>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QRegion>
#include <QSize>
#include <QTimer>
#include <memory>

namespace kvweb
{

class GuardedPage;

class Helper : public QObject
{
    Q_OBJECT

public:
    // in: the tutor's messages (the helper's stdin); out: the protocol's private copy of
    // the helper's stdout; gaps: what the helper could not confine itself with, the
    // first thing the tutor hears.
    Helper(int in, int out, quint32 gaps);
    ~Helper() override;

private:
    struct View {
        GuardedPage *page = nullptr;
        QSize size;
        bool visible = false;
        QRegion dirty;
        // What the tutor's view shows, as the frames sent made it; null once unknown.
        QImage shown;
        // The tutor's newest load of the view (webprotocol.h): what the page does now is
        // of it, or of a page it led to.
        quint32 load = 0;
        // Due at the next tick: the state, and the end of a load (the latest's outcome,
        // and its number).
        bool stateDue = false;
        bool loadDue = false;
        quint32 loadEnded = 0;
        bool loadOk = false;
        bool holdAtTick = false; // for tests (TutorInput::holdsAtTick)
        kv::webproto::LoadFailure loadFailure = kv::webproto::LoadFailure::None;
        QTimer timer;
    };

    void handle(const QByteArray &body);
    void fileAnswer(kv::webproto::ToHelper kind, QDataStream &in);
    void fetchAnswer(kv::webproto::ToHelper kind, QDataStream &in);
    View *view(qint32 id);
    void createView(qint32 id, QSize size, bool visible);
    void repaintLater(qint32 id, const QRect &rect);
    void stateLater(qint32 id);
    void tickLater(View &v);
    void tick(qint32 id);
    void begin(View &v, QDataStream &in);
    void render(qint32 id);
    void sendState(qint32 id);
    void send(const QByteArray &message);

    TutorOutput m_output;
    QHash<qint32, std::shared_ptr<View>> m_views;
    TutorFiles m_files;
    TutorWeb m_web;
    // Last: its reader thread stops before anything it hands messages to goes.
    std::unique_ptr<TutorInput> m_input;
};

} // namespace kvweb
