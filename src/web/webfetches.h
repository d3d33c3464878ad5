#pragma once
// The tutor's side of the helper's web requests (webprotocol.h, Fetch): the helper holds
// no socket, and asks the tutor for every http and https request its engine makes. The
// tutor makes them in its fetcher library (webfetcher.h), loaded at the first fetch, and
// hands the replies over while the helper takes them: what waits for the helper, sent
// and not taken or read and not sent, stays within webproto::kMaxFetchWaiting and
// WebFetcher::kMaxHeld.
//
// It bounds what a helper can make it do: fetches at once in all and per host, the
// length of addresses, headers and bodies, http and https alone, a reply's size. A
// request past a bound is refused (its end alone); a helper refused
// webproto::kMaxFetchRefusals times is ended.
#include "web/webfetcher.h"
#include "web/webprotocol.h"

#include <QHash>
#include <QMap>
#include <QObject>
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

class QLibrary;

namespace kv
{

class WebFetches : public QObject
{
    Q_OBJECT

public:
    // send: hands a message to the helper; backlog: the bytes handed over that the
    // helper has not read yet; viewExists(id): whether the tutor has that view.
    WebFetches(std::function<void(const QByteArray &)> send, std::function<qint64()> backlog,
               std::function<bool(qint32)> viewExists, QObject *parent = nullptr);
    ~WebFetches() override;

    // Takes a Fetch, FetchCancel or FetchTaken message (its kind read already); false
    // when it is malformed or the helper is to be ended, fault saying why then.
    bool take(webproto::ToTutor kind, QDataStream &in, QString *fault);
    // Sends what waits, while the helper takes it.
    void pump();
    // Drops every fetch, for a helper that ended or starts.
    void reset();

    // The library's file name, and where it is looked for: beside the tutor, then in
    // ../lib/korvelin/fetch (an installed tutor). A test may name another folder.
    static QString libraryFile();
    void setLibraryDirs(const QStringList &dirs) { m_dirs = dirs; }

    // For tests and the bench: fetches under way, bytes sent and not taken, the
    // fetcher's held bytes, requests refused, and whether the library is loaded.
    int inFlight() const { return m_fetches.size(); }
    qint64 unacknowledged() const { return m_sentNotTaken; }
    qint64 held() const;
    int refused() const { return m_refusals; }
    bool loaded() const { return m_fetcher != nullptr; }

private:
    struct Fetch {
        quint32 request = 0;
        QString host;
        qint64 sent = 0;
    };
    bool ask(QDataStream &in, QString *fault);
    // Refuses request with error; false once the helper has been refused too often.
    bool refuse(quint32 request, int error, QString *fault);
    void finish(quint64 id, qint32 error);
    bool load();
    void wake();

    std::function<void(const QByteArray &)> m_send;
    std::function<qint64()> m_backlog;
    std::function<bool(qint32)> m_viewExists;
    QStringList m_dirs;
    QLibrary *m_library = nullptr;
    std::unique_ptr<WebFetcher> m_fetcher;
    bool m_loadFailed = false;
    // The fetcher's ids, never used twice, and what they are for the helper.
    quint64 m_nextId = 0;
    QMap<quint64, Fetch> m_fetches;
    QHash<quint32, quint64> m_byRequest;
    QHash<QString, int> m_perHost;
    qint64 m_sentNotTaken = 0;
    int m_refusals = 0;
    // Shared with the fetcher's thread: a wake already posted to the tutor's.
    std::shared_ptr<std::atomic<bool>> m_wakePosted = std::make_shared<std::atomic<bool>>(false);
};

} // namespace kv
