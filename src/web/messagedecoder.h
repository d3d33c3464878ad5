#pragma once
// What the web helper sends the tutor, cut into messages, checked and applied to the
// views they are for. The tutor trusts none of it: each kind of message is bounded by
// what a view can need (a frame by the largest size a view asked for, an address and a
// title by the helper's own cuts), every field is checked before any arithmetic on it,
// and the first message that is malformed ends the helper.
#include "web/webprotocol.h"

#include <QHash>
#include <QString>
#include <functional>

namespace kv
{

class FileServer;
class RemoteWebView;
struct ViewTable;

// Whether an address is as the helper sends one, encoded: within webproto::kMaxAddress,
// printable ASCII, and no percent escape in its host, which costs the parser time
// (messagedecoder.cpp).
bool plainAddress(const QByteArray &encoded);

class MessageDecoder
{
public:
    // answered(c): the helper answers the ping of challenge c; false when no ping out has it.
    // files: serves the local files the helper asks for.
    MessageDecoder(const ViewTable &views, std::function<bool(quint64)> answered, FileServer &files);

    // Where what the helper sends goes, to be decoded.
    webproto::MessageReader &input() { return m_input; }

    enum class Outcome {
        Done,     // every whole message was applied
        More,     // the turn's share is used up: whole messages are still waiting
        Malformed // fault() says what (a message out of form, too many frames, or more of
                  // the tutor's time than kMaxCostPercent); the helper is to be ended
    };
    // Applies the whole messages waiting, at most maxMessages of them, and no more once
    // maxBytes were applied or maxNs have passed on the clock since it began, less the
    // time charged since the last decode (a message is applied whole).
    Outcome decode(int maxMessages, qint64 maxBytes, qint64 maxNs);
    // Time the tutor spent on what the helper sent after it was applied (painting its
    // frames): ns on the steady clock, taken from the next decode's time, and cpuNs of
    // the thread's processor time, counted in what the helper costs.
    void charge(qint64 ns, qint64 cpuNs);
    qint64 charged() const { return m_chargedNs; }
    // A steady clock, in nanoseconds; for tests, one of their own.
    using Clock = std::function<qint64()>;
    void setClock(Clock clock) { m_clock = std::move(clock); }
    // The processor time of the calling thread, in nanoseconds: what the helper's
    // messages cost the tutor is counted on it. For tests, one of their own.
    void setCpuClock(Clock clock) { m_cpuClock = std::move(clock); }
    static qint64 threadCpuNs();
    qint64 cpuNow() const { return m_cpuClock(); }
    // The processor time counted against the helpers since the decoder was made, for the
    // bench.
    qint64 costed() const { return m_costedNs; }
    // The next bytes of input waited while the tutor's own thread was away: the helper
    // sent them at its own pace, and their frames are not counted as though sent now.
    void backlog(qint64 bytes) { m_backlog = bytes; }
    QString fault() const { return m_fault; }
    // How many messages the last decode() applied.
    int decoded() const { return m_decoded; }
    // How many messages of a kind were applied since the decoder was made, whichever
    // helper sent them: what a page costs the tutor, for tests and the bench.
    quint64 applied(webproto::ToTutor kind) const { return m_applied[quint8(kind) % kKinds]; }
    // Forgets what is left of a helper that ended.
    void reset();
    // Where the helper's web requests go (webfetches.h): fetch(kind, in, fault) takes a
    // Fetch, FetchCancel or FetchTaken, its kind read; false ends the helper (fault says
    // why, or it was malformed). Without one, they are malformed.
    using FetchHandler = std::function<bool(webproto::ToTutor, QDataStream &, QString *)>;
    void setFetchHandler(FetchHandler fetch) { m_fetch = std::move(fetch); }

    // The longest body a message of a kind may have, its kind byte included.
    quint32 bound(quint8 kind) const;

    // The helper renders a view at most webproto::kTicksPerSecond times a second: more
    // frames than this for one view in a second of the decoder's clock no helper sends.
    static constexpr int kMaxFramesPerSecond = 4 * webproto::kTicksPerSecond;
    // What the helper's messages may cost the tutor's thread: its decodes and the painting
    // of its frames may take kMaxCostPercent of a core's time over each kCostWindowNs of
    // the decoder's clock. A real helper on a busy page costs a fraction of it; a helper
    // that costs more, whatever it sends, is ended.
    static constexpr int kMaxCostPercent = 10;
    static constexpr qint64 kCostWindowNs = 2'000'000'000;

private:
    Outcome take(int maxMessages, qint64 maxBytes, qint64 maxNs);
    bool handle(const webproto::Body &body);
    bool frame(QDataStream &in, const webproto::Body &body, qint32 id);
    bool withinFrameRate(qint32 id);
    void cost(qint64 cpuNs);
    bool givenLoad(const QDataStream &in, quint32 load) const;
    bool confinement(QDataStream &in);
    bool readFile(RemoteWebView *view, QDataStream &in);

    const ViewTable &m_views;
    std::function<bool(quint64)> m_answered;
    webproto::MessageReader m_input;
    QString m_fault;
    int m_decoded = 0;
    static constexpr int kKinds = 16;
    quint64 m_applied[kKinds] = {};
    FileServer &m_files;
    FetchHandler m_fetch;
    Clock m_clock;
    Clock m_cpuClock = threadCpuNs;
    qint64 m_chargedNs = 0;
    // The processor time spent on the helper in the window that began at m_costStart.
    qint64 m_costStart = 0;
    qint64 m_costNs = 0;
    qint64 m_costedNs = 0;
    // Bytes of input still to decode that waited while the tutor was away; whether the
    // message being applied is of them.
    qint64 m_backlog = 0;
    bool m_late = false;
    // The frames of each view in the second that began at start.
    struct FrameSecond {
        qint64 start = 0;
        int frames = 0;
    };
    QHash<qint32, FrameSecond> m_frames;
    bool m_confinementHeard = false;
    quint32 m_gapsSaid = 0;
};

} // namespace kv
