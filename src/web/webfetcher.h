#pragma once
// What the tutor's network side does for the web helper, which holds no socket: Qt's
// network access manager on a thread of its own, in a library (korvelin-fetch) loaded
// at the first fetch, so that a tutor whose backdrop never goes to the web never loads
// Qt's network module, and no fetch stalls a key, a paint or a game.
//
// The library answers to this interface alone. Every call is made on the tutor's own
// thread; the library calls wake (from its thread) when take() has something new.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>
#include <functional>

namespace kv
{

using FetchHeaders = QList<QPair<QByteArray, QByteArray>>;

struct FetchAsk {
    quint64 id = 0;
    quint8 method = 0; // webproto::FetchMethod
    QUrl url;
    FetchHeaders headers;
    QByteArray body;
};

// What a fetch tells, in order: its head once, its body in pieces, its end.
struct FetchEvent {
    enum Kind { None, Head, Data, End };
    Kind kind = None;
    quint64 id = 0;
    qint32 status = 0;  // Head: the HTTP status
    QByteArray reason;  // Head: its reason phrase
    QByteArray headers; // Head: "Name: value\r\n" each
    QByteArray data;    // Data
    qint32 error = 0;   // End: a QNetworkReply::NetworkError, 0 when it ended well
};

class WebFetcher
{
public:
    virtual ~WebFetcher() = default;
    virtual void start(const FetchAsk &ask) = 0;
    // Ends the fetch: nothing more of it is taken.
    virtual void cancel(quint64 id) = 0;
    // Ends every fetch and forgets the cookies: for a new helper.
    virtual void reset() = 0;
    // The next thing a fetch tells, the fetches taking turns; at most maxData bytes of a
    // body (none while maxData is 0). None when nothing waits.
    virtual FetchEvent take(qint64 maxData) = 0;
    // The bytes of bodies read from the network and not taken yet.
    virtual qint64 held() const = 0;

    // What the library reads from the network ahead of take(), for all fetches together:
    // the rest stays with the network, which the server then waits for.
    static constexpr qint64 kMaxHeld = 1024 * 1024;
    // What Qt's network layer may hold of one reply before the library takes it.
    static constexpr qint64 kReadBuffer = 64 * 1024;
};

// The library's one entry point (extern "C"): a fetcher that calls wake when take() has
// something new.
using MakeWebFetcher = WebFetcher *(*)(std::function<void()> wake);
constexpr char kMakeWebFetcher[] = "korvelin_make_web_fetcher";

} // namespace kv
